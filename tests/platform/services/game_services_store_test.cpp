// The local game services' file: best scores and achievement progress only go up, every change
// is committed before the call returns, and a damaged file is set aside.
#include "platform/services/game_services_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <functional>

#include "platform/core/log.h"
#include "services_test_util.h"
#include "support/sqlite_files.h"

namespace {
namespace fs = std::filesystem;
using engine::GameServicesStore;
using engine::LogCapture;
using engine::LogLevel;
using services_test::readBytes;
using services_test::TempDir;
using services_test::writeBytes;
using testing_support::damagePagesUnderAnOpenStore;
using testing_support::runSql;

// Puts GameServicesStore through normal use, damage, a newer file, a folder that can't be used and
// a lock held by another connection. Many tests change a store, then open a second one on the same
// path, so what they compare has come from the file and not from the first store's memory.
// Failures are judged by the error lines a LogCapture collects and by savesToFile, because the
// submit calls go on returning true when only the file is at fault.
std::vector<std::string> errorLines(const LogCapture& capture) { return capture.textsAt(LogLevel::Error); }

// The set-aside copies of a damaged scores file.
std::vector<fs::path> asideFiles(const fs::path& folder) {
    return testing_support::asideFiles(folder, "game_services.sqlite");
}

// Reads the file through a connection of its own, past the store, and returns the first column of
// the first row as text. A failed open, a bad statement, no row and a NULL all give an empty
// string.
std::string querySql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            if (const unsigned char* t = sqlite3_column_text(stmt, 0)) out = reinterpret_cast<const char*>(t);
        // The text belongs to the statement, so it is copied into out before this call frees it.
        // The statement must go before the connection, since sqlite3_close refuses with
        // SQLITE_BUSY while one is left.
        sqlite3_finalize(stmt);
    }
    // SQLite hands back a handle even when the open fails, so the close is outside the if.
    sqlite3_close(db);
    return out;
}

class GameServicesStoreTest : public ::testing::Test {
protected:
    fs::path file() const { return dir_ / "game_services.sqlite"; }
    TempDir dir_;
};

TEST_F(GameServicesStoreTest, TheBestScoreKeepsTheMaximumAndSurvivesReopening) {
    struct Step {
        std::int64_t score;
        bool kept;
        std::int64_t best;
    };
    // An equal score counts as no improvement: the second 12 is refused just like the 7, and after
    // 40 only 41 is kept.
    const std::vector<Step> steps{{12, true, 12}, {7, false, 12}, {12, false, 12}, {40, true, 40},
                                  {0, false, 40}, {-5, false, 40}, {41, true, 41}};
    {
        GameServicesStore store(file());
        ASSERT_TRUE(store.savesToFile());
        EXPECT_FALSE(store.bestScore("board").has_value());
        for (const auto& s : steps) {
            EXPECT_EQ(store.submitScore("board", s.score), s.kept) << s.score;
            EXPECT_EQ(store.bestScore("board"), s.best) << s.score;
        }
        EXPECT_TRUE(store.submitScore("other", 3));
    }
    GameServicesStore reopened(file());
    EXPECT_EQ(reopened.bestScore("board"), 41);
    EXPECT_EQ(reopened.bestScore("other"), 3);
    EXPECT_EQ(reopened.bestScores().size(), 2u);
}

TEST_F(GameServicesStoreTest, AScoreThatChangesNothingCostsNoWrite) {
    GameServicesStore store(file());
    store.submitScore("board", 50);
    // Counted from here, so whatever opening and the first score cost stays out of the sum.
    const auto commits = store.commitCount();
    store.submitScore("board", 49);
    store.submitScore("board", 50);
    // The first report of 0.0 does cost a commit, though progress gives 0.0 for an unknown
    // achievement too; only the repeat is free.
    store.submitProgress("ach", 0.0);
    const auto afterFirstProgress = store.commitCount();
    store.submitProgress("ach", 0.0);
    EXPECT_EQ(afterFirstProgress, commits + 1);
    EXPECT_EQ(store.commitCount(), afterFirstProgress);
}

