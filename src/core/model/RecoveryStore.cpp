#include "core/model/RecoveryStore.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>

#include "core/model/FileBytes.h"
#include "core/model/Kx7Doc.h"
#include "core/model/Kx7File.h"
#include "core/model/ProcessInfo.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kCopyExtension = ".kx7";
constexpr std::string_view kOriginExtension = ".origin";
// A note longer than this is no path this program wrote.
constexpr std::uint64_t kOriginLimit = std::uint64_t{64} * 1024;

std::string OriginPath(const std::string& copyPath) {
    return fs::path(copyPath).replace_extension(kOriginExtension).string();
}

// "<host>-<pid>.kx7": the process id after the last '-'; 0 when the name is not ours.
int PidOf(const std::string& stem, const std::string& host) {
    const std::string prefix = host + "-";
    if (stem.size() <= prefix.size() || stem.compare(0, prefix.size(), prefix) != 0) {
        return 0;
    }
    int pid = 0;
    for (std::size_t i = prefix.size(); i < stem.size(); ++i) {
        if (stem[i] < '0' || stem[i] > '9' || pid > 99999999) {
            return 0;
        }
        pid = pid * 10 + (stem[i] - '0');
    }
    return pid;
}

// "<host>-<pid>.<anything>": the copy, its note and what was set aside of them all carry
// the name of the program that wrote them. The host may hold dots itself.
int PidOfFileName(const std::string& name, const std::string& host) {
    const std::size_t dot = name.find('.', host.size() + 1);
    return dot == std::string::npos ? 0 : PidOf(name.substr(0, dot), host);
}

// Never replaces a file at `to`. Across file systems the bytes are written safely first
// and the original removed after; should that removal fail, a second copy is left, never
// none.
std::string MoveFile(const fs::path& from, const fs::path& to) {
    std::error_code error;
    if (fs::exists(to, error) || error) {
        return "\"" + to.string() + "\" is already there";
    }
    fs::rename(from, to, error);
    if (!error) {
        return {};
    }
    if (error != std::errc::cross_device_link) {
        return "Could not move \"" + from.string() + "\" to \"" + to.string() +
               "\": " + error.message() + ".";
    }
    const FileBytes bytes = ReadFileBytes(from.string(), kKx7SizeLimit);
    if (!bytes.error.empty()) {
        return bytes.error;
    }
    if (std::string failed = WriteFileSafely(to.string(), bytes.bytes, Backup::kNone);
        !failed.empty()) {
        return failed;
    }
    fs::remove(from, error);
    return {};
}

// Moves one program's files together, notes first: a copy is only ever found with its
// note beside it. When one file cannot go, those already moved go back.
std::string MoveGroup(std::vector<fs::path> files, const fs::path& into) {
    std::stable_partition(files.begin(), files.end(), [](const fs::path& file) {
        return file.extension() == kOriginExtension;
    });
    // Named by its copy rather than its note: the copy is what the user looks for.
    const auto copy = std::find_if(files.begin(), files.end(), [](const fs::path& file) {
        return file.extension() == kCopyExtension;
    });
    const std::string named = (copy != files.end() ? *copy : files.back()).string();
    std::error_code error;
    for (const fs::path& file : files) {
        if (fs::exists(into / file.filename(), error) || error) {
            return "The recovery copy \"" + named + "\" stays where it is: \"" +
                   (into / file.filename()).string() + "\" is already there.";
        }
    }
    for (std::size_t moved = 0; moved < files.size(); ++moved) {
        const std::string failed = MoveFile(files[moved], into / files[moved].filename());
        if (failed.empty()) {
            continue;
        }
        while (moved > 0) {
            --moved;
            MoveFile(into / files[moved].filename(), files[moved]);
        }
        return "The recovery copy \"" + named + "\" stays where it is: " + failed;
    }
    return {};
}

}  // namespace

RecoveryStore::RecoveryStore(std::string folder) : m_folder(std::move(folder)) {}

std::string RecoveryStore::CopyPath(int pid) const {
    return (fs::path(m_folder) /
            (HostName() + "-" + std::to_string(pid) + std::string(kCopyExtension)))
        .string();
}

