#include "platform/core/log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
LogCapture* g_capture = nullptr;
int g_muted = 0;

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Log: return "log";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "log";
}
}  // namespace

void logAt(LogLevel level, std::string_view text) {
    std::lock_guard lock(logMutex());
    if (g_muted > 0) return;
    bool echo = true;
    if (g_capture) {
        g_capture->lines_.push_back({level, std::string(text)});
        echo = g_capture->echo_;
    }
    if (echo) {
        std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(text.size()), text.data());
    }
}

void log(std::string_view text) { logAt(LogLevel::Log, text); }
void logWarning(std::string_view text) { logAt(LogLevel::Warning, text); }
void logError(std::string_view text) { logAt(LogLevel::Error, text); }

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