TEST_F(GameServicesStoreTest, ScoresBeyondThirtyTwoBitsAreKeptWhole) {
    // 2^40 is 1099511627776, whose low 32 bits are all zero, so a cut to 32 bits would read back
    // as 0.
    const std::int64_t big = std::int64_t{1} << 40;
    { GameServicesStore(file()).submitScore("board", big); }
    EXPECT_EQ(GameServicesStore(file()).bestScore("board"), big);
}

TEST_F(GameServicesStoreTest, AchievementProgressOnlyGoesUpWithinZeroToHundred) {
    struct Step {
        double percent;
        bool kept;
        double progress;
    };
    // NaN is refused and leaves the 40. 250 is cut to 100 and kept, after which a report of 100
    // raises nothing and returns false.
    const std::vector<Step> steps{{40.0, true, 40.0},   {10.0, false, 40.0}, {NAN, false, 40.0},
                                  {250.0, true, 100.0}, {100.0, false, 100.0}};
    {
        GameServicesStore store(file());
        EXPECT_EQ(store.progress("ach"), 0.0);
        for (const auto& s : steps) {
            EXPECT_EQ(store.submitProgress("ach", s.percent), s.kept) << s.percent;
            EXPECT_EQ(store.progress("ach"), s.progress) << s.percent;
        }
        store.submitProgress("low", -3.0);
        EXPECT_EQ(store.progress("low"), 0.0);
    }
    GameServicesStore reopened(file());
    EXPECT_EQ(reopened.progress("ach"), 100.0);
    EXPECT_EQ(reopened.progress("low"), 0.0);
}

TEST_F(GameServicesStoreTest, SignInsAreCounted) {
    {
        // The store counts each call, two here; counting a run once is left to LocalGameServices.
        GameServicesStore store(file());
        store.recordSignIn();
        store.recordSignIn();
    }
    EXPECT_EQ(GameServicesStore(file()).signInCount(), 2);
}

TEST_F(GameServicesStoreTest, AChangeIsInTheFileWhenTheCallReturns) {
    // The child reports and ends at once: no destructor, no checkpoint, no clean close.
    ASSERT_TRUE(services_test::runInChildWithoutCleanup([&] {
        // Allocated and never deleted: a local store would be destroyed at the end of the lambda,
        // and its close could do the saving that this test wants done by the calls.
        auto* store = new GameServicesStore(file());
        store->submitScore("board", 77);
        store->submitProgress("ach", 100.0);
    }));
    GameServicesStore reopened(file());
    EXPECT_EQ(reopened.bestScore("board"), 77);
    EXPECT_EQ(reopened.progress("ach"), 100.0);
}

TEST_F(GameServicesStoreTest, TheFileUsesTheWriteAheadLog) {
    { GameServicesStore(file()).submitScore("board", 1); }
    // The WAL journal mode is recorded in the database file itself, so a fresh connection reports
    // it after the store has closed.
    EXPECT_EQ(querySql(file(), "PRAGMA journal_mode"), "wal");
}

// One way to spoil the file. make gets a path where nothing exists yet and leaves the damage
// there; name becomes the test's suffix, so it has to be unique and made of letters, digits or
// underscores.
struct DamageCase {
    const char* name;
    std::function<void(const fs::path& file)> make;
};
// Shown by its name in test lists, rather than as the bytes of the object.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class GameServicesStoreDamageTest : public GameServicesStoreTest,
                                    public ::testing::WithParamInterface<DamageCase> {};

