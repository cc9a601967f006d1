// The saved-progress keys: exact names, the defaults of a first launch, that they persist, and
// that a key kept for reading every frame reads what the store holds after any change.
#include "progress/progress_keys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "platform/core/locator.h"
#include "platform/prefs/prefs_store.h"
#include "support/temp_dir.h"

namespace {
using engine::Prefs;
using engine::PrefsStore;

struct KeyDefault {
    const char* name;
    int firstLaunchValue;
};

// What a first launch reads: no coins, no best score, medium sensitivity, sound on, normal pitch,
// steering by finger, aircraft 2..6 locked, tutorial, store prompt and instructions not done,
// ghosts on, no daily course's best.
constexpr KeyDefault kFirstLaunch[] = {
    {"coins", 0},   {"Highscore", 0}, {"tut", 0},     {"controls", 150}, {"Mute", 1},
    {"invert", 1},  {"tilt", 0},      {"unlock2", 0}, {"unlock3", 0},    {"unlock4", 0},
    {"unlock5", 0}, {"unlock6", 0},   {"open", 0},    {"done", 0},       {"ghost", 1},
    {"dailyDate", 0}, {"dailyBest", 0},
};

class ProgressKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        store_ = PrefsStore::open(file_);
        installed_.emplace(store_.get());
    }
    void reopen() {
        installed_.reset();
        store_.reset();
        store_ = PrefsStore::open(file_);
        installed_.emplace(store_.get());
    }

    testing_support::TempDir dir_{"skyrig-prefs"};
    std::filesystem::path file_ = dir_ / "prefs.sqlite";
    std::unique_ptr<PrefsStore> store_;
    std::optional<engine::Installed<PrefsStore>> installed_;
};

const Skyrig::ProgressKey* findKey(const std::string& name) {
    for (const auto& k : Skyrig::AllProgressKeys)
        if (name == k.name) return &k;
    return nullptr;
}

TEST_F(ProgressKeysTest, EveryKeyIsListedOnceWithItsFirstLaunchDefault) {
    std::set<std::string> names;
    for (const auto& k : Skyrig::AllProgressKeys) names.insert(k.name);
    EXPECT_EQ(names.size(), Skyrig::AllProgressKeys.size()) << "a key is listed twice";
    EXPECT_EQ(names.size(), std::size(kFirstLaunch));

    for (const auto& expected : kFirstLaunch) {
        SCOPED_TRACE(expected.name);
        const Skyrig::ProgressKey* key = findKey(expected.name);
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->defaultValue, expected.firstLaunchValue);
        EXPECT_EQ(Skyrig::read(*key), expected.firstLaunchValue);
    }
}

TEST_F(ProgressKeysTest, UnlockKeysFollowAircraftOrder) {
    const char* expected[] = {"unlock2", "unlock3", "unlock4", "unlock5", "unlock6"};
    ASSERT_EQ(Skyrig::UnlockKeys.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) EXPECT_STREQ(Skyrig::UnlockKeys[i].name, expected[i]);
}

TEST_F(ProgressKeysTest, WrittenProgressIsReadBackAfterRelaunch) {
    int value = 1000;
    for (const auto& k : Skyrig::AllProgressKeys) Skyrig::write(k, value++);
    Skyrig::write(Skyrig::Coins, -30);  // a negative balance is kept as it is
    reopen();

    value = 1000;
    for (const auto& k : Skyrig::AllProgressKeys) {
        const int expected = k.name == std::string("coins") ? -30 : value;
        EXPECT_EQ(Skyrig::read(k), expected) << k.name;
        EXPECT_EQ(store_->getInt(k.name, 0), expected) << k.name;
        ++value;
    }
}

// After each change a kept read gives what a plain read gives: a write of the key or of another
// key, a write from outside the game's own calls, another store installed, the store relaunched.
TEST_F(ProgressKeysTest, AKeptReadFollowsEveryChangeOfTheStore) {
    auto other = PrefsStore::inMemory();  // made now: installing it later changes no value
    other->setInt("Highscore", 7);
    Skyrig::KeptRead best{Skyrig::Highscore};
    auto expectAsARead = [&](const char* after) {
        EXPECT_EQ(best(), Skyrig::read(Skyrig::Highscore)) << after;
    };
    expectAsARead("nothing written");
    Skyrig::write(Skyrig::Highscore, 40);
    expectAsARead("the key written");
    store_->setInt("Highscore", 55);
    expectAsARead("written to the store itself");
    Skyrig::write(Skyrig::Coins, 9);
    Skyrig::write(Skyrig::Highscore, 55);  // the same value: nothing changes
    expectAsARead("another key written, the key written as it was");
    {
        const engine::Installed<PrefsStore> otherInstalled(other.get());
        expectAsARead("another store installed");
        other->setInt("Highscore", 8);
        expectAsARead("the other store written");
    }
    expectAsARead("the game's store back");
    reopen();
    expectAsARead("the store relaunched");
    EXPECT_EQ(best(), 55);
}

}  // namespace
