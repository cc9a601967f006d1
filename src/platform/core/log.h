#pragma once
// Log lines at three levels, written to stderr with their level. Tests install a
// LogCapture to read what was logged (and, by default, keep stderr quiet).
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Log, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

void log(std::string_view text);
void logWarning(std::string_view text);
void logError(std::string_view text);
void logAt(LogLevel level, std::string_view text);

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
