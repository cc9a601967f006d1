// The local analytics file: one JSON object per line, appended as each event is sent; a file
// that cannot be written costs one error line and play goes on.
#include "platform/services/local_analytics.h"

#include <gtest/gtest.h>

#include <cctype>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/core/log.h"
#include "services_test_util.h"

namespace {
using engine::AnalyticsFields;
using engine::LocalAnalytics;
using engine::LogCapture;
using engine::LogLevel;
using engine::ProgressionStatus;
using Json = nlohmann::ordered_json;
using services_test::readLines;
using services_test::TempDir;

// Sends events through LocalAnalytics and reads its file back, line by line, as JSON. An event is
// either appended and added to writtenCount or lost and added to droppedCount, and the failure
// tests follow those two counts together with the error lines logged. parsedLines is the main
// check on the format, since Json::parse throws on a line that isn't complete JSON and so fails
// the test. initialize is called in one test only; the others that write events do without it.
std::vector<Json> parsedLines(const std::filesystem::path& file) {
    std::vector<Json> out;
    for (const auto& line : readLines(file)) out.push_back(Json::parse(line));  // throws on a bad line
    return out;
}

// A UTC time to the millisecond, "2026-01-31T23:59:59.123Z": each 'd' of the shape a digit.
bool isUtcMilliseconds(std::string_view time) {
    constexpr std::string_view shape = "dddd-dd-ddTdd:dd:dd.dddZ";
    // The lengths must match first, 24 characters each, because the loop reads time at every index
    // of shape.
    if (time.size() != shape.size()) return false;
    // The cast matters: isdigit is undefined for a negative char, which a byte above 0x7f can be.
    // Only the form is looked at, not whether month or hour is in range.
    for (std::size_t i = 0; i < shape.size(); ++i)
        if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(time[i])) : time[i] != shape[i]) return false;
    return true;
}

std::size_t errorCount(const LogCapture& capture) {
    std::size_t n = 0;
    for (const auto& l : capture.lines()) n += l.level == LogLevel::Error;
    return n;
}

TEST(LocalAnalyticsTest, EachEventIsOneJsonLineThatReadsBack) {
    TempDir dir;
    LocalAnalytics analytics(dir.path());
    analytics.initialize();
    analytics.addProgressionEvent(ProgressionStatus::Start, "Mylevel");
    analytics.addDesignEvent("PlayBtnClicked", 1.0f, AnalyticsFields{{"score", 99}, {"GameOver", true},
                                                                     {"ratio", 0.25}, {"who", std::string("pilot")}});
    analytics.addProgressionEvent(ProgressionStatus::Fail, "Mylevel");

    EXPECT_EQ(analytics.file(), dir.path() / "analytics.jsonl");
    const auto lines = parsedLines(analytics.file());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(analytics.writtenCount(), 3u);

    EXPECT_EQ(lines[0]["kind"], "progression");
    EXPECT_EQ(lines[0]["status"], "start");
    EXPECT_EQ(lines[0]["level"], "Mylevel");
    EXPECT_EQ(lines[2]["status"], "fail");

    const Json& design = lines[1];
    EXPECT_EQ(design["kind"], "design");
    EXPECT_EQ(design["event"], "PlayBtnClicked");
    EXPECT_DOUBLE_EQ(design["value"].get<double>(), 1.0);
    ASSERT_TRUE(design["fields"].is_object());
    const Json& fields = design["fields"];
    // The types have to survive as well as the values: 99 as an integer and true as a boolean, not
    // as 1.
    EXPECT_TRUE(fields["score"].is_number_integer());
    EXPECT_EQ(fields["score"], 99);
    EXPECT_TRUE(fields["GameOver"].is_boolean());
    EXPECT_EQ(fields["GameOver"], true);
    EXPECT_DOUBLE_EQ(fields["ratio"].get<double>(), 0.25);
    EXPECT_EQ(fields["who"], "pilot");
    // The fields keep the order they were given in.
    std::vector<std::string> order;
    // Json is the ordered variant, which keeps the order found in the file. Plain nlohmann::json
    // sorts its keys and would give GameOver, ratio, score, who.
    for (const auto& [k, v] : fields.items()) order.push_back(k);
    EXPECT_EQ(order, (std::vector<std::string>{"score", "GameOver", "ratio", "who"}));

    for (const auto& l : lines) EXPECT_TRUE(isUtcMilliseconds(l["time"].get<std::string>())) << l.dump();
}

