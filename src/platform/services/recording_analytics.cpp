/*
 * Stores each analytics call as an AnalyticsCall in calls_, which the queries then filter by kind.
 * Only the members that belong to the kind are set; the rest keep their defaults, so a test should
 * read kind first.
 */
#include "platform/services/recording_analytics.h"

#include <algorithm>

namespace engine {

void RecordingAnalytics::setEnabledEventSubmission(bool enabled) {
    AnalyticsCall call;
    call.kind = AnalyticsCall::Kind::SetEnabledEventSubmission;
    call.enabled = enabled;
    calls_.push_back(std::move(call));
}

void RecordingAnalytics::initialize() {
    AnalyticsCall call;
    call.kind = AnalyticsCall::Kind::Initialize;
    calls_.push_back(std::move(call));
}

void RecordingAnalytics::addProgressionEvent(ProgressionStatus status, std::string_view level) {
    AnalyticsCall call;
    call.kind = AnalyticsCall::Kind::Progression;
    call.status = status;
    // Copied into a string, since the caller's text may be gone by the time a test looks.
    call.name = std::string(level);
    calls_.push_back(std::move(call));
}

void RecordingAnalytics::addDesignEvent(std::string_view eventId, float value, const AnalyticsFields& fields) {
    AnalyticsCall call;
    call.kind = AnalyticsCall::Kind::Design;
    call.name = std::string(eventId);
    call.value = value;
    call.fields = fields;
    calls_.push_back(std::move(call));
}

// Gives copies in call order, which stay valid after clear() or further events, unlike the
// reference from calls().
std::vector<AnalyticsCall> RecordingAnalytics::callsOf(AnalyticsCall::Kind kind) const {
    std::vector<AnalyticsCall> out;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(out),
                 [kind](const AnalyticsCall& c) { return c.kind == kind; });
    return out;
}

std::size_t RecordingAnalytics::count(AnalyticsCall::Kind kind) const {
    return static_cast<std::size_t>(
        std::count_if(calls_.begin(), calls_.end(), [kind](const AnalyticsCall& c) { return c.kind == kind; }));
}

}  // namespace engine
