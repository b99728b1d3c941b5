/*
 * Helpers shared by the CLI commands: opening a portfolio with its errors and warnings on stderr,
 * locking the file a command will write, and reading options out of the argument list.
 * OpenForChange chooses between a locked open and, for a dry run, a plain one. OpenForWriting
 * locks before it reads, so a refused lock stops the command before any read. The option readers
 * remove what they recognize and look only before "--". A command therefore calls TakeFlag and
 * TakeValue for each of its options, then OnlyPositionalLeft, which refuses leftovers and drops
 * the "--".
 */
#include "OpenPortfolio.h"

#include <algorithm>
#include <cstdio>

#include "core/model/FileIdentity.h"
#include "core/model/Kx7Doc.h"
#include "core/model/LocalTime.h"
#include "core/model/PortfolioLock.h"
#include "core/quotes/PriceHistory.h"

bool OpenPortfolio(CKx7Doc& doc, const std::string& path, Kx7ReadResult& read) {
    read = OpenKx7File(doc, path);
    // A failed read stops the command. A warning is only printed, and the document, perhaps read
    // in part, is still used.
    if (!read.Ok()) {
        std::fprintf(stderr, "velmora-cli: %s: %s\n", path.c_str(), read.error.c_str());
        return false;
    }
    if (!read.warning.empty()) {
        std::fprintf(stderr, "velmora-cli: %s: %s\n", path.c_str(), read.warning.c_str());
    }
    return true;
}

bool LockForWriting(const std::string& path, bool force, PortfolioLock& lock) {
    // Assigning replaces whatever lock the caller's object held before, such as the output's lock
    // when the write is redirected.
    lock = PortfolioLock(path);
    switch (lock.GetState()) {
        case PortfolioLock::State::kHeld:
        case PortfolioLock::State::kUnavailable:  // the write itself will say what is wrong
            return true;
        case PortfolioLock::State::kHeldByOther:
            std::fprintf(stderr, "velmora-cli: %s is open in another program (process %d on %s)\n",
                         path.c_str(), lock.OwnerPid(), lock.OwnerHost().c_str());
            return false;
        case PortfolioLock::State::kStale:
            break;
    }
    // A stale lock of another host is taken over only with --force. Any other stale lock is taken
    // over with just a notice on stderr.
    const bool foreign = lock.GetStaleness() == PortfolioLock::Staleness::kForeignExpired;
    if (foreign && !force) {
        std::fprintf(stderr,
                     "velmora-cli: %s is marked as open by process %d on %s, which %s; if no "
                     "program there has it open, run again with --force\n",
                     path.c_str(), lock.OwnerPid(), lock.OwnerHost().c_str(),
                     lock.StaleReason().c_str());
        return false;
    }
    std::fprintf(stderr, "velmora-cli: taking over the lock of %s: process %d on %s %s\n",
                 path.c_str(), lock.OwnerPid(), lock.OwnerHost().c_str(),
                 lock.StaleReason().c_str());
    // If the takeover fails, the command stops before it reads or writes anything.
    if (!lock.TakeOver()) {
        std::fprintf(stderr, "velmora-cli: the lock of %s could not be taken over\n", path.c_str());
        return false;
    }
    return true;
}

bool OpenForWriting(CKx7Doc& doc, const std::string& input, const std::string& output, bool force,
                    PortfolioLock& lock, std::string& written) {
    written = output;
    Kx7ReadResult read;
    // The output is locked before the input is read, so a refused lock costs no read.
    if (!LockForWriting(output, force, lock) || !OpenPortfolio(doc, input, read)) {
        return false;
    }
    // The document knows its file, so that nothing writes an incomplete read over it.
    doc.SetPathName(input);
    // A complete read goes to output as asked.
    if (!read.Incomplete()) {
        return true;
    }
    if (!force) {
        std::fprintf(stderr,
                     "velmora-cli: %s was read only in part, so it is not written: that would "
                     "lose what could not be read. Run again with --force to write what was "
                     "read to a new file; %s stays as it is.\n",
                     input.c_str(), input.c_str());
        return false;
    }
    // With --force, a partial read may be written to a different file, but never back over the
    // input.
    if (!SameFile(output, input)) {
        return true;
    }
    // written becomes an unused path beside the input, made by UnusedSiblingPath with "recovered",
    // and that path is locked in turn.
    written = UnusedSiblingPath(input, "recovered");
    std::fprintf(stderr, "velmora-cli: writing what was read to %s; %s stays as it is\n",
                 written.c_str(), input.c_str());
    return LockForWriting(written, force, lock);
}

namespace {

// Where the options end: at "--", or at the end.
std::vector<std::string>::iterator EndOfOptions(std::vector<std::string>& arguments) {
    return std::find(arguments.begin(), arguments.end(), "--");
}

}  // namespace

bool TakeValue(std::vector<std::string>& arguments, std::string_view name,
               std::optional<std::string>& value) {
    const auto end = EndOfOptions(arguments);
    // Only the first occurrence is taken. A repeated option stays behind and is later refused by
    // OnlyPositionalLeft, since it starts with "--".
    const auto found = std::find(arguments.begin(), end, name);
    if (found == end) {
        return true;
    }
    // A name standing last, or right before "--", has no value. For example, [FILE, --date, --, x]
    // fails rather than taking "--" as the date.
    if (found + 1 == end) {
        return false;
    }
    value = *(found + 1);
    // Erasing both words keeps the rest in order, so after all takes FILE sits at index 0 and the
    // second positional word at 1.
    arguments.erase(found, found + 2);
    return true;
}

bool TakeFlag(std::vector<std::string>& arguments, std::string_view flag) {
    const auto end = EndOfOptions(arguments);
    const auto found = std::find(arguments.begin(), end, flag);
    if (found == end) {
        return false;
    }
    arguments.erase(found);
    return true;
}

bool OnlyPositionalLeft(std::vector<std::string>& arguments) {
    const auto end = EndOfOptions(arguments);
    // Words with a single dash pass as positional here, so "-x" before "--" is not refused.
    if (std::any_of(arguments.begin(), end,
                    [](const std::string& argument) { return argument.starts_with("--"); })) {
        return false;
    }
    if (end != arguments.end()) {
        // Only the first "--" is dropped; any later "--" stays as a positional argument.
        arguments.erase(end);
    }
    return true;
}

bool OpenForChange(CKx7Doc& doc, const std::string& input, const std::string& output, bool dryRun,
                   bool force, PortfolioLock& lock, std::string& written) {
    if (!dryRun) {
        return OpenForWriting(doc, input, output, force, lock, written);
    }
    Kx7ReadResult read;
    // A dry run has no lock and no partial-read check, and written is not set here, so callers use
    // it only after a real open.
    return OpenPortfolio(doc, input, read);
}

int BadArguments(const std::string& text) {
    std::fputs(text.c_str(), stderr);
    // Exit status 2 tells bad usage apart from the 1 of failed reads or writes.
    return 2;
}

std::optional<std::int64_t> DateFromText(const std::string& text) {
    const std::optional<PriceDay> day = ParsePriceDay(text);
    int year = 0;
    int month = 0;
    int date = 0;
    // ParsePriceDay checks that the text is a date, and sscanf splits the same text into numbers.
    // For example, "2024-06-03" gives 2024, 6 and 3, which LocalTimeOf turns into the returned
    // time.
    if (!day || std::sscanf(text.c_str(), "%4d-%2d-%2d", &year, &month, &date) != 3) {
        return std::nullopt;
    }
    return LocalTimeOf(year, month, date);
}