TEST(LocalAnalyticsTest, ALaterRunAppendsToTheSameFile) {
    TempDir dir;
    {
        LocalAnalytics first(dir.path());
        first.addProgressionEvent(ProgressionStatus::Start, "Mylevel");
    }
    // Opening an existing file must add to its end; truncating would lose the start event.
    LocalAnalytics second(dir.path());
    second.addProgressionEvent(ProgressionStatus::Fail, "Mylevel");
    const auto lines = parsedLines(second.file());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["status"], "start");
    EXPECT_EQ(lines[1]["status"], "fail");
}

TEST(LocalAnalyticsTest, AnEventIsOnDiskAsSoonAsItIsSent) {
    TempDir dir;
    // The child sends one event and ends at once, with no destructor and no flush at exit.
    ASSERT_TRUE(services_test::runInChildWithoutCleanup([&] {
        // Never deleted, so no destructor can write out what the call itself left in memory.
        auto* analytics = new LocalAnalytics(dir.path());
        analytics->addProgressionEvent(ProgressionStatus::Start, "Mylevel");
    }));
    const auto lines = parsedLines(dir / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["level"], "Mylevel");
}

TEST(LocalAnalyticsTest, ALineCutShortByAnEarlierRunDoesNotSwallowTheNext) {
    TempDir dir;
    // The leftover has no newline at its end, so an event appended straight after it would join it
    // and be unreadable too.
    services_test::writeBytes(dir / "analytics.jsonl", "{\"kind\":\"progression\",\"sta");
    LocalAnalytics analytics(dir.path());
    analytics.addProgressionEvent(ProgressionStatus::Start, "Mylevel");
    // readLines and not parsedLines, because the first line stays broken and would throw.
    const auto lines = readLines(analytics.file());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Json::parse(lines[1])["status"], "start");
}

TEST(LocalAnalyticsTest, EventsSentWhileSubmissionIsOffAreDropped) {
    TempDir dir;
    LocalAnalytics analytics(dir.path());
    analytics.setEnabledEventSubmission(false);
    analytics.addProgressionEvent(ProgressionStatus::Start, "Mylevel");
    // The start event was thrown away and not held back, so switching submission on again doesn't
    // bring it out.
    analytics.setEnabledEventSubmission(true);
    analytics.addProgressionEvent(ProgressionStatus::Fail, "Mylevel");
    const auto lines = parsedLines(analytics.file());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["status"], "fail");
    EXPECT_EQ(analytics.droppedCount(), 1u);
}

TEST(LocalAnalyticsTest, TextThatIsNotUtf8IsKeptReadable) {
    TempDir dir;
    LocalAnalytics analytics(dir.path());
    // The bytes ff and fe can't occur in UTF-8, and the parser refuses invalid UTF-8, so reading
    // the line back already shows that the file holds something else for them. The check on the
    // first five characters leaves open what that is.
    analytics.addProgressionEvent(ProgressionStatus::Start, "level\xff\xfe");
    const auto lines = parsedLines(analytics.file());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["level"].get<std::string>().substr(0, 5), "level");
}

TEST(LocalAnalyticsTest, AnUnwritableFileCostsOneErrorLineAndPlayGoesOn) {
    TempDir dir;
    // A data folder that is a plain file: nothing can be created inside it, whoever runs the test.
    services_test::writeBytes(dir / "not-a-folder", "x");
    LogCapture capture;
    LocalAnalytics analytics(dir / "not-a-folder");
    for (int i = 0; i < 5; ++i) analytics.addProgressionEvent(ProgressionStatus::Start, "Mylevel");
    analytics.addDesignEvent("PlayBtnClicked", 1.0f, {});
    EXPECT_EQ(errorCount(capture), 1u);
    EXPECT_TRUE(capture.containsSubstring("analytics: cannot open"));
    EXPECT_EQ(analytics.writtenCount(), 0u);
    // Five progression events and one design event, each counted as dropped although they share
    // one error line.
    EXPECT_EQ(analytics.droppedCount(), 6u);
}

TEST(LocalAnalyticsTest, AFullDiskCostsOneErrorLine) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    TempDir dir;
    // /dev/full opens like a normal file but fails each write with no space left, so this reaches
    // the write error and not the open error of the test before.
    std::filesystem::create_symlink("/dev/full", dir / "analytics.jsonl");
    LogCapture capture;
    LocalAnalytics analytics(dir.path());
    analytics.addProgressionEvent(ProgressionStatus::Start, "Mylevel");
    analytics.addProgressionEvent(ProgressionStatus::Fail, "Mylevel");
    EXPECT_EQ(errorCount(capture), 1u);
    EXPECT_TRUE(capture.containsSubstring("analytics: cannot write"));
    EXPECT_EQ(analytics.writtenCount(), 0u);
    EXPECT_EQ(analytics.droppedCount(), 2u);
}

}  // namespace
