// Process-wide values: each starts as declared and keeps what it is given until
// ProcessState::startAfresh() makes every one again as it started (the old value gone, a
// value that cannot be copied made anew); and the tests' main does so before every test, so a
// test run after another in one process finds nothing it left.
#include "platform/core/process_wide.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using engine::ProcessState;
using engine::ProcessWide;

// Counts the live ones, so a value made afresh can be seen to have let the old one go.
struct Tracked {
    static inline int alive = 0;
    int given = 0;
    Tracked() { ++alive; }
    ~Tracked() { --alive; }
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
};

ProcessWide<int> count{"process_wide_test::count", 3};
ProcessWide<std::vector<std::string>> seen{"process_wide_test::seen", {"first"}};
ProcessWide<Tracked> tracked{"process_wide_test::tracked"};

bool listed(const std::string& name) {
    const std::vector<std::string> names = ProcessState::names();
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(ProcessWideTest, EveryValueStartsAfreshTogether) {
    count = 7;
    ++count;
    seen->push_back("second");
    tracked->given = 5;
    ASSERT_EQ(count, 8);
    ASSERT_EQ(seen->size(), 2u);

    ProcessState::startAfresh();
    EXPECT_EQ(count, 3);
    EXPECT_EQ(seen.value(), std::vector<std::string>{"first"});
    EXPECT_EQ(tracked->given, 0);
    EXPECT_EQ(Tracked::alive, 1) << "the old value is gone and one new one made";
    for (const char* name : {"process_wide_test::count", "process_wide_test::seen", "process_wide_test::tracked"})
        EXPECT_TRUE(listed(name)) << name;
}

#if !defined(__EMSCRIPTEN__)
// Two cases registered only in the process the case below starts, run there one after the
// other: the first leaves the values changed, the second must find them as they started.
const bool kLeftBehindRegistered = std::getenv("SKYRIG_LEFT_BEHIND") && [] {
    struct Leaves : ::testing::Test {
        void TestBody() override {
            count = 9;
            tracked->given = 4;
        }
    };
    struct Finds : ::testing::Test {
        void TestBody() override {
            EXPECT_EQ(count, 3);
            EXPECT_EQ(tracked->given, 0);
        }
    };
    ::testing::RegisterTest("LeftBehind", "Leaves", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> ::testing::Test* { return new Leaves; });
    ::testing::RegisterTest("LeftBehind", "Finds", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> ::testing::Test* { return new Finds; });
    return true;
}();

TEST(ProcessWideTest, TheTestsMainStartsEveryTestAfresh) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command = "SKYRIG_LEFT_BEHIND=1 '" + self + "' --gtest_filter='LeftBehind.*' 2>&1";
    std::string out;
    FILE* p = ::popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    EXPECT_EQ(::pclose(p), 0) << out;
    EXPECT_NE(out.find("[  PASSED  ] 2 tests."), std::string::npos) << out;
}
#endif

}  // namespace