TEST_P(GameServicesStoreDamageTest, IsSetAsideWithOneErrorLineAndPlayStartsAfresh) {
    GetParam().make(file());
    // A folder has no bytes to read, so that case is compared by kind instead of content.
    const bool wasFolder = fs::is_directory(file());
    const std::string before = wasFolder ? std::string() : readBytes(file());

    // Capturing starts after make, which opens stores of its own in two cases, so lines logged
    // while the damage is prepared don't count.
    LogCapture capture;
    {
        GameServicesStore store(file());
        // Taken before any submit: the damage has to be found and reported while opening.
        const auto errors = errorLines(capture);
        ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors[0]);
        EXPECT_NE(errors[0].find("is damaged"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("set it aside as"), std::string::npos) << errors[0];
        EXPECT_TRUE(store.savesToFile());
        EXPECT_TRUE(store.bestScores().empty());
        EXPECT_TRUE(store.submitScore("board", 9));
    }
    const auto aside = asideFiles(dir_.path());
    ASSERT_EQ(aside.size(), 1u);
    if (wasFolder)
        EXPECT_TRUE(fs::is_directory(aside[0]));
    else
        EXPECT_EQ(readBytes(aside[0]), before);  // kept exactly as it was, for a look later
    EXPECT_EQ(GameServicesStore(file()).bestScore("board"), 9);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameServicesStoreDamageTest,
    ::testing::Values(
        DamageCase{"Garbage", [](const fs::path& f) { writeBytes(f, std::string(4096, '\x5a')); }},
        DamageCase{"TooShort", [](const fs::path& f) { writeBytes(f, "SQLite format 3"); }},
        DamageCase{"AnotherProgramsDatabase",
                   [](const fs::path& f) { runSql(f, "CREATE TABLE notes(body TEXT); INSERT INTO notes VALUES('hi');"); }},
        DamageCase{"OurLayoutWithATableMissing",
                   [](const fs::path& f) {
                       { GameServicesStore(f).submitScore("board", 5); }
                       // Leaving WAL mode moves the whole database into the main file and drops
                       // the -wal file, so the bytes compared later are complete.
                       runSql(f, "PRAGMA journal_mode=DELETE; DROP TABLE scores;");
                   }},
        DamageCase{"CorruptPages",
                   [](const fs::path& f) {
                       {
                           GameServicesStore store(f);
                           for (int i = 0; i < 400; ++i) store.submitScore("board" + std::to_string(i), i + 1);
                       }
                       runSql(f, "PRAGMA journal_mode=DELETE;");
                       std::string bytes = readBytes(f);
                       ASSERT_GT(bytes.size(), 3 * 4096u);
                       // The first 4096 bytes, with SQLite's header, stay as they were, so the
                       // file still passes for a database and the damage lies in what follows.
                       // Byte 4096 becomes 0, byte 4097 becomes 31, and so on in steps of 31
                       // modulo 256.
                       for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31);
                       writeBytes(f, bytes);
                   }},
        DamageCase{"AFolderInItsPlace", [](const fs::path& f) { fs::create_directory(f); }}),
    [](const ::testing::TestParamInfo<DamageCase>& param) { return std::string(param.param.name); });

