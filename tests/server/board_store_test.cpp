// The board store, the same cases on a real SQLite file and on a real PostgreSQL server:
// players and their hashed secrets, a run kept once however often it comes, each player's best
// on the all-time board and a day's, ranks with ties, the rows around a player, and everything
// still there when the store is opened again. PostgreSQL is the server SKYRIG_TEST_POSTGRES
// names (a postgresql://user@host:port URL with no database: each test makes a database of its
// own and drops it); .ci/run starts one from Debian's package. Without it the PostgreSQL cases
// are skipped, except under CI, where that is a failure.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>

#include "server/open_board_store.h"
#include "server/sqlite_board_store.h"
#include "support/temp_dir.h"

namespace {

using namespace skyrig_server;

std::string idOf(int n) {
    std::string s = std::to_string(n);
    return std::string(32 - s.size(), '0') + s;
}

bool adminExec(const std::string& base, const std::string& sql, std::string& error) {
    PGconn* c = PQconnectdb((base + "/postgres").c_str());
    bool ok = PQstatus(c) == CONNECTION_OK;
    if (ok) {
        PGresult* r = PQexec(c, sql.c_str());
        ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
    }
    if (!ok) error = PQerrorMessage(c);
    PQfinish(c);
    return ok;
}

class BoardStoreTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (GetParam() == "postgresql") {
            const char* base = std::getenv("SKYRIG_TEST_POSTGRES");
            if (!base || !*base) {
                if (std::getenv("CI")) FAIL() << "CI runs the PostgreSQL store's tests: set SKYRIG_TEST_POSTGRES";
                GTEST_SKIP() << "SKYRIG_TEST_POSTGRES names no PostgreSQL server";
            }
            static std::atomic<int> made{0};
            database_ = "skyrig_test_" + std::to_string(::getpid()) + "_" + std::to_string(made++);
            base_ = base;
            std::string error;
            ASSERT_TRUE(adminExec(base_, "CREATE DATABASE " + database_, error)) << error;
            url_ = base_ + "/" + database_;
        }
        store_ = open();
        ASSERT_TRUE(store_);
    }
    void TearDown() override {
        store_.reset();
        std::string error;
        if (!database_.empty()) {
            EXPECT_TRUE(adminExec(base_, "DROP DATABASE " + database_, error)) << error;
        }
    }
    std::unique_ptr<BoardStore> open() {
        std::string error;
        auto s = openBoardStore(dir_.path().string(), url_, error);
        EXPECT_TRUE(s) << error;
        return s;
    }
    std::string base_, database_, url_;
    void player(int n) { ASSERT_EQ(store_->putPlayer({idOf(n), "hash" + std::to_string(n), "P" + std::to_string(n)}), PutPlayer::Made); }
    AddRun run(const std::string& runId, int playerN, std::int64_t score, const std::string& daily = "") {
        return store_->addRun({runId, idOf(playerN), daily.empty() ? "" : "daily x", daily, score, "result score=x"});
    }
    testing_support::TempDir dir_{"skyrig-board"};
    std::unique_ptr<BoardStore> store_;
};

TEST_P(BoardStoreTest, APlayerIsMadeOnceAndRenamedOnlyWithTheirSecret) {
    EXPECT_EQ(store_->putPlayer({idOf(1), "h1", "Ace"}), PutPlayer::Made);
    EXPECT_EQ(store_->putPlayer({idOf(1), "h1", "Ace Two"}), PutPlayer::Renamed);
    EXPECT_EQ(store_->putPlayer({idOf(1), "h-other", "Thief"}), PutPlayer::SecretDiffers);
    auto p = store_->player(idOf(1));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->name, "Ace Two");
    EXPECT_EQ(p->secretHash, "h1");
    EXPECT_FALSE(store_->player(idOf(2)));
}

