// The preferences store on a healthy file: values of each type survive reopening and a process
// that ends without closing, writes of the value already held cost nothing, and the facade.
#include "platform/prefs/prefs_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <thread>

#include "platform/core/locator.h"
#include "platform/core/log.h"
#include "prefs_test_util.h"

namespace {
using engine::LogCapture;
using engine::LogLevel;
using engine::Prefs;
using engine::PrefsStore;
using prefs_test::TempDir;

std::size_t errorLineCount(const LogCapture& capture) { return capture.textsAt(LogLevel::Error).size(); }

class PrefsFileTest : public ::testing::Test {
protected:
    // Opens the same path on every call, so a call made after the earlier store is gone is a
    // reopening.
    std::unique_ptr<PrefsStore> openStore() { return PrefsStore::open(file_); }

    // Must stay above file_: members are initialised in the order of declaration, and file_ is
    // built from dir_.
    TempDir dir_;
    std::filesystem::path file_ = dir_ / "prefs.sqlite";
};

TEST_F(PrefsFileTest, NewFileIsCreatedWithTheLayoutVersionAndWal) {
    LogCapture capture;
    auto store = openStore();
    EXPECT_TRUE(store->savesToFile());
    // The key is not in the new file yet, so the caller's default of 7 comes back.
    EXPECT_EQ(store->getInt("coins", 7), 7);
    store->setInt("coins", 1);
    EXPECT_EQ(errorLineCount(capture), 0u);
    // Looked for while the store is still open, because SQLite normally deletes the -wal file when
    // the last connection closes.
    EXPECT_TRUE(std::filesystem::exists(prefs_test::fs::path(file_.string() + "-wal")));

    // A second connection sees committed data only, so finding the coin value through it shows
    // that setInt had committed by the time it returned.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    auto pragma = [&](const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        // Stays empty if the statement fails or gives no row, which then fails the comparison with
        // the expected text.
        std::string text;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        // The column text belongs to the statement, so it is copied into the string before this
        // call ends its life.
        sqlite3_finalize(stmt);
        return text;
    };
    EXPECT_EQ(pragma("PRAGMA user_version"), std::to_string(PrefsStore::kSchemaVersion));
    // WAL mode is recorded in the database file itself, so this connection reports it without
    // having set it.
    EXPECT_EQ(pragma("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(pragma("SELECT value FROM prefs WHERE key = 'coins'"), "1");
    sqlite3_close_v2(db);
}

// Saved progress from earlier versions is found under this name.
TEST(PrefsFileNameTest, IsPrefsSqliteInTheDataFolder) {
    EXPECT_EQ(engine::prefsFileIn("/data/skyrig"), std::filesystem::path("/data/skyrig/prefs.sqlite"));
}

// One value of each kind, set, then read back from the same store and from a new one.
struct RoundTrip {
    const char* name;
    // Found by GoogleTest through argument-dependent lookup; failures then show the case's name
    // instead of the raw bytes of the struct.
    friend void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.name; }
    std::function<void(PrefsStore&)> set;
    // Run twice by the test, on the writing store and on the reopened one, so it must not depend
    // on which of them it gets.
    std::function<void(const PrefsStore&)> expect;
};

// GoogleTest builds a new fixture for each case, so every case starts with its own folder and no
// file.
class PrefsRoundTripTest : public PrefsFileTest, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(PrefsRoundTripTest, ReadsSeeTheWriteAtOnceAndAfterReopening) {
    const RoundTrip& c = GetParam();
    {
        // The inner block destroys this store before the next one opens, so the second round of
        // reads cannot come from its memory.
        auto store = openStore();
        c.set(*store);
        c.expect(*store);
    }
    // Starts after the first store is gone, so the count below covers the reopening and the reads
    // from it.
    LogCapture capture;
    auto reopened = openStore();
    c.expect(*reopened);
    EXPECT_EQ(errorLineCount(capture), 0u);
}

// (memcpy rather than std::bit_cast, which the browser build's libc++ lacks)
std::uint32_t bits(float f) {
    // Comparing bits tells apart what == treats as equal: 0.0f is 0x00000000 and -0.0f is
    // 0x80000000.
    std::uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

// The length is given because the constructor from a plain C string would stop at the NUL and keep
// just "a".
const std::string kNulText("a\0b", 3);
// Far longer than a usual SQLite page of 4096 bytes, so the value has to spill over several pages.
const std::string kLongText(20000, 'x');

INSTANTIATE_TEST_SUITE_P(
    Values, PrefsRoundTripTest,
    ::testing::Values(
        RoundTrip{"IntExtremes",
                  [](PrefsStore& s) {
                      s.setInt("min", std::numeric_limits<int>::min());
                      s.setInt("max", std::numeric_limits<int>::max());
                      s.setInt("coins", -50);
                  },
                  [](const PrefsStore& s) {
                      EXPECT_EQ(s.getInt("min", 0), std::numeric_limits<int>::min());
                      EXPECT_EQ(s.getInt("max", 0), std::numeric_limits<int>::max());
                      EXPECT_EQ(s.getInt("coins", 0), -50);  // never clamped
                  }},
        RoundTrip{"FloatsExactly",
                  [](PrefsStore& s) {
                      // One third has no exact binary or short decimal form, so a rounding on the
                      // way to the file and back would change its bits.
                      s.setFloat("third", 1.0f / 3.0f);
                      s.setFloat("negzero", -0.0f);
                      s.setFloat("inf", std::numeric_limits<float>::infinity());
                      s.setFloat("tiny", std::numeric_limits<float>::denorm_min());
                      // SQLite turns a NaN bound as a double into NULL, so this value does not
                      // survive a plain floating-point column.
                      s.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
                  },
                  [](const PrefsStore& s) {
                      EXPECT_EQ(bits(s.getFloat("third", 0)), bits(1.0f / 3.0f));
                      EXPECT_EQ(bits(s.getFloat("negzero", 1)), bits(-0.0f));
                      EXPECT_EQ(s.getFloat("inf", 0), std::numeric_limits<float>::infinity());
                      EXPECT_EQ(bits(s.getFloat("tiny", 0)), bits(std::numeric_limits<float>::denorm_min()));
                      // NaN is unequal even to itself, so EXPECT_EQ could not pass here.
                      EXPECT_TRUE(std::isnan(s.getFloat("nan", 0)));
                  }},
        RoundTrip{"TextsByteForByte",
                  [](PrefsStore& s) {
                      s.setString("empty", "");
                      s.setString("pilot", "пилот ✈");
                      s.setString("nul", kNulText);
                      s.setString("long", kLongText);
                      // The empty string is a key like any other.
                      s.setString("", "empty key");
                  },
                  [](const PrefsStore& s) {
                      // The default differs from the stored value, so an empty text taken for a
                      // missing key would show up as "default".
                      EXPECT_EQ(s.getString("empty", "default"), "");
                      EXPECT_EQ(s.getString("pilot", ""), "пилот ✈");
                      // std::string compares the length and all three bytes, so a text cut at the
                      // NUL would fail.
                      EXPECT_EQ(s.getString("nul", ""), kNulText);
                      EXPECT_EQ(s.getString("long", ""), kLongText);
                      EXPECT_EQ(s.getString("", ""), "empty key");
                  }},
        RoundTrip{"KeysAreCaseSensitive",
                  [](PrefsStore& s) {
                      s.setInt("Mute", 0);
                      s.setInt("mute", 5);
                  },
                  [](const PrefsStore& s) {
                      EXPECT_EQ(s.getInt("Mute", 1), 0);
                      EXPECT_EQ(s.getInt("mute", 1), 5);
                      // This spelling was never written, so it must give the default rather than
                      // either of the two stored values.
                      EXPECT_EQ(s.getInt("MUTE", 1), 1);
                  }},
        RoundTrip{"LatestWriteWinsAcrossTypes",
                  [](PrefsStore& s) {
                      // A key holds one value of one type: x goes from 3 to 4 to "four", after
                      // which no int is left under it.
                      s.setInt("x", 3);
                      s.setInt("x", 4);
                      s.setString("x", "four");
                      s.setInt("y", 1);
                      s.setFloat("y", 1.0f);
                  },
                  [](const PrefsStore& s) {
                      // A key read as another type than it holds gives the caller's default.
                      EXPECT_EQ(s.getString("x", ""), "four");
                      EXPECT_EQ(s.getInt("x", -1), -1);
                      EXPECT_EQ(s.getFloat("y", 0), 1.0f);
                      // The held 1.0f equals 1, yet no conversion takes place: the int read gives
                      // -1.
                      EXPECT_EQ(s.getInt("y", -1), -1);
                      EXPECT_EQ(s.getString("y", "none"), "none");
                  }}),
    prefs_test::CaseName());

TEST_F(PrefsFileTest, WritesOfAProcessThatNeverClosedItsStoreSurvive) {
    const auto child = prefs_test::runInChild([&] {
        auto store = openStore();
        store->setInt("coins", 310);
        store->setInt("Highscore", 42);
        store->setString("pilot", "ace");
        // Three new keys make three commits. The result goes back as text, since a failed
        // expectation in the child would not count in the parent's test.
        const bool committed = store->commitCount() == 3;
        store.release();  // never closed, as in a crash; the child then ends with _exit
        return std::string(committed ? "" : "not every write was committed");
    });
    // These stop the test if the child did not end properly, as the file would then prove nothing.
    ASSERT_TRUE(child.exited);
    ASSERT_EQ(child.exitCode, 0);
    ASSERT_EQ(child.report, "");

    // Checked before openStore, so the verdict is on the file before a new store has worked on it.
    EXPECT_EQ(prefs_test::integrityCheck(file_), "ok");
    auto store = openStore();
    EXPECT_EQ(store->getInt("coins", 0), 310);
    EXPECT_EQ(store->getInt("Highscore", 0), 42);
    EXPECT_EQ(store->getString("pilot", ""), "ace");
}

TEST_F(PrefsFileTest, ConcurrentWritersFromThreadsAllLand) {
    {
        auto store = openStore();
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            // t is captured by value because the loop goes on changing it while the threads run;
            // the store is shared by reference.
            threads.emplace_back([&, t] {
                const std::string key = "k" + std::to_string(t);
                // Counting from 1 to 30 makes every write a change of value, so none is skipped
                // and 4 threads times 30 writes give the 120 commits expected below.
                for (int i = 1; i <= 30; ++i) {
                    store->setInt(key, i);
                    // Each thread has a key of its own, so it must read back exactly what it just
                    // wrote, whatever the others are doing.
                    if (store->getInt(key, 0) != i) ADD_FAILURE() << key << " did not read back " << i;
                }
            });
        }
        // The threads use the store by reference, so they must end before the commits are counted
        // and the store is destroyed.
        for (auto& th : threads) th.join();
        EXPECT_EQ(store->commitCount(), 120u);
    }
    auto store = openStore();
    for (int t = 0; t < 4; ++t) EXPECT_EQ(store->getInt("k" + std::to_string(t), 0), 30);
}

// --- A write of the value already held does no I/O ----------------------------------------

// Another connection's view of the file: PRAGMA data_version moves when anyone else commits.
class FileObserver {
public:
    explicit FileObserver(const std::filesystem::path& file) : wal_(file.string() + "-wal") {
        // Read-only, so observing cannot alter the file. A failed open shows up later as -1 from
        // dataVersion.
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
    }
    ~FileObserver() { sqlite3_close_v2(db_); }
    // The number has meaning only within one connection, so compare values from the same observer;
    // -1 means that it could not be read.
    long long dataVersion() const {
        sqlite3_stmt* stmt = nullptr;
        long long v = -1;
        if (sqlite3_prepare_v2(db_, "PRAGMA data_version", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            v = sqlite3_column_int64(stmt, 0);
        sqlite3_finalize(stmt);
        return v;
    }
    // Size alone is not enough: after a checkpoint SQLite may write the log again from its start
    // without growing it, and then only the time of modification moves.
    struct WalState {
        off_t size;
        long long mtimeNs;
        bool operator==(const WalState&) const = default;
    };
    WalState wal() const {
        struct stat st {};
        // A missing log gives a fixed pair, and two such pairs compare equal, so callers must rule
        // out -1 before they trust a match.
        if (stat(wal_.c_str(), &st) != 0) return {-1, -1};
        // Seconds and nanoseconds become one number, so 2 s and 5 ns give 2000000005; the LL
        // suffix keeps the product in 64 bits.
        return {st.st_size, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
    }

private:
    sqlite3* db_ = nullptr;
    std::string wal_;
};

struct SameWrite {
    const char* name;
    friend void PrintTo(const SameWrite& c, std::ostream* os) { *os << c.name; }
    std::function<void(PrefsStore&)> writeFirst;  // also the write repeated
    std::function<void(PrefsStore&)> writeOther;  // a different value for the same key
};

class PrefsSameValueTest : public PrefsFileTest, public ::testing::WithParamInterface<SameWrite> {};

TEST_P(PrefsSameValueTest, RepeatingTheHeldValueCommitsNothing) {
    const SameWrite& c = GetParam();
    auto store = openStore();
    c.writeFirst(*store);
    // Opened after the first write, so that the file exists and this commit is already part of the
    // figures taken next.
    FileObserver observer(file_);
    const auto commits = store->commitCount();
    const auto version = observer.dataVersion();
    const auto wal = observer.wal();
    // Without these checks, two failed readings of -1 would look like an unchanged file.
    ASSERT_NE(version, -1);
    ASSERT_NE(wal.size, -1);

    for (int i = 0; i < 50; ++i) c.writeFirst(*store);
    EXPECT_EQ(store->commitCount(), commits);
    EXPECT_EQ(observer.dataVersion(), version);
    EXPECT_EQ(observer.wal(), wal);

    // The same observers do see a real change, so the silence above means something.
    c.writeOther(*store);
    // Exactly one more: the 50 repeats left nothing behind to be committed along with this write.
    EXPECT_EQ(store->commitCount(), commits + 1);
    EXPECT_NE(observer.dataVersion(), version);
    EXPECT_NE(observer.wal(), wal);
}

// The odd cases pin down what counts as the same value. NaN must match itself, though == says it
// does not; 0.0f and -0.0f must differ, though == says they are equal; and int 1 must differ from
// float 1.0f because the type has changed.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PrefsSameValueTest,
    ::testing::Values(SameWrite{"Int", [](PrefsStore& s) { s.setInt("coins", 5); },
                                [](PrefsStore& s) { s.setInt("coins", 6); }},
                      SameWrite{"Float", [](PrefsStore& s) { s.setFloat("volume", 0.25f); },
                                [](PrefsStore& s) { s.setFloat("volume", 0.5f); }},
                      SameWrite{"NaN", [](PrefsStore& s) { s.setFloat("volume", std::nanf("")); },
                                [](PrefsStore& s) { s.setFloat("volume", 0.0f); }},
                      SameWrite{"NegativeZeroIsNotZero", [](PrefsStore& s) { s.setFloat("volume", 0.0f); },
                                [](PrefsStore& s) { s.setFloat("volume", -0.0f); }},
                      SameWrite{"Text", [](PrefsStore& s) { s.setString("pilot", "ace"); },
                                [](PrefsStore& s) { s.setString("pilot", "aces"); }},
                      SameWrite{"SameNumberOtherType", [](PrefsStore& s) { s.setInt("x", 1); },
                                [](PrefsStore& s) { s.setFloat("x", 1.0f); }}),
    prefs_test::CaseName());

// --- The facade -----------------------------------------------------------------------------

TEST(PrefsFacadeTest, ForwardsToTheInstalledStoreAndFallsBackToTheProcessStore) {
    const engine::Installed<PrefsStore> none(nullptr);  // the process store, whatever else is installed
    Prefs::setInt("facade-test", 11);
    EXPECT_EQ(Prefs::getInt("facade-test", 0), 11);

    // Declared outside the block so that it outlives the Installed object, which is given just a
    // raw pointer to it.
    auto mine = PrefsStore::inMemory();
    {
        const engine::Installed<PrefsStore> installed(mine.get());
        EXPECT_EQ(&Prefs::store(), mine.get());
        // The 11 written earlier sits in the process store, so the newly installed one gives the
        // default.
        EXPECT_EQ(Prefs::getInt("facade-test", 0), 0);
        Prefs::setInt("facade-test", 22);
        Prefs::setFloat("f", 2.5f);
        Prefs::setString("s", "text");
        // Read from the store directly, to show that the facade wrote into this one and not merely
        // that it agrees with itself.
        EXPECT_EQ(mine->getInt("facade-test", 0), 22);
        EXPECT_EQ(mine->getFloat("f", 0), 2.5f);
        EXPECT_EQ(mine->getString("s", ""), "text");
        EXPECT_EQ(Prefs::getFloat("f", 0), 2.5f);
        EXPECT_EQ(Prefs::getString("s", ""), "text");
    }

    // With the inner Installed gone the process store answers again, and its 11 was not touched by
    // the 22 written in between.
    EXPECT_EQ(Prefs::getInt("facade-test", 0), 11);
    EXPECT_FALSE(Prefs::store().savesToFile());
}

TEST(PrefsInMemoryTest, KeepsValuesWithoutAFile) {
    auto store = PrefsStore::inMemory();
    EXPECT_TRUE(store->file().empty());
    EXPECT_FALSE(store->savesToFile());
    store->setInt("coins", 3);
    store->setString("pilot", "ace");
    EXPECT_EQ(store->getInt("coins", 0), 3);
    EXPECT_EQ(store->getString("pilot", ""), "ace");
    // Two values were set, yet the count stays at 0: without a file there is nothing to commit.
    EXPECT_EQ(store->commitCount(), 0u);
}

// The count a reader keeps to skip look-ups: it moves with every value that changes, and a
// write of the value already held leaves it.
TEST(PrefsChangeCountTest, MovesWithEveryChangedValueOnly) {
    auto store = PrefsStore::inMemory();
    store->setInt("a", 1);
    // The count is read through the class, not through a store, so the test compares readings and
    // expects no particular number.
    std::uint64_t before = PrefsStore::changeCount();
    store->setInt("a", 1);
    // The repeated int before this must not move the count, but b is new, and a new key counts as
    // a change even when its value is zero.
    store->setFloat("b", 0.f);
    EXPECT_NE(PrefsStore::changeCount(), before) << "a new key";
    before = PrefsStore::changeCount();
    store->setFloat("b", 0.f);
    store->setString("c", "");
    // Of these two writes the first creates the key and the second repeats it; an empty text is a
    // held value too.
    store->setString("c", "");
    EXPECT_NE(PrefsStore::changeCount(), before) << "a new key";
    before = PrefsStore::changeCount();
    // One repeat of each type after the reading, so a single type that counted its repeats would
    // break the equality below.
    store->setInt("a", 1);
    store->setFloat("b", 0.f);
    store->setString("c", "");
    EXPECT_EQ(PrefsStore::changeCount(), before) << "every value as it was";
    store->setInt("a", 2);
    EXPECT_NE(PrefsStore::changeCount(), before) << "a value changed";
}

}  // namespace
