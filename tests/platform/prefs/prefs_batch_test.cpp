// Batches of the preferences store: several keys as one write. Readers see the whole batch at
// once, the file takes all of it or none of it however the disk fails, and what a failed batch
// changed is saved whole by the next save that gets through.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/prefs/prefs_store.h"
#include "prefs_test_util.h"
#include "support/failing_disk.h"

namespace {
using engine::LogCapture;
using engine::LogLevel;
using engine::PrefsBatch;
using engine::PrefsStore;
using prefs_test::TempDir;

// The value column of `key` as the file holds it, read past the store ("" when there is none).
std::string storedText(const prefs_test::fs::path& file, const char* key) {
    sqlite3* db = nullptr;
    std::string text;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0))
                text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close_v2(db);
    return text;
}

TEST(PrefsBatchTest, IsReadAtOnceAndReopenedWholeFromOneCommit) {
    TempDir dir;
    const auto file = dir / "prefs.sqlite";
    {
        auto store = PrefsStore::open(file);
        store->setInt("coins", 2520);
        const std::uint64_t commits = store->commitCount();
        const std::uint64_t changes = PrefsStore::changeCount();
        store->commit(PrefsBatch{}
                          .setInt("coins", 1620)
                          .setInt("unlock2", 1)
                          .setFloat("volume", 0.5f)
                          .setString("pilot", "first")
                          .setString("pilot", "ace"));  // the later value of a key wins
        EXPECT_EQ(store->getInt("coins", 0), 1620);
        EXPECT_EQ(store->getInt("unlock2", 0), 1);
        EXPECT_EQ(store->getString("pilot", ""), "ace");
        EXPECT_EQ(store->commitCount(), commits + 1) << "one batch, one commit";
        EXPECT_GT(PrefsStore::changeCount(), changes);
    }
    auto reopened = PrefsStore::open(file);
    EXPECT_EQ(reopened->getInt("coins", 0), 1620);
    EXPECT_EQ(reopened->getInt("unlock2", 0), 1);
    EXPECT_EQ(reopened->getFloat("volume", 0.f), 0.5f);
    EXPECT_EQ(reopened->getString("pilot", ""), "ace");
}

TEST(PrefsBatchTest, ChangesOnlyWhatDiffersAndCommitsNothingWhenNothingDoes) {
    TempDir dir;
    auto store = PrefsStore::open(dir / "prefs.sqlite");
    store->commit(PrefsBatch{}.setInt("coins", 10).setFloat("nan", std::nanf("")).setString("pilot", "ace"));
    const std::uint64_t commits = store->commitCount();
    const std::uint64_t changes = PrefsStore::changeCount();

    store->commit(PrefsBatch{});
    store->commit(PrefsBatch{}.setInt("coins", 10).setFloat("nan", std::nanf("")).setString("pilot", "ace"));
    EXPECT_EQ(store->commitCount(), commits);
    EXPECT_EQ(PrefsStore::changeCount(), changes);

    // A key that held another type is a change, as it is for a single write.
    store->commit(PrefsBatch{}.setInt("coins", 10).setInt("pilot", 3));
    EXPECT_EQ(store->commitCount(), commits + 1);
    EXPECT_EQ(store->getInt("pilot", 0), 3);
    EXPECT_EQ(store->getString("pilot", "none"), "none");
}

// A purchase (the price off the balance, the aircraft owned) with a long text beside it, so the
// commit writes several pages: the disk fails at each writing call of it in turn. Whatever the
// call, the file holds the whole batch or none of it, and is sound; memory holds the batch, and
// the next save that gets through puts all of it in the file.
TEST(PrefsBatchTest, ADiskFailingAtAnyWriteOfTheCommitLeavesAllOrNone) {
    const std::string oldNote(6000, 'o');
    const std::string newNote(6000, 'n');
    int swept = 0, leftOld = 0, tookNew = 0;
    for (std::uint64_t nth = 1;; ++nth) {
        SCOPED_TRACE(::testing::Message() << "failing from writing call " << nth);
        TempDir dir;
        const auto file = dir / "prefs.sqlite";
        testing_support::FailingDisk disk;
        LogCapture capture;
        auto store = PrefsStore::open(file);
        store->commit(PrefsBatch{}.setInt("coins", 2520).setInt("unlock2", 0).setString("note", oldNote));

        disk.failFrom(nth);
        store->commit(PrefsBatch{}.setInt("coins", 1620).setInt("unlock2", 1).setString("note", newNote));
        const bool hit = disk.refusals() > 0;
        disk.heal();

        EXPECT_EQ(store->getInt("coins", 0), 1620);
        EXPECT_EQ(store->getInt("unlock2", 0), 1);
        ASSERT_EQ(prefs_test::integrityCheck(file), "ok");
        const std::string coins = storedText(file, "coins");
        const std::string unlock = storedText(file, "unlock2");
        const std::string note = storedText(file, "note");
        const bool allOld = coins == "2520" && unlock == "0" && note == oldNote;
        const bool allNew = coins == "1620" && unlock == "1" && note == newNote;
        EXPECT_TRUE(allOld || allNew) << "coins " << coins << ", unlock2 " << unlock << ", note " << note.substr(0, 8);
        leftOld += allOld;
        tookNew += allNew;
        ++swept;
        if (!hit) {
            EXPECT_TRUE(allNew);
            EXPECT_EQ(capture.textsAt(LogLevel::Error).size(), 0u);
            break;
        }
        EXPECT_EQ(capture.textsAt(LogLevel::Error).size(), 1u) << "one error line for the failed save";
        if (allOld) {
            EXPECT_EQ(store->unsavedCount(), 3u);
        }

        store->setInt("Highscore", 7);  // the disk takes writes again
        EXPECT_EQ(store->unsavedCount(), 0u);
        EXPECT_EQ(storedText(file, "coins"), "1620");
        EXPECT_EQ(storedText(file, "unlock2"), "1");
        EXPECT_EQ(storedText(file, "note"), newNote);
        ASSERT_LT(nth, 200u) << "the commit never got through";
    }
    // The sweep saw the commit refused at its first call and taken once the calls ran out.
    EXPECT_GT(leftOld, 0);
    EXPECT_GT(tookNew, 0);
    std::printf("%d failing points swept: %d left the old values, %d the new\n", swept, leftOld, tookNew);
}

}  // namespace
