#pragma once
// The analytics service the game reports to: progression events (a level started, completed or
// failed) and design events (a named event with a value and custom fields). The game reads no
// result from any of it, so a failing or absent service never changes play.
//
// Services are EngineObjects so that whoever keeps one (the Services accessor, a behaviour's
// static) holds a weak handle that reads as empty once the backend is gone.
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/handle.h"

namespace engine {

enum class ProgressionStatus { Start, Complete, Fail };

// "start", "complete", "fail".
const char* progressionStatusName(ProgressionStatus status);

// A custom field's value: a 32-bit integer, a number, a flag or a text.
using AnalyticsValue = std::variant<int, double, bool, std::string>;
// Custom fields of a design event, in the order the caller added them.
using AnalyticsFields = std::vector<std::pair<std::string, AnalyticsValue>>;

class AnalyticsService : public EngineObject {
public:
    ~AnalyticsService() override = default;

    // While off, events are dropped. On until switched off.
    virtual void setEnabledEventSubmission(bool enabled) = 0;
    // Reads the service's own configuration; events sent before it are not refused.
    virtual void initialize() = 0;
    virtual void addProgressionEvent(ProgressionStatus status, std::string_view level) = 0;
    virtual void addDesignEvent(std::string_view eventId, float value, const AnalyticsFields& fields) = 0;

protected:
    AnalyticsService() = default;
};

}  // namespace engine
