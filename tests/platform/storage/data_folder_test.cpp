// Where the data folder is: command line, then environment, then the home folder; created.
#include "platform/storage/data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "platform/core/log.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

// Sets the variables the lookup reads for one test and puts the old values back afterwards.
class DataFolderTest : public ::testing::Test {
protected:
    // Every variable the lookup reads belongs in this list: one left out would let the tester's
    // own environment decide the result, and would not be restored.
    static constexpr const char* kVars[] = {"SKYRIG_DATA_DIR", "XDG_DATA_HOME", "HOME"};

    void SetUp() override {
        for (const char* v : kVars) {
            // The value is copied into a string before unsetenv, after which the pointer from
            // getenv may no longer be valid.
            if (const char* old = std::getenv(v)) saved_[v] = old;
            unsetenv(v);
        }
    }
    void TearDown() override {
        for (const char* v : kVars) {
            // A variable with no saved entry was unset before the test, so it is unset again
            // rather than set to an empty string, which is a different state.
            if (auto it = saved_.find(v); it != saved_.end())
                setenv(v, it->second.c_str(), 1);
            else
                unsetenv(v);
        }
    }

    testing_support::TempDir dir_{"skyrig-storage"};
    std::map<std::string, std::string> saved_;
};

struct FolderCase {
    const char* name;
    friend void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }
    // nullopt means no command line value at all, while "" means one was given but is empty; the
    // lookup must pass over both.
    std::optional<std::string> commandLine;  // relative to the test folder
    const char* dataDir;                     // relative to the test folder; nullptr = unset
    const char* xdgDataHome;
    const char* home;
    const char* expected;  // relative to the test folder
};

// The base is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DataFolderChoiceTest : public DataFolderTest, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(DataFolderChoiceTest, PicksTheFirstGivenAndCreatesIt) {
    const FolderCase& c = GetParam();
    const std::string root = dir_.path().string() + "/";
    // Turns a case's short value into a real setting: "xdg" becomes a path under the test folder,
    // nullptr leaves the variable unset, and "" or "rel/xdg" is set as it stands. A case meant to
    // be absolute must therefore not start with "rel".
    auto set = [&](const char* var, const char* value) {
        if (!value) return;
        const std::string v = value;
        const bool asGiven = v.empty() || v.rfind("rel", 0) == 0;
        setenv(var, (asGiven ? v : root + v).c_str(), 1);
    };
    set("SKYRIG_DATA_DIR", c.dataDir);
    set("XDG_DATA_HOME", c.xdgDataHome);
    set("HOME", c.home);
    std::optional<std::string> commandLine;
    if (c.commandLine) commandLine = c.commandLine->empty() ? "" : root + *c.commandLine;

    engine::LogCapture capture;
    const fs::path folder = engine::resolveDataFolder(commandLine);
    // The command line and SKYRIG_DATA_DIR name the data folder itself, whereas XDG_DATA_HOME
    // gains "skyrig" and HOME gains ".local/share/skyrig".
    EXPECT_EQ(folder, fs::path(root + c.expected));
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(capture.lines().empty());
}

// Empty values are given as "" (which the helper leaves empty); values starting with "rel" are
// set relative, as a user might.
INSTANTIATE_TEST_SUITE_P(
    Order, DataFolderChoiceTest,
    ::testing::Values(
        FolderCase{"CommandLineFirst", "cli/data", "env", "xdg", "home", "cli/data"},
        FolderCase{"EnvironmentNext", std::nullopt, "env/data", "xdg", "home", "env/data"},
        FolderCase{"XdgDataHomeNext", std::nullopt, nullptr, "xdg", "home", "xdg/skyrig"},
        FolderCase{"HomeLast", std::nullopt, nullptr, nullptr, "home", "home/.local/share/skyrig"},
        FolderCase{"EmptyValuesArePassedOver", "", "", "", "home", "home/.local/share/skyrig"},
        FolderCase{"RelativeXdgDataHomeIsIgnored", std::nullopt, nullptr, "rel/xdg", "home",
                   "home/.local/share/skyrig"}),
    [](const ::testing::TestParamInfo<FolderCase>& param) { return std::string(param.param.name); });

TEST_F(DataFolderTest, RelativeCommandLineValueBecomesAbsolute) {
    const fs::path cwd = fs::current_path();
    // A relative value is resolved against the working directory, so the test moves into its own
    // folder, and moves back before checking anything.
    fs::current_path(dir_.path());
    // The ".." must be folded away as well, since the result is compared with the plain path to
    // "data".
    const fs::path folder = engine::resolveDataFolder(std::string("mine/../data"));
    fs::current_path(cwd);
    EXPECT_EQ(folder, dir_.path() / "data");
    EXPECT_TRUE(fs::is_directory(dir_.path() / "data"));
}

TEST_F(DataFolderTest, FolderThatCannotBeCreatedIsLoggedNotThrown) {
    // A regular file stands where a parent folder is needed, so creating "file/data" has to fail.
    // The chosen path is still returned, along with a log line.
    testing_support::writeBytes(dir_ / "file", "in the way");
    engine::LogCapture capture;
    fs::path folder;
    ASSERT_NO_THROW(folder = engine::resolveDataFolder((dir_ / "file" / "data").string()));
    EXPECT_EQ(folder, dir_ / "file" / "data");
    EXPECT_TRUE(capture.containsSubstring("cannot be created"));
}

}  // namespace
