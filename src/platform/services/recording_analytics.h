#pragma once
// An analytics backend for tests: remembers every call with its arguments, in order, and sends
// nothing anywhere. Unlike a real service it keeps events sent while submission is off, so a
// test sees exactly what the game asked for.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/services/analytics_service.h"

namespace engine {

struct AnalyticsCall {
    enum class Kind { SetEnabledEventSubmission, Initialize, Progression, Design };
    Kind kind = Kind::Initialize;
    bool enabled = false;                                   // SetEnabledEventSubmission
    ProgressionStatus status = ProgressionStatus::Start;    // Progression
    std::string name;                                       // Progression: the level; Design: the event
    float value = 0.f;                                      // Design
    AnalyticsFields fields;                                 // Design
};

class RecordingAnalytics final : public AnalyticsService {
public:
    void setEnabledEventSubmission(bool enabled) override;
    void initialize() override;
    void addProgressionEvent(ProgressionStatus status, std::string_view level) override;
    void addDesignEvent(std::string_view eventId, float value, const AnalyticsFields& fields) override;

    const std::vector<AnalyticsCall>& calls() const { return calls_; }
    std::vector<AnalyticsCall> callsOf(AnalyticsCall::Kind kind) const;
    std::size_t count(AnalyticsCall::Kind kind) const;
    void clear() { calls_.clear(); }

private:
    std::vector<AnalyticsCall> calls_;
};

}  // namespace engine
