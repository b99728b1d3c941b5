#include "core/quotes/PriceHistoryKeeper.h"

#include <filesystem>
#include <span>
#include <system_error>

#include "core/model/FileBytes.h"

void PriceHistoryKeeper::Open(const std::string& portfolioPath) {
    m_path = PriceHistoryPath(portfolioPath);
    m_history = PriceHistory();
    m_loaded = false;
}

void PriceHistoryKeeper::Clear() {
    m_path.clear();
    m_history = PriceHistory();
    m_loaded = true;
}

std::vector<std::string> PriceHistoryKeeper::Load() {
    if (m_loaded) {
        return {};
    }
    m_loaded = true;
    LoadedPriceHistory loaded = LoadPriceHistory(m_path);
    m_history = std::move(loaded.history);
    if (PriceHistoryWantsCompacting(loaded)) {
        if (std::string error = WritePriceHistory(m_path, m_history); !error.empty()) {
            loaded.problems.push_back(std::move(error));
        }
    }
    return std::move(loaded.problems);
}

std::vector<std::string> PriceHistoryKeeper::SavedAs(const std::string& portfolioPath) {
    const std::string path = PriceHistoryPath(portfolioPath);
    if (path == m_path) {
        return {};
    }
    std::error_code ignored;
    if (!m_path.empty() && std::filesystem::exists(m_path, ignored)) {
        // Every close kept is on disk at once, so the file is the history: copied as it is,
        // years of closes need not be read, nor written out line by line, for Save As.
        const FileBytes file = ReadFileBytes(m_path, kMaxPriceHistoryBytes);
        if (file.error.empty()) {
            m_path = path;
            std::string error = WriteFileSafely(m_path, file.bytes, Backup::kNone);
            return error.empty() ? std::vector<std::string>{} : std::vector{std::move(error)};
        }
    }
    std::vector<std::string> problems = Load();
    m_path = path;
    if (m_history.Empty()) {
        std::filesystem::remove(m_path, ignored);
        return problems;
    }
    if (std::string error = WritePriceHistory(m_path, m_history); !error.empty()) {
        problems.push_back(std::move(error));
    }
    return problems;
}

std::vector<std::string> PriceHistoryKeeper::Record(const std::vector<QuoteResult>& results,
                                                    std::int64_t now) {
    const PriceDay today = PriceDayAt(now);
    std::vector<PriceEntry> entries;
    for (const QuoteResult& result : results) {
        if (result.outcome == QuoteOutcome::kFound) {
            entries.push_back({.symbol = result.symbol, .day = today, .close = result.price});
        }
    }
    return Record(entries);
}

std::vector<std::string> PriceHistoryKeeper::Record(const std::vector<PriceEntry>& entries) {
    // An unread history need not be read for this: the closes go to the end of the file,
    // where reading it later finds them.
    std::vector<std::string> problems;
    std::vector<PriceEntry> kept;
    for (const PriceEntry& entry : entries) {
        if (m_history.Record(entry.symbol, entry.day, entry.close)) {
            kept.push_back(entry);
        }
    }
    if (m_path.empty() || kept.empty()) {
        return problems;
    }
    if (std::string error = AppendPrices(m_path, kept); !error.empty()) {
        problems.push_back(std::move(error));
    }
    return problems;
}
