/*
 * A run's file is named by its UTC start time, so sorting the paths as text puts the oldest first
 * and pruning needs no file dates. open takes a free name and creates the file before it removes
 * old ones, so a folder that cannot be written loses no logs. The LogFile then owns the handle
 * until its destructor closes it.
 */
#include "platform/core/log_file.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <system_error>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {
constexpr const char* kPrefix = "skyrig-";
constexpr const char* kSuffix = ".log";

// Names sort in the order the runs started: skyrig-YYYYMMDD-HHMMSS-micro.log.
std::string fileName(int tie) {
    // The tie shifts the time itself, so a carry reaches the seconds too: 999999 micros plus 1
    // becomes 000000 of the next second.
    const auto now = std::chrono::system_clock::now() + std::chrono::microseconds(tie);
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm parts{};
    gmtime_r(&t, &parts);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000;
    char name[64];
    std::snprintf(name, sizeof name, "%s%s-%06lld%s", kPrefix, stamp, static_cast<long long>(micros), kSuffix);
    return name;
}

bool isRunLog(const fs::path& p) {
    const std::string n = p.filename().string();
    return n.rfind(kPrefix, 0) == 0 && n.size() > 4 && n.compare(n.size() - 4, 4, kSuffix) == 0;
}
}  // namespace

std::unique_ptr<LogFile> LogFile::open(const fs::path& folder, int keep) {
    std::error_code ec;
    // A failure here is left for fopen to show.
    fs::create_directories(folder, ec);
    // Two runs opened within the same microsecond still get a file each.
    fs::path path = folder / fileName(0);
    for (int tie = 1; fs::exists(path, ec) && tie < 1000; ++tie) path = folder / fileName(tie);
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        logWarning(concat("no log file in ", folder.string(), ": it cannot be written"));
        return nullptr;
    }
    // The oldest runs' files go, so that this one and keep - 1 others remain.
    std::vector<fs::path> runs;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.is_regular_file(ec) && isRunLog(e.path())) runs.push_back(e.path());
    std::sort(runs.begin(), runs.end());
    const std::size_t kept = static_cast<std::size_t>(std::max(1, keep));
    // With 7 runs and 5 kept, indexes 0 and 1 go; adding to i avoids an unsigned wrap when there
    // are fewer runs than kept. The new file is skipped because it sorts early if the clock was
    // set back.
    for (std::size_t i = 0; i + kept < runs.size(); ++i)
        if (runs[i] != path) fs::remove(runs[i], ec);
    return std::unique_ptr<LogFile>(new LogFile(f, path));
}

LogFile::~LogFile() { std::fclose(file_); }

void LogFile::write(LogLevel level, std::string_view text) {
    // The length is passed because a string_view need not end in a NUL.
    std::fprintf(file_, "[%s] %.*s\n", logLevelName(level), static_cast<int>(text.size()), text.data());
    std::fflush(file_);
}

}  // namespace engine
