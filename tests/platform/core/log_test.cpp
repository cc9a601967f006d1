// The console's log: a line repeated straight after itself is written once and then counted,
// when a different line comes or when the log is flushed; captures and the log file still get
// every line, debug lines too, which the console never shows; the log folder keeps only the
// newest runs' files.
#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/core/log_file.h"
#include "support/temp_dir.h"

namespace {

using engine::LogLevel;

struct Line {
    LogLevel level;
    std::string text;
};

TEST(LogTest, RepeatedLinesAreWrittenOnceAndCounted) {
    struct Case {
        const char* what;
        std::vector<Line> lines;
        std::string console;
    } cases[] = {
        {"a run of one line", {{LogLevel::Log, "a"}, {LogLevel::Log, "a"}, {LogLevel::Log, "a"}, {LogLevel::Log, "b"}},
         "[log] a\n[log] a (repeated 2 times)\n[log] b\n"},
        {"lines that alternate", {{LogLevel::Log, "a"}, {LogLevel::Log, "b"}, {LogLevel::Log, "a"}},
         "[log] a\n[log] b\n[log] a\n"},
        {"the same text at another level", {{LogLevel::Log, "a"}, {LogLevel::Warning, "a"}, {LogLevel::Warning, "a"}},
         "[log] a\n[warning] a\n[warning] a (repeated 1 times)\n"},
        {"debug lines never reach the console, nor break a run there",
         {{LogLevel::Debug, "x"}, {LogLevel::Log, "a"}, {LogLevel::Debug, "x"}, {LogLevel::Log, "a"}},
         "[log] a\n[log] a (repeated 1 times)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::flushLog();
        engine::log("-- case --");  // no line of the case repeats whatever came before it
        testing::internal::CaptureStderr();
        for (const auto& l : c.lines) engine::logAt(l.level, l.text);
        engine::flushLog();
        engine::flushLog();  // a second flush has nothing left to count
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.console);
    }
}

TEST(LogTest, CapturesAndTheFileGetEveryRepeat) {
    testing_support::TempDir dir;
    auto file = engine::LogFile::open(dir.path());
    ASSERT_TRUE(file);
    {
        const engine::ScopedLogSink sink(file.get());
        engine::LogCapture capture;
        for (int i = 0; i < 4; ++i) engine::log("start");
        engine::logDebug("a library's chatter");
        EXPECT_EQ(capture.count("start"), 4u);
        EXPECT_TRUE(capture.containsAt(LogLevel::Debug, "a library's chatter"));
    }
    std::ifstream in(file->path());
    std::string line;
    int starts = 0, debugLines = 0;
    while (std::getline(in, line)) {
        starts += line == "[log] start";
        debugLines += line == "[debug] a library's chatter";
    }
    EXPECT_EQ(starts, 4);
    EXPECT_EQ(debugLines, 1) << "the file keeps what the console leaves out";
}

TEST(LogTest, TheLogFolderKeepsTheNewestRuns) {
    testing_support::TempDir dir;
    std::vector<std::filesystem::path> opened;
    for (int run = 0; run < 7; ++run) {
        auto file = engine::LogFile::open(dir.path(), 3);
        ASSERT_TRUE(file);
        opened.push_back(file->path());
    }
    int left = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        (void)e;
        ++left;
    }
    EXPECT_EQ(left, 3);
    for (std::size_t i = 0; i < opened.size(); ++i)
        EXPECT_EQ(std::filesystem::exists(opened[i]), i >= opened.size() - 3) << opened[i];
}

}  // namespace
