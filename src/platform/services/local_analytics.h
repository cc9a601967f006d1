#pragma once
// The analytics backend that needs no network: every event becomes one JSON object on its own
// line, appended to "analytics.jsonl" in the data folder, e.g.
//
//   {"time":"2024-05-01T09:30:12.345Z","kind":"progression","status":"start","level":"Mylevel"}
//   {"time":"...","kind":"design","event":"PlayBtnClicked","value":1.0,"fields":{"score":99,"GameOver":true}}
//
// Each line goes to the file in one write as soon as the event is sent, so a killed process
// loses none that were sent. A file that cannot be opened or written costs one error line; the
// events after it are counted and dropped, and the game goes on.
//
// Frame-loop thread only.
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/services/analytics_service.h"

namespace engine {

class LocalAnalytics final : public AnalyticsService {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    // The file is `dataFolder`/analytics.jsonl, opened with the first event.
    explicit LocalAnalytics(const std::filesystem::path& dataFolder);
    ~LocalAnalytics() override;
    LocalAnalytics(const LocalAnalytics&) = delete;
    LocalAnalytics& operator=(const LocalAnalytics&) = delete;

    void setEnabledEventSubmission(bool enabled) override;
    void initialize() override;
    void addProgressionEvent(ProgressionStatus status, std::string_view level) override;
    void addDesignEvent(std::string_view eventId, float value, const AnalyticsFields& fields) override;

    const std::filesystem::path& file() const { return file_; }
    std::uint64_t writtenCount() const { return written_; }
    // Events not written: sent while submission was off, or after the file failed.
    std::uint64_t droppedCount() const { return dropped_; }

private:
    void append(std::string line);
    bool openFile();
    void fail(const std::string& what, int error);

    std::filesystem::path file_;
    int fd_ = -1;
    bool failed_ = false;
    bool submissionEnabled_ = true;
    std::uint64_t written_ = 0;
    std::uint64_t dropped_ = 0;
};

}  // namespace engine
