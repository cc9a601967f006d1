/*
 * Turns the course's name into a day number and runs the daily game's display and posting from it.
 * At start the day decides whether the component stays enabled and whether the saved best still
 * counts. Each frame then raises that best from the score, and the game's end sends it out once,
 * using the same day number for the board's name.
 */
#include "runs/daily_board.h"

#include <cstdio>
#include <functional>

#include "game/game_controller.h"
#include "game/game_record.h"
#include "platform/core/engine.h"
#include "platform/services/deployment.h"
#include "platform/scene_io/type_registry.h"
#include "platform/services/services.h"
#include "progress/progress_keys.h"
#include "runs/course.h"

namespace Skyrig {

void DailyBoard::registerType(engine::TypeRegistry& r) {
    r.type<DailyBoard>("DailyBoard").field("badge", &DailyBoard::badge).field("label", &DailyBoard::label);
}

std::string DailyBoard::leaderboardOf(int date) {
    const std::string prefix = engine::Deployment::get("gameServices.daily.leaderboardPrefix");
    if (prefix.empty()) return "";
    // The day number is split by division: 20250601 gives 2025, then 202506 % 100 = 6, then 1, so
    // the suffix is "2025-06-01".
    char day[16];
    std::snprintf(day, sizeof day, "%04d-%02d-%02d", date / 10000, date / 100 % 100, date % 100);
    return prefix + day;
}

void DailyBoard::onStart() {
    const engine::RunCourse& course = Course::current();
    int year = 0, month = 0, day = 0;
    // All three numbers must parse; otherwise date_ stays 0, which hides the badge and disables
    // the component.
    if (Course::isDaily(course) && std::sscanf(course.name.c_str(), "daily %d-%d-%d", &year, &month, &day) == 3)
        date_ = year * 10000 + month * 100 + day;
    if (badge) badge->setActive(date_ != 0);
    if (date_ == 0) return setEnabled(false);
    point_ = object().getComponent<Point>();
    // A best kept for another day is no best of this one.
    best_ = read(DailyCourseDay) == date_ ? read(DailyCourseBest) : 0;
    show();
}

void DailyBoard::onFrame() {
    if (!point_) return;
    // Raising the best before the end-of-game test lets a score made on the last frame be in what
    // is posted.
    if (point_->displayScore > best_) {
        best_ = point_->displayScore;
        writeTogether({{DailyCourseDay, date_}, {DailyCourseBest, best_}});
        show();
    }
    const GameRecord* record = object().getComponent<GameRecord>();
    // Without a GameRecord, the visible retry menu marks the end.
    const bool over = record ? record->over() : point_->Retrymenu && point_->Retrymenu->activeSelf();
    if (over && !posted_ && best_ > 0) {
        posted_ = true;
        if (const std::string board = leaderboardOf(date_); !board.empty())
            engine::Services::gameServices().reportScore(best_, board, [](bool) {});
    }
}

void DailyBoard::show() {
    if (!label) return;
    char text[64];
    std::snprintf(text, sizeof text, "DAILY %04d-%02d-%02d  BEST %d", date_ / 10000, date_ / 100 % 100, date_ % 100, best_);
    label->text = text;
}

}  // namespace Skyrig
