/*
 * Maps a progression status to its lower-case word; a value outside the enum falls through to
 * "start".
 */
#include "platform/services/analytics_service.h"

namespace engine {

const char* progressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start: return "start";
        case ProgressionStatus::Complete: return "complete";
        case ProgressionStatus::Fail: return "fail";
    }
    return "start";
}

}  // namespace engine
