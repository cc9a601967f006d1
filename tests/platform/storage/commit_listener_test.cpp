// Both stores tell the installed commit listener about every change that reached their file,
// and only about those: a write of the value already held, a score that does not beat the best
// and a store kept in memory announce nothing. (In the browser this is when the page copies the
// data folder to the browser's storage.)
#include "platform/storage/commit_listener.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/locator.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/game_services_store.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

// Runs small scripts of store writes with a listener installed and compares the file names it
// heard with the expected list. Each CommitCase holds one script, act, and its list, announced;
// the parameterised test gives every script an empty temporary folder and a new listener. Because
// the lists are compared whole, a missing, extra or misplaced announcement fails alike. A separate
// test covers saving with no listener installed.
class RecordingListener : public engine::CommitListener {
public:
    // Keeps the bare file name, since the temporary folder in front of it differs from run to run.
    void committed(const fs::path& file) override { files.push_back(file.filename().string()); }
    std::vector<std::string> files;
};

struct CommitCase {
    const char* name;
    // GoogleTest finds this by argument lookup and prints the case's name in failure messages
    // instead of the raw bytes of the struct.
    friend void PrintTo(const CommitCase& c, std::ostream* os) { *os << c.name; }
    std::function<void(const fs::path& folder)> act;
    std::vector<std::string> announced;  // file names, in order
};

class CommitListenerTest : public ::testing::TestWithParam<CommitCase> {};

TEST_P(CommitListenerTest, AnnouncesEachCommitThatChangedTheFile) {
    testing_support::TempDir dir;
    RecordingListener listener;
    // Declared after the listener, so it is uninstalled before the listener is destroyed.
    engine::Installed<engine::CommitListener> installed{&listener};
    GetParam().act(dir.path());
    EXPECT_EQ(listener.files, GetParam().announced);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, CommitListenerTest,
    ::testing::Values(
        CommitCase{"PrefsEachKindOnceAndNotForTheSameValue",
                   [](const fs::path& folder) {
                       // Seven writes, four announcements: coins 10, sensitivity, plane and coins
                       // 11. Each immediate repeat is silent.
                       auto store = engine::PrefsStore::open(folder / "prefs.sqlite");
                       store->setInt("coins", 10);
                       store->setInt("coins", 10);
                       store->setFloat("sensitivity", 0.5f);
                       store->setFloat("sensitivity", 0.5f);
                       store->setString("plane", "1");
                       store->setString("plane", "1");
                       store->setInt("coins", 11);
                   },
                   {"prefs.sqlite", "prefs.sqlite", "prefs.sqlite", "prefs.sqlite"}},
        CommitCase{"PrefsInMemoryAnnouncesNothing",
                   [](const fs::path&) {
                       auto store = engine::PrefsStore::inMemory();
                       store->setInt("coins", 10);
                   },
                   {}},
        CommitCase{"PrefsInAFolderThatIsNotThereAnnouncesNothing",
                   [](const fs::path& folder) {
                       // Nothing creates "missing", so there is no file to commit to; the store
                       // must still accept the write, and announce nothing.
                       auto store = engine::PrefsStore::open(folder / "missing" / "prefs.sqlite");
                       store->setInt("coins", 10);
                   },
                   {}},
        CommitCase{"GameServicesOnlyForABetterScoreOrProgress",
                   [](const fs::path& folder) {
                       // Scores 20 and 21 and progress 50 are announced; 12 is below the best of
                       // 20, and 40 is below 50.
                       engine::GameServicesStore store(folder / "game_services.sqlite");
                       store.submitScore("best", 20);
                       store.submitScore("best", 12);
                       store.submitScore("best", 21);
                       store.submitProgress("first", 50);
                       store.submitProgress("first", 40);
                   },
                   {"game_services.sqlite", "game_services.sqlite", "game_services.sqlite"}}));

TEST(CommitListenerTest, WithNoneInstalledAStoreStillSaves) {
    testing_support::TempDir dir;
    {
        // The inner scope closes this store before the file is opened again, so the 10 read below
        // must come from disk; the fallback of 0 would show a lost write.
        auto store = engine::PrefsStore::open(dir / "prefs.sqlite");
        store->setInt("coins", 10);
    }
    EXPECT_EQ(engine::PrefsStore::open(dir / "prefs.sqlite")->getInt("coins", 0), 10);
}

}  // namespace
