// Settings of the deployment: the file's nested objects become dotted keys, the command line's
// --set overrides come on top, and a missing or broken file never stops the game.
#include "platform/services/deployment.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/locator.h"
#include "platform/core/log.h"
#include "platform/services/services_test_util.h"

namespace {
namespace fs = std::filesystem;
using engine::DeploymentSettings;
using engine::LogCapture;
using engine::LogLevel;
using services_test::TempDir;
using services_test::writeBytes;

// Counts one level apart from the rest, so a test can ask for exactly one line of a kind whatever
// else is logged.
std::size_t linesAt(const LogCapture& capture, LogLevel level) {
    std::size_t n = 0;
    for (const auto& l : capture.lines()) n += l.level == level;
    return n;
}

class DeploymentTest : public ::testing::Test {
protected:
    fs::path write(const std::string& text) {
        writeBytes(file_, text);
        return file_;
    }
    // Must stay above file_, whose initializer uses it: members are made in the order they are
    // declared. GoogleTest makes a new fixture for each test, so no test finds another's file.
    TempDir dir_;
    fs::path file_ = dir_ / "deployment.json";
};

TEST_F(DeploymentTest, NestedObjectsBecomeDottedKeys) {
    LogCapture capture;
    const auto s = DeploymentSettings::load(write(R"({
        "gameServices": {"leaderboard_highscore": "CgkIx", "deep": {"er": "v"}},
        "links": {"store": "https://example.org/store", "none": null},
        "ads": {"fillRate": 0.75, "enabled": true, "count": 3},
        "list": [1, 2]
    })"));
    EXPECT_EQ(s.find("gameServices.leaderboard_highscore"), "CgkIx");
    EXPECT_EQ(s.find("gameServices.deep.er"), "v");
    EXPECT_EQ(s.find("links.store"), "https://example.org/store");
    // A null is a setting that is there but empty, while a list is left out with a warning and an
    // object's own name is no key.
    EXPECT_EQ(s.find("links.none"), "");
    EXPECT_EQ(s.find("ads.fillRate"), "0.75");
    EXPECT_EQ(s.find("ads.enabled"), "true");
    EXPECT_EQ(s.find("ads.count"), "3");
    EXPECT_FALSE(s.find("list").has_value());
    EXPECT_FALSE(s.find("gameServices").has_value());
    EXPECT_EQ(linesAt(capture, LogLevel::Warning), 1u);  // the list
    EXPECT_EQ(s.source(), file_);
}

TEST_F(DeploymentTest, OverridesFromTheCommandLineComeOnTopInOrder) {
    LogCapture capture;
    // The overrides are taken from left to right, so the later a.b replaces the earlier one as
    // well as the file's. A key may have an empty value, as c2= does, but an empty key is refused.
    const auto s = DeploymentSettings::load(write(R"({"a": {"b": "file"}, "c": "file"})"),
                                            {"a.b=first", "a.b=second", "c=x=y", "c2=", "new.key=1", "=nokey"});
    EXPECT_EQ(s.find("a.b"), "second");
    EXPECT_EQ(s.find("c"), "x=y");  // only the first '=' splits
    EXPECT_EQ(s.find("c2"), "");
    EXPECT_EQ(s.find("new.key"), "1");  // taken, with a warning: probably a typo
    EXPECT_FALSE(s.find("").has_value());
    EXPECT_TRUE(capture.containsSubstring("--set new.key is not a setting"));
    EXPECT_TRUE(capture.containsSubstring("--set =nokey needs KEY=VALUE"));
}

TEST_F(DeploymentTest, AFileThatCannotServeIsOneErrorLineAndOverridesStillApply) {
    struct Case {
        const char* name;
        const char* text;  // nullptr: no file at all
    };
    for (const Case c : {Case{"missing", nullptr}, Case{"not json", "{\"a\": "}, Case{"a list", "[1, 2]"},
                         Case{"a text", "\"hello\""}}) {
        // Clears what an earlier row wrote, so that the missing row holds wherever it stands in
        // the table.
        fs::remove(file_);
        if (c.text) write(c.text);
        LogCapture capture;
        const auto s = DeploymentSettings::load(file_, {"gameServices.leaderboard_highscore=override"});
        EXPECT_EQ(linesAt(capture, LogLevel::Error), 1u) << c.name;
        EXPECT_EQ(s.find("gameServices.leaderboard_highscore"), "override") << c.name;
        EXPECT_EQ(s.values().size(), 1u) << c.name;
    }
}

TEST_F(DeploymentTest, AMissingSettingReadsEmptyWithOneWarning) {
    const auto s = DeploymentSettings::load(write(R"({"a": "1"})"));
    // Made after the load, so it holds only what get logs. Where find returns no value for a
    // missing key, get returns an empty text, and the second read of the same key adds no line.
    LogCapture capture;
    EXPECT_EQ(s.get("links.store"), "");
    EXPECT_EQ(s.get("links.store"), "");
    EXPECT_EQ(s.get("a"), "1");
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.containsSubstring("no setting links.store"));
}

TEST_F(DeploymentTest, TheEnvironmentNamesTheFileOrItsFolder) {
    const char* before = std::getenv("SKYRIG_CONFIG");
    // Copied at once, since setenv may overwrite or move the text that getenv points to; before
    // then serves only to tell whether the variable was set.
    const std::string saved = before ? before : "";
    setenv("SKYRIG_CONFIG", dir_.path().c_str(), 1);
    EXPECT_EQ(DeploymentSettings::defaultFile(), file_);
    setenv("SKYRIG_CONFIG", (dir_ / "other.json").c_str(), 1);
    EXPECT_EQ(DeploymentSettings::defaultFile(), dir_ / "other.json");
    unsetenv("SKYRIG_CONFIG");
    EXPECT_EQ(DeploymentSettings::defaultFile(), fs::path(SKYRIG_CONFIG_DIR) / "deployment.json");
    // If it was not set at the start, the unsetenv above has already left things as they were.
    if (before) setenv("SKYRIG_CONFIG", saved.c_str(), 1);
}

TEST_F(DeploymentTest, TheInstalledSettingsServeTheGame) {
    // Declared outside the block so that it outlives installed, which is given its address; once
    // the block ends, the lookup falls back to the default file.
    DeploymentSettings mine;
    mine.set("links.store", "https://example.org/mine");
    {
        const engine::Installed<DeploymentSettings> installed(&mine);
        EXPECT_EQ(engine::Deployment::get("links.store"), "https://example.org/mine");
    }
    // With none installed, the shipped file serves.
    EXPECT_EQ(engine::Deployment::settings().source(), DeploymentSettings::defaultFile());
}

}  // namespace