TEST_P(BoardStoreTest, BestsRanksTiesAndTheRowsAroundAPlayer) {
    for (int n = 1; n <= 7; ++n) player(n);
    // Scores 70, 60, 50, 50, 30, 20, 10 (players 3 and 4 tie); player 1's lower run keeps its best.
    const int scores[] = {70, 60, 50, 50, 30, 20, 10};
    for (int n = 1; n <= 7; ++n) EXPECT_EQ(run("r" + std::to_string(n), n, scores[n - 1]), AddRun::Added);
    EXPECT_EQ(run("r1-low", 1, 5), AddRun::Added);
    EXPECT_EQ(run("r7-high", 7, 65), AddRun::Added);  // player 7 climbs to second

    auto top = store_->top("all", 3);
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[0].player, idOf(1));
    EXPECT_EQ(top[0].score, 70);
    EXPECT_EQ(top[1].player, idOf(7));
    EXPECT_EQ(top[1].rank, 2);
    EXPECT_EQ(top[2].score, 60);

    auto r3 = store_->rankOf("all", idOf(3));
    auto r4 = store_->rankOf("all", idOf(4));
    ASSERT_TRUE(r3 && r4);
    EXPECT_EQ(r3->rank, 4);
    EXPECT_EQ(r4->rank, 4);  // a tie shares the rank
    auto r5 = store_->rankOf("all", idOf(5));
    ASSERT_TRUE(r5);
    EXPECT_EQ(r5->rank, 6);

    auto around = store_->around("all", idOf(5), 2);
    std::vector<std::string> ids;
    for (const auto& r : around) ids.push_back(r.player);
    EXPECT_EQ(ids, (std::vector<std::string>{idOf(3), idOf(4), idOf(5), idOf(6)}));
    auto atTop = store_->around("all", idOf(1), 2);
    ASSERT_EQ(atTop.size(), 3u);
    EXPECT_EQ(atTop[0].player, idOf(1));
    EXPECT_TRUE(store_->around("all", idOf(99), 2).empty());
    EXPECT_FALSE(store_->rankOf("all", idOf(99)));
}

TEST_P(BoardStoreTest, ADayHasItsOwnBoardBesideTheAllTimeOne) {
    player(1);
    player(2);
    run("a", 1, 40, "daily/2027-01-05");
    run("b", 2, 90);
    run("c", 2, 10, "daily/2027-01-05");
    auto day = store_->top("daily/2027-01-05", 10);
    ASSERT_EQ(day.size(), 2u);
    EXPECT_EQ(day[0].player, idOf(1));
    EXPECT_EQ(day[1].score, 10);
    EXPECT_TRUE(store_->top("daily/2027-01-06", 10).empty());
    EXPECT_EQ(store_->rankOf("all", idOf(2))->score, 90);
}

TEST_P(BoardStoreTest, ARunSentTwiceCountsOnceAndAllOfItOutlivesTheStore) {
    player(1);
    EXPECT_EQ(run("same", 1, 30), AddRun::Added);
    EXPECT_EQ(run("same", 1, 30), AddRun::AlreadyThere);
    EXPECT_EQ(run("same", 1, 99), AddRun::AlreadyThere);  // the id decides, and a second copy raises nothing
    EXPECT_TRUE(store_->hasRun("same"));
    EXPECT_FALSE(store_->hasRun("other"));
    store_.reset();
    store_ = open();
    EXPECT_EQ(store_->runCount(), 1);
    EXPECT_EQ(store_->rankOf("all", idOf(1))->score, 30);
    EXPECT_EQ(store_->player(idOf(1))->name, "P1");
}

TEST_P(BoardStoreTest, ARunOfAnUnknownPlayerIsNotKept) {
    EXPECT_THROW(run("orphan", 42, 10), std::exception);
    EXPECT_FALSE(store_->hasRun("orphan"));
    EXPECT_TRUE(store_->top("all", 10).empty());
}

INSTANTIATE_TEST_SUITE_P(Stores, BoardStoreTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& store) { return store.param; });

TEST(OpenBoardStore, ADbThatIsNoPostgresqlUrlIsRefused) {
    std::string error;
    EXPECT_FALSE(openBoardStore("/tmp", "mysql://x", error));
    EXPECT_NE(error.find("postgresql://"), std::string::npos) << error;
    EXPECT_FALSE(openBoardStore("/tmp", "postgresql://127.0.0.1:1/none?connect_timeout=2", error));
    EXPECT_NE(error.find("cannot connect"), std::string::npos) << error;
}

}  // namespace
