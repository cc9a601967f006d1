/*
 * Takes every line through logAt under one process-wide mutex: a mute drops it, otherwise the
 * innermost capture records it, the sink receives it, and stderr prints it unless it is a debug
 * line, the capture wants no echo, or it repeats the last line printed. Repeats are only counted,
 * and the count is written when a different line, flushLog or the end of the process comes.
 */
#include "platform/core/log.h"

#include <utility>

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
LogCapture* g_capture = nullptr;
LogSink* g_sink = nullptr;
int g_muted = 0;

// The console's last line and how many times it has come again since it was written.
struct Repeats {
    // False until a first line is printed; without it, an empty first line at Log level would
    // match these defaults and count as a repeat.
    bool any = false;
    LogLevel level = LogLevel::Log;
    std::string text;
    std::size_t again = 0;
};
Repeats g_repeats;

void writeConsole(LogLevel level, std::string_view text) {
    // A string_view need not end in a null, so the precision bounds what is read.
    std::fprintf(stderr, "[%s] %.*s\n", logLevelName(level), static_cast<int>(text.size()), text.data());
}

// Called with the lock held.
void flushRepeats() {
    if (g_repeats.again > 0) {
        std::fprintf(stderr, "[%s] %s (repeated %zu times)\n", logLevelName(g_repeats.level), g_repeats.text.c_str(),
                     g_repeats.again);
        std::fflush(stderr);
    }
    // The remembered line stays, so the same text after flushLog is still counted rather than
    // printed afresh.
    g_repeats.again = 0;
}

// Flushes the count once more when the process ends, whatever path it leaves by.
struct FlushAtExit {
    ~FlushAtExit() { flushLog(); }
} g_flushAtExit;
}  // namespace

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Log: return "log";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "log";
}

void logAt(LogLevel level, std::string_view text) {
    std::lock_guard lock(logMutex());
    if (g_muted > 0) return;
    bool echo = true;
    if (g_capture) {
        g_capture->lines_.push_back({level, std::string(text)});
        echo = g_capture->echo_;
    }
    // Runs with the lock held, and the mutex is not recursive: a sink's write must not log.
    if (g_sink) g_sink->write(level, text);
    if (!echo || level == LogLevel::Debug) return;
    // The same warning three times running prints once, then "(repeated 2 times)" when the run
    // ends.
    if (g_repeats.any && g_repeats.level == level && g_repeats.text == text) {
        ++g_repeats.again;
        return;
    }
    flushRepeats();
    g_repeats.any = true;
    g_repeats.level = level;
    g_repeats.text.assign(text);
    writeConsole(level, text);
}

void flushLog() {
    std::lock_guard lock(logMutex());
    flushRepeats();
}

LogSink* installLogSink(LogSink* sink) {
    std::lock_guard lock(logMutex());
    return std::exchange(g_sink, sink);
}

void logDebug(std::string_view text) { logAt(LogLevel::Debug, text); }
void log(std::string_view text) { logAt(LogLevel::Log, text); }
void logWarning(std::string_view text) { logAt(LogLevel::Warning, text); }
void logError(std::string_view text) { logAt(LogLevel::Error, text); }

// A count, not a flag, so nested mutes last until the outermost ends.
LogMute::LogMute() {
    std::lock_guard lock(logMutex());
    ++g_muted;
}

LogMute::~LogMute() {
    std::lock_guard lock(logMutex());
    --g_muted;
}

LogCapture::LogCapture(bool echoToStderr) : echo_(echoToStderr) {
    std::lock_guard lock(logMutex());
    outer_ = g_capture;
    g_capture = this;
}

// Puts back the capture found at construction, so captures must end in reverse order of their
// making.
LogCapture::~LogCapture() {
    std::lock_guard lock(logMutex());
    g_capture = outer_;
}

std::vector<LogLine> LogCapture::lines() const {
    std::lock_guard lock(logMutex());
    return lines_;
}

std::vector<std::string> LogCapture::textsAt(LogLevel level) const {
    std::lock_guard lock(logMutex());
    std::vector<std::string> out;
    for (const auto& l : lines_)
        if (l.level == level) out.push_back(l.text);
    return out;
}

// Takes no lock itself, since count does and a second lock would deadlock.
bool LogCapture::contains(std::string_view exactText) const { return count(exactText) > 0; }

bool LogCapture::containsAt(LogLevel level, std::string_view exactText) const {
    std::lock_guard lock(logMutex());
    for (const auto& l : lines_)
        if (l.level == level && l.text == exactText) return true;
    return false;
}

bool LogCapture::containsSubstring(std::string_view part) const {
    std::lock_guard lock(logMutex());
    for (const auto& l : lines_)
        if (l.text.find(part) != std::string::npos) return true;
    return false;
}

std::size_t LogCapture::count(std::string_view exactText) const {
    std::lock_guard lock(logMutex());
    std::size_t n = 0;
    for (const auto& l : lines_)
        if (l.text == exactText) ++n;
    return n;
}

void LogCapture::clear() {
    std::lock_guard lock(logMutex());
    lines_.clear();
}

}  // namespace engine