// Damage a write runs into mid-run loses nothing: the file is set aside and everything the store
// holds, read at the start or reported since, goes into a fresh file at once.
TEST_F(GameServicesStoreTest, DamageFoundByAWriteSetsTheFileAsideAndSavesEverythingAfresh) {
    {
        GameServicesStore store(file());
        // board0 to board399 get 1 to 400, so board7 starts at 8 and the 500 submitted later is a
        // new best.
        for (int i = 0; i < 400; ++i) store.submitScore("board" + std::to_string(i), i + 1);
        store.submitProgress("ach", 30.0);
    }
    LogCapture capture;
    GameServicesStore store(file());
    store.recordSignIn();  // reported this run, before the damage
    damagePagesUnderAnOpenStore(file());
    // This write runs into the damage, yet it returns true: the score is kept and the move to a
    // fresh file happens within the call.
    EXPECT_TRUE(store.submitScore("board7", 500));

    const auto errors = errorLines(capture);
    const auto aside = asideFiles(dir_.path());
    ASSERT_EQ(errors.size(), 1u);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_NE(errors[0].find("set it aside as " + aside[0].string()), std::string::npos) << errors[0];
    EXPECT_TRUE(store.savesToFile());
    EXPECT_EQ(store.bestScores().size(), 400u);
    EXPECT_EQ(store.bestScore("board7"), 500);
    EXPECT_TRUE(store.submitProgress("ach", 60.0));  // the fresh file takes the changes after it too

    // Read while the store still has the file open: everything is in it before any closing.
    GameServicesStore reopened(file());
    EXPECT_EQ(errorLines(capture).size(), 1u) << "the fresh file opens cleanly";
    EXPECT_EQ(reopened.bestScores(), store.bestScores());
    EXPECT_EQ(reopened.bestScore("board7"), 500);
    EXPECT_EQ(reopened.bestScore("board399"), 400);
    EXPECT_EQ(reopened.progress("ach"), 60.0);
    // The sign-in was recorded before the damage and reached the fresh file with the rest.
    EXPECT_EQ(reopened.signInCount(), 1);
}

TEST_F(GameServicesStoreTest, AFileOfANewerGameIsReadButLeftAlone) {
    { GameServicesStore(file()).submitScore("board", 30); }
    // A layout number above the game's own marks the file as written by a newer version.
    runSql(file(), "PRAGMA user_version=7;");
    const std::string before = querySql(file(), "SELECT best FROM scores WHERE leaderboard = 'board'");

    LogCapture capture;
    GameServicesStore store(file());
    ASSERT_EQ(errorLines(capture).size(), 1u);
    EXPECT_TRUE(capture.containsSubstring("newer version"));
    EXPECT_EQ(store.bestScore("board"), 30);
    EXPECT_FALSE(store.savesToFile());
    EXPECT_TRUE(store.submitScore("board", 31));  // taken in memory
    EXPECT_EQ(store.bestScore("board"), 31);
    // The file still says 30 while the store says 31.
    EXPECT_EQ(querySql(file(), "SELECT best FROM scores WHERE leaderboard = 'board'"), before);
    EXPECT_TRUE(asideFiles(dir_.path()).empty());
}

TEST_F(GameServicesStoreTest, AFolderThatCannotHoldTheFileCostsOneErrorLine) {
    writeBytes(dir_ / "not-a-folder", "x");
    LogCapture capture;
    GameServicesStore store(dir_ / "not-a-folder" / "game_services.sqlite");
    EXPECT_EQ(errorLines(capture).size(), 1u);
    EXPECT_FALSE(store.savesToFile());
    EXPECT_TRUE(store.submitScore("board", 4));
    EXPECT_TRUE(store.submitProgress("ach", 100.0));
    EXPECT_EQ(store.bestScore("board"), 4);
    EXPECT_EQ(errorLines(capture).size(), 1u);
}

TEST_F(GameServicesStoreTest, ChangesRefusedWhileTheFileIsLockedAreAllSavedLater) {
    GameServicesStore store(file());
    store.submitScore("board", 1);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    // Takes the write lock and holds it until the ROLLBACK, so the store can't commit in between.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    LogCapture capture;
    EXPECT_TRUE(store.submitScore("board", 20));
    EXPECT_TRUE(store.submitProgress("ach", 50.0));
    EXPECT_EQ(errorLines(capture).size(), 1u);  // one line per kind of failure
    EXPECT_EQ(store.bestScore("board"), 20);    // play sees the new values at once

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // This submit carries the board and ach changes that were refused earlier, along with its own.
    EXPECT_TRUE(store.submitScore("third", 2));
    EXPECT_TRUE(capture.containsSubstring("works again"));

    GameServicesStore reopened(file());
    EXPECT_EQ(reopened.bestScore("board"), 20);
    EXPECT_EQ(reopened.progress("ach"), 50.0);
    EXPECT_EQ(reopened.bestScore("third"), 2);
}

}  // namespace
