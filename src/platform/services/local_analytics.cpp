#include "platform/services/local_analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace engine {

namespace {
// Keys stay in the order they are added, so a line reads in the order the fields were given.
using Json = nlohmann::ordered_json;

// UTC with milliseconds: "2024-05-01T09:30:12.345Z".
std::string timestampNow() {
    const auto now = std::chrono::system_clock::now();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(ms));
    return text;
}

Json eventLine(const char* kind) {
    Json line;
    line["time"] = timestampNow();
    line["kind"] = kind;
    return line;
}

std::string textOf(const Json& line) {
    // Texts that are not valid UTF-8 are written with replacement characters rather than lost.
    return line.dump(-1, ' ', false, Json::error_handler_t::replace) + '\n';
}

// Whether the file's last byte is a line end (true for an empty file). A line cut short by an
// earlier run (a full disk, a power cut) must not swallow the next one.
bool endsWithNewline(int fd) {
    struct stat st {};
    if (fstat(fd, &st) != 0 || st.st_size == 0) return true;
    char last = '\n';
    return pread(fd, &last, 1, st.st_size - 1) != 1 || last == '\n';
}
}  // namespace

LocalAnalytics::LocalAnalytics(const std::filesystem::path& dataFolder) : file_(dataFolder / kFileName) {}

LocalAnalytics::~LocalAnalytics() {
    if (fd_ >= 0) ::close(fd_);
}

void LocalAnalytics::setEnabledEventSubmission(bool enabled) { submissionEnabled_ = enabled; }

void LocalAnalytics::initialize() { log(concat("analytics: events are kept in ", file_.string())); }

void LocalAnalytics::addProgressionEvent(ProgressionStatus status, std::string_view level) {
    Json line = eventLine("progression");
    line["status"] = progressionStatusName(status);
    line["level"] = std::string(level);
    append(textOf(line));
}

void LocalAnalytics::addDesignEvent(std::string_view eventId, float value, const AnalyticsFields& fields) {
    Json line = eventLine("design");
    line["event"] = std::string(eventId);
    line["value"] = value;
    Json custom = Json::object();
    // A named pair rather than a structured binding: clang 14 cannot capture a binding.
    for (const auto& field : fields) {
        const auto& key = field.first;
        std::visit([&custom, &key](const auto& x) { custom[key] = x; }, field.second);
    }
    line["fields"] = std::move(custom);
    append(textOf(line));
}

bool LocalAnalytics::openFile() {
    // Read as well as write: the last byte of an earlier run is looked at before the first line.
    fd_ = ::open(file_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        fail("cannot open", errno);
        return false;
    }
    if (!endsWithNewline(fd_) && ::write(fd_, "\n", 1) != 1) {
        fail("cannot write", errno);
        return false;
    }
    return true;
}

void LocalAnalytics::append(std::string line) {
    if (!submissionEnabled_ || failed_) {
        ++dropped_;
        return;
    }
    if (fd_ < 0 && !openFile()) {
        ++dropped_;
        return;
    }
    // One write per line: O_APPEND puts it whole at the end. A short write (a full disk) ends
    // the file's use for this run, so at most that one line is cut short.
    std::size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(fd_, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            fail("cannot write", n < 0 ? errno : ENOSPC);
            ++dropped_;
            return;
        }
        done += static_cast<std::size_t>(n);
    }
    ++written_;
}

void LocalAnalytics::fail(const std::string& what, int error) {
    failed_ = true;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    logError(concat("analytics: ", what, " ", file_.string(), ": ", std::strerror(error),
                    "; events of this run are not kept"));
}

}  // namespace engine
