/*
 * Exercises RecoveryStore against a scratch folder under the system temp directory. A store writes
 * one copy of the document named "<host>-<pid>.kx7" and puts an ".origin" note beside it that
 * holds the original path. FindOrphans reports only copies left by processes of this host that are
 * no longer running. PlantCopyIn fakes such leftovers by writing the fixture document's stored
 * bytes and the note directly. Later tests cover SetAside, Discard and AdoptCopiesFrom, which
 * moves eligible copies out of a former folder and returns one text for each copy it could not
 * move.
 */
#include "core/model/RecoveryStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/model/DemoPortfolio.h"
#include "core/model/FileBytes.h"
#include "core/model/Kx7Doc.h"
#include "core/model/Kx7File.h"
#include "core/model/ProcessInfo.h"
#include "core/settings/Settings.h"
#include "support/Processes.h"

namespace {

namespace fs = std::filesystem;

class RecoveryStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes run at the same time apart. The removal
        // clears anything a previous run with the same id left.
        folder = fs::temp_directory_path() / ("velmora-recovery-" + std::to_string(getpid()));
        fs::remove_all(folder);
    }
    void TearDown() override {
        fs::remove_all(folder);
        // Tests that plant copies in the former folder leave it behind, so teardown removes it as
        // well.
        fs::remove_all(FormerFolder());
    }

    // Where earlier versions kept the copies.
    fs::path FormerFolder() const { return folder.string() + "-former"; }

    // A copy as another program would have left it.
    std::string PlantCopy(const std::string& host, int pid, const std::string& original) const {
        return PlantCopyIn(folder, host, pid, original);
    }
    std::string PlantCopyIn(const fs::path& in, const std::string& host, int pid,
                            const std::string& original) const {
        fs::create_directories(in);
        // This is the naming scheme FindOrphans parses: host, a dash, a numeric pid, then ".kx7".
        const fs::path copy = in / (host + "-" + std::to_string(pid) + ".kx7");
        // The copy holds whatever the fixture doc contains at the call. Tests that never build the
        // demo portfolio plant an empty document.
        const std::vector<std::uint8_t> bytes = StoreKx7(doc);
        std::ofstream(copy, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        // The note has the copy's name with ".origin" in place of ".kx7". An empty original string
        // stands for an untitled document.
        std::ofstream(fs::path(copy).replace_extension(".origin")) << original;
        return copy.string();
    }

    fs::path folder;
    Settings settings;
    CKx7Doc doc{settings};
};

