#pragma once
// The whole log of a run, in a file of its own in a folder (the data folder's logs/): every
// line as it was logged, repeats and all, flushed as it is written so that a run that dies
// keeps its log. Only the newest few runs' files are kept; older ones are removed when a new
// one is opened.
#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/core/log.h"

namespace engine {

class LogFile final : public LogSink {
public:
    // A new file in `folder` (made if missing), keeping it and the newest keep - 1 others.
    // Null, after a warning line, when the folder cannot be written.
    static std::unique_ptr<LogFile> open(const std::filesystem::path& folder, int keep = 5);
    ~LogFile() override;
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    void write(LogLevel level, std::string_view text) override;
    const std::filesystem::path& path() const { return path_; }

private:
    LogFile(std::FILE* file, std::filesystem::path path) : file_(file), path_(std::move(path)) {}
    std::FILE* file_;
    std::filesystem::path path_;
};

}  // namespace engine
