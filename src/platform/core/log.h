#pragma once
// Log lines at four levels, written to stderr with their level. Tests install a
// LogCapture to read what was logged (and, by default, keep stderr quiet). Debug lines (the
// chatter of libraries the engine uses, such as the sound system probing for devices) never
// reach the console: only the log file and captures get them.
//
// The console is kept readable: a line repeated straight after itself (a message logged every
// frame) is written once, and when a different line comes, or at flushLog, one more line says
// how many times it came again: "[log] start (repeated 1749 times)". Captures and the log file
// (log_file.h) get every line as it was logged.
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Log, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

void logDebug(std::string_view text);
void log(std::string_view text);
void logWarning(std::string_view text);
void logError(std::string_view text);
void logAt(LogLevel level, std::string_view text);
// Writes the count of a repeated line still held back (at the end of a run).
void flushLog();

// Where every line goes besides the console (a file); installed by the application.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(LogLevel level, std::string_view text) = 0;
};
// The sink in use from now on (null: none), answering the one it replaces; the caller keeps it
// alive while installed. Lines come from any thread, so the swap waits for a line being written.
LogSink* installLogSink(LogSink* sink);
// A sink for the length of a scope (a run of the game, a test); then the one before it, with
// the count of a repeated line still held back written first.
class ScopedLogSink {
public:
    explicit ScopedLogSink(LogSink* sink) : previous_(installLogSink(sink)) {}
    ~ScopedLogSink() {
        flushLog();
        installLogSink(previous_);
    }
    ScopedLogSink(const ScopedLogSink&) = delete;
    ScopedLogSink& operator=(const ScopedLogSink&) = delete;

private:
    LogSink* previous_;
};
const char* logLevelName(LogLevel level);

// Builds a text from pieces with operator<<: concat("score ", 3, " of ", 5.5f).
template <typename... Parts>
std::string concat(const Parts&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}

// While alive, records every line logged on any thread. Captures nest; the innermost records.
class LogCapture {
public:
    explicit LogCapture(bool echoToStderr = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> lines() const;
    // The texts of the lines logged at `level`, in order.
    std::vector<std::string> textsAt(LogLevel level) const;
    bool contains(std::string_view exactText) const;
    bool containsAt(LogLevel level, std::string_view exactText) const;
    bool containsSubstring(std::string_view part) const;
    std::size_t count(std::string_view exactText) const;
    void clear();

private:
    friend void logAt(LogLevel, std::string_view);
    friend void flushLog();
    bool echo_;
    LogCapture* outer_;
    std::vector<LogLine> lines_;
};

// While alive, lines are dropped: neither written nor recorded (benchmarks).
class LogMute {
public:
    LogMute();
    ~LogMute();
    LogMute(const LogMute&) = delete;
    LogMute& operator=(const LogMute&) = delete;
};

}  // namespace engine