TEST_F(RecoveryStoreTest, WritesAndRemovesThisProgramsCopy) {
    BuildDemoPortfolio(doc);
    doc.SetPathName("/home/pat/retire.kx7");
    const RecoveryStore store(folder.string());
    EXPECT_FALSE(store.HasCopy());
    ASSERT_EQ(store.Write(doc), "");
    EXPECT_TRUE(store.HasCopy());
    ASSERT_EQ(store.Write(doc), "") << "a second write replaces the first";
    // The second Write overwrote the first in place, leaving exactly the copy and its note.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2)
        << "the copy and its note, no backups";

    const fs::path copy = folder / (HostName() + "-" + std::to_string(getpid()) + ".kx7");
    // 1 << 20 bytes, one MiB, is the read limit and is well above the demo document's size.
    const FileBytes bytes = ReadFileBytes(copy.string(), 1 << 20);
    EXPECT_EQ(bytes.bytes, StoreKx7(doc));

    // A copy whose pid is this running process is never an orphan.
    EXPECT_TRUE(store.FindOrphans().empty()) << "this program's own copy is no orphan";
    store.Remove();
    EXPECT_FALSE(store.HasCopy());
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(RecoveryStoreTest, FindsOnlyCopiesOfProgramsThatEnded) {
    BuildDemoPortfolio(doc);
    const int dead = DeadPid();
    const std::string orphan = PlantCopy(HostName(), dead, "/home/pat/retire.kx7");
    // The parent process is still running while the test runs, so its copy is not an orphan.
    PlantCopy(HostName(), static_cast<int>(getppid()), "/running.kx7");
    // A copy from another host is skipped even though its pid is dead locally.
    PlantCopy("elsewhere", DeadPid(), "/other-host.kx7");
    std::ofstream(folder / "notes.txt") << "not a copy";
    // "x1" is not a numeric pid, so this file is ignored despite its ".kx7" ending.
    std::ofstream(folder / (HostName() + "-x1.kx7")) << "not ours";

    const std::vector<RecoveryStore::Orphan> orphans = RecoveryStore(folder.string()).FindOrphans();
    ASSERT_EQ(orphans.size(), 1u);
    EXPECT_EQ(orphans[0].copyPath, orphan);
    EXPECT_EQ(orphans[0].originalPath, "/home/pat/retire.kx7");
    EXPECT_EQ(orphans[0].pid, dead);

    CKx7Doc recovered(settings);
    EXPECT_TRUE(OpenKx7File(recovered, orphans[0].copyPath).Ok());
    // The orphan opens as a normal file and stores back to the same bytes as the planted document.
    EXPECT_EQ(StoreKx7(recovered), StoreKx7(doc));
}

TEST_F(RecoveryStoreTest, UntitledCopiesHaveNoOriginal) {
    PlantCopy(HostName(), DeadPid(), "");
    const auto orphans = RecoveryStore(folder.string()).FindOrphans();
    ASSERT_EQ(orphans.size(), 1u);
    EXPECT_EQ(orphans[0].originalPath, "");
}

TEST_F(RecoveryStoreTest, UnreadableCopyIsSetAsideNotDeleted) {
    const std::string copy = PlantCopy(HostName(), DeadPid(), "/x.kx7");
    const auto orphans = RecoveryStore(folder.string()).FindOrphans();
    ASSERT_EQ(orphans.size(), 1u);
    const std::string kept = RecoveryStore::SetAside(orphans[0]);
    // SetAside renames the copy by appending ".unreadable". After that, FindOrphans no longer
    // treats it as a copy.
    EXPECT_EQ(kept, copy + ".unreadable");
    EXPECT_TRUE(fs::exists(kept));
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_TRUE(RecoveryStore(folder.string()).FindOrphans().empty());
}

TEST_F(RecoveryStoreTest, DiscardRemovesCopyAndNote) {
    PlantCopy(HostName(), DeadPid(), "/x.kx7");
    const auto orphans = RecoveryStore(folder.string()).FindOrphans();
    ASSERT_EQ(orphans.size(), 1u);
    RecoveryStore::Discard(orphans[0]);
    // Discard deletes the note along with the copy, leaving the folder empty.
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(RecoveryStoreTest, NoFolderMeansNoOrphans) {
    // A missing folder yields an empty list, not an error.
    EXPECT_TRUE(RecoveryStore((folder / "missing").string()).FindOrphans().empty());
}

// A copy moved from the former folder is found in the new one with its note, byte for
// byte; what was set aside goes along; the emptied former folder goes.
TEST_F(RecoveryStoreTest, AdoptsCopiesOfEndedProgramsFromTheFormerFolder) {
    BuildDemoPortfolio(doc);
    const int dead = DeadPid();
    PlantCopyIn(FormerFolder(), HostName(), dead, "/home/pat/retire.kx7");
    const std::string unreadable = PlantCopyIn(FormerFolder(), HostName(), DeadPid(), "/x.kx7");
    for (const RecoveryStore::Orphan& orphan :
         RecoveryStore(FormerFolder().string()).FindOrphans()) {
        if (orphan.copyPath == unreadable) {
            // A non-empty return is the path the copy was set aside under.
            ASSERT_FALSE(RecoveryStore::SetAside(orphan).empty());
        }
    }
    const std::string name = fs::path(unreadable).filename().string() + ".unreadable";

    const RecoveryStore store(folder.string());
    // An empty list means every eligible copy moved without a problem. The former folder is
    // deleted once nothing is left in it.
    EXPECT_TRUE(store.AdoptCopiesFrom(FormerFolder().string()).empty());

    EXPECT_FALSE(fs::exists(FormerFolder()));
    const std::vector<RecoveryStore::Orphan> orphans = store.FindOrphans();
    ASSERT_EQ(orphans.size(), 1u);
    EXPECT_EQ(orphans[0].pid, dead);
    EXPECT_EQ(orphans[0].originalPath, "/home/pat/retire.kx7");
    EXPECT_EQ(ReadFileBytes(orphans[0].copyPath, 1 << 20).bytes, StoreKx7(doc));
    EXPECT_TRUE(fs::exists(folder / name));
    // The set-aside copy moves along with its note, which SetAside renamed to the new name plus
    // ".origin".
    EXPECT_TRUE(fs::exists(folder / (name + ".origin")));
    // The former folder is gone by now, so a second call finds nothing to do.
    EXPECT_TRUE(store.AdoptCopiesFrom(FormerFolder().string()).empty()) << "once is enough";
}

// What is not a dead program's of this host stays, and so does the former folder.
TEST_F(RecoveryStoreTest, LeavesRunningAndForeignCopiesWhereTheyAre) {
    const std::string running =
        PlantCopyIn(FormerFolder(), HostName(), static_cast<int>(getppid()), "/running.kx7");
    const std::string mine = PlantCopyIn(FormerFolder(), HostName(), getpid(), "/mine.kx7");
    const std::string foreign = PlantCopyIn(FormerFolder(), "elsewhere", DeadPid(), "/x.kx7");
    std::ofstream(FormerFolder() / "notes.txt") << "not a copy";

    EXPECT_TRUE(RecoveryStore(folder.string()).AdoptCopiesFrom(FormerFolder().string()).empty());
    for (const std::string& kept : {running, mine, foreign}) {
        EXPECT_TRUE(fs::exists(kept)) << kept;
    }
    EXPECT_TRUE(fs::exists(FormerFolder() / "notes.txt"));
    // Nothing was eligible, so the target folder was either never created or stayed empty.
    EXPECT_TRUE(!fs::exists(folder) || fs::is_empty(folder));
}

// Both programs' copies are kept when one name is in both folders: the former one stays,
// and the text says so.
TEST_F(RecoveryStoreTest, NameTakenKeepsBothCopies) {
    const int dead = DeadPid();
    const std::string present = PlantCopy(HostName(), dead, "/new.kx7");
    const std::string former = PlantCopyIn(FormerFolder(), HostName(), dead, "/old.kx7");

    const std::vector<std::string> problems =
        RecoveryStore(folder.string()).AdoptCopiesFrom(FormerFolder().string());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(former), std::string::npos) << problems[0];
    EXPECT_TRUE(fs::exists(former));
    EXPECT_EQ(RecoveryStore(FormerFolder().string()).FindOrphans().at(0).originalPath, "/old.kx7");
    EXPECT_EQ(RecoveryStore(folder.string()).FindOrphans().at(0).originalPath, "/new.kx7");
}

TEST_F(RecoveryStoreTest, NoFormerFolderOrTheSameFolderChangesNothing) {
    const RecoveryStore store(folder.string());
    EXPECT_TRUE(store.AdoptCopiesFrom(FormerFolder().string()).empty());
    const std::string copy = PlantCopy(HostName(), DeadPid(), "/x.kx7");
    // Adopting from the store's own folder, even when spelled with a trailing ".", moves nothing
    // and leaves the copy in place.
    EXPECT_TRUE(store.AdoptCopiesFrom(folder.string()).empty());
    EXPECT_TRUE(store.AdoptCopiesFrom((folder / ".").string()).empty());
    EXPECT_TRUE(fs::exists(copy));
}

// The state folder may lie on another file system than the data folder.
TEST_F(RecoveryStoreTest, AdoptsAcrossFileSystems) {
    // /dev/shm is used as a second file system when it lies on a different device from the temp
    // folder and is writable. Otherwise the test is skipped.
    const fs::path shm = "/dev/shm";
    struct stat here {};
    struct stat there {};
    fs::create_directories(folder);
    if (::stat(folder.c_str(), &here) != 0 || ::stat(shm.c_str(), &there) != 0 ||
        here.st_dev == there.st_dev || ::access(shm.c_str(), W_OK) != 0) {
        GTEST_SKIP() << "no second file system to move from";
    }
    BuildDemoPortfolio(doc);
    const fs::path former = shm / ("velmora-former-" + std::to_string(getpid()));
    const int dead = DeadPid();
    PlantCopyIn(former, HostName(), dead, "/home/pat/retire.kx7");

    const RecoveryStore store(folder.string());
    // A rename cannot cross file systems, so this passes only if adopting still gets the bytes and
    // the note across.
    const std::vector<std::string> problems = store.AdoptCopiesFrom(former.string());
    // The folder under /dev/shm is removed before any assertion can end the test early.
    fs::remove_all(former);
    // gtest builds the message only when the expectation fails, so front() is read only when
    // problems has an entry.
    EXPECT_TRUE(problems.empty()) << problems.front();
    const std::vector<RecoveryStore::Orphan> orphans = store.FindOrphans();
    ASSERT_EQ(orphans.size(), 1u);
    EXPECT_EQ(orphans[0].originalPath, "/home/pat/retire.kx7");
    EXPECT_EQ(ReadFileBytes(orphans[0].copyPath, 1 << 20).bytes, StoreKx7(doc));
}

}  // namespace