std::string RecoveryStore::Write(const CKx7Doc& doc) const {
    std::error_code error;
    fs::create_directories(m_folder, error);
    if (error) {
        return "Could not make the recovery folder \"" + m_folder + "\": " + error.message() + ".";
    }
    const std::string copy = CopyPath(CurrentPid());
    // The note first: a copy is only ever found with its note beside it.
    // A portfolio read only in part is recovered as a new one: restored under its file's
    // name, a save would write it over the part that could not be read.
    const std::string original = doc.IsIncomplete() ? std::string() : doc.PathName();
    const std::vector<std::uint8_t> note(original.begin(), original.end());
    if (std::string failed = WriteFileSafely(OriginPath(copy), note, Backup::kNone);
        !failed.empty()) {
        return failed;
    }
    return WriteFileSafely(copy, StoreKx7(doc), Backup::kNone);
}

void RecoveryStore::Remove() const {
    const std::string copy = CopyPath(CurrentPid());
    std::error_code error;
    fs::remove(copy, error);
    fs::remove(OriginPath(copy), error);
}

bool RecoveryStore::HasCopy() const {
    std::error_code error;
    return fs::exists(CopyPath(CurrentPid()), error);
}

std::vector<RecoveryStore::Orphan> RecoveryStore::FindOrphans() const {
    std::vector<Orphan> orphans;
    std::error_code error;
    const std::string host = HostName();
    for (fs::directory_iterator it(m_folder, error), end; !error && it != end;
         it.increment(error)) {
        const fs::path& path = it->path();
        if (path.extension() != kCopyExtension || !it->is_regular_file(error)) {
            continue;
        }
        const int pid = PidOf(path.stem().string(), host);
        if (pid == 0 || pid == CurrentPid() || ProcessAlive(pid)) {
            continue;
        }
        Orphan orphan{path.string(), {}, pid};
        const FileBytes note = ReadFileBytes(OriginPath(orphan.copyPath), kOriginLimit);
        orphan.originalPath.assign(note.bytes.begin(), note.bytes.end());
        orphans.push_back(std::move(orphan));
    }
    std::sort(orphans.begin(), orphans.end(),
              [](const Orphan& a, const Orphan& b) { return a.pid < b.pid; });
    return orphans;
}

std::string RecoveryStore::SetAside(const Orphan& orphan) {
    std::string kept = orphan.copyPath + ".unreadable";
    std::error_code error;
    fs::rename(orphan.copyPath, kept, error);
    if (error) {
        return {};
    }
    fs::rename(OriginPath(orphan.copyPath), kept + std::string(kOriginExtension), error);
    return kept;
}

void RecoveryStore::Discard(const Orphan& orphan) {
    std::error_code error;
    fs::remove(orphan.copyPath, error);
    fs::remove(OriginPath(orphan.copyPath), error);
}

std::vector<std::string> RecoveryStore::AdoptCopiesFrom(const std::string& formerFolder) const {
    std::error_code error;
    if (!fs::is_directory(formerFolder, error)) {
        return {};
    }
    // One folder under two names: moving would find every name taken by itself.
    if (fs::equivalent(formerFolder, m_folder, error) && !error) {
        return {};
    }
    error.clear();
    const std::string host = HostName();
    std::map<int, std::vector<fs::path>> programs;
    for (fs::directory_iterator it(formerFolder, error), end; !error && it != end;
         it.increment(error)) {
        const int pid = PidOfFileName(it->path().filename().string(), host);
        // A copy of our own process id was left by an earlier program of that number;
        // moved, it would be overwritten by this program's first copy.
        if (pid == 0 || pid == CurrentPid() || !it->is_regular_file(error)) {
            continue;
        }
        programs[pid].push_back(it->path());
    }
    if (error) {
        return {"Could not read the former recovery folder \"" + formerFolder +
                "\": " + error.message() + "."};
    }
    if (programs.empty()) {
        fs::remove(formerFolder, error);  // only when empty
        return {};
    }
    fs::create_directories(m_folder, error);
    if (error) {
        return {"Could not make the recovery folder \"" + m_folder + "\": " + error.message() +
                "."};
    }
    std::vector<std::string> problems;
    for (const auto& [pid, files] : programs) {
        if (ProcessAlive(pid)) {
            continue;
        }
        if (std::string problem = MoveGroup(files, m_folder); !problem.empty()) {
            problems.push_back(std::move(problem));
        }
    }
    fs::remove(formerFolder, error);  // only when empty
    return problems;
}
