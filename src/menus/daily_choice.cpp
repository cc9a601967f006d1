/*
 * Flips the process-wide Course::dailyChosen and mirrors it in two marks and a hint line. The flag
 * lives outside this object, so onStart() shows whatever was chosen before the scene was loaded.
 */
#include "menus/daily_choice.h"

#include "platform/scene_io/type_registry.h"
#include "runs/course.h"
#include "runs/daily_date.h"

namespace Skyrig {

void DailyChoice::registerType(engine::TypeRegistry& r) {
    r.type<DailyChoice>("DailyChoice")
        .field("DailyON", &DailyChoice::DailyON)
        .field("Dailyoff", &DailyChoice::Dailyoff)
        .field("hint", &DailyChoice::hint)
        .field("dailyHint", &DailyChoice::dailyHint)
        .operation("Daily", &DailyChoice::Daily);
}

void DailyChoice::onStart() {
    // Must come before showChoice(), which overwrites the hint: with the daily course already
    // chosen, the scene's own wording would otherwise be lost and could not be put back.
    if (hint) launchHint_ = hint->text;
    showChoice();
}

void DailyChoice::Daily() {
    Course::dailyChosen = !Course::dailyChosen;
    showChoice();
}

void DailyChoice::showChoice() {
    const bool daily = Course::dailyChosen;
    if (DailyON) DailyON->setActive(daily);
    if (Dailyoff) Dailyoff->setActive(!daily);
    // The day is read when the hint is written, so it stays as shown until the next press or
    // start.
    if (hint) hint->text = daily ? dailyHint + " " + DailyDate::today().text() : launchHint_;
}

}  // namespace Skyrig
