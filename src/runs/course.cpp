#include "runs/course.h"

#include "platform/replay/content_fingerprint.h"
#include "runs/daily_date.h"

namespace Skyrig {

namespace {
// Goes up whenever the code that lays out the course changes what a seed gives (the files are
// fingerprinted as they are), so that runs and ghosts of the old course are known as another's.
constexpr std::uint64_t kCourseRulesRevision = 1;
constexpr const char* kDailyPrefix = "daily ";
}  // namespace

engine::RunCourse Course::next(std::uint64_t launchSeed) {
    if (!dailyChosen) return {"", launchSeed};
    const DailyDate today = DailyDate::today();
    return {today.courseName(), today.seed()};
}

const engine::RunCourse& Course::current() { return current_; }

int Course::currentAircraft() { return currentAircraft_; }

void Course::setCurrent(engine::RunCourse course, int aircraft) {
    current_ = std::move(course);
    currentAircraft_ = aircraft;
}

bool Course::isDaily(const engine::RunCourse& course) { return course.name.rfind(kDailyPrefix, 0) == 0; }

std::uint64_t Course::fingerprint() {
    if (fingerprint_ == 0) {
        engine::ContentFingerprint f;
        f.add(kCourseRulesRevision);
        f.addAsset("scenes/main.json");
        f.addAssetFolder("templates", ".json");
        fingerprint_ = f.value();
    }
    return fingerprint_;
}

}  // namespace Skyrig
