#pragma once
// Which course a game flies. A plain game flies the launch's course (a new one at each launch,
// the same at each retry within it); once DAILY is pressed in the menu, games fly the day's
// course, one a day for every player (its name and seed from the UTC date), until DAILY is
// pressed again. The course of the game being played is set as its scene is built.
#include <cstdint>
#include <string>

#include "platform/replay/run.h"
#include "platform/core/process_wide.h"

namespace Skyrig {

class Course {
public:
    static inline engine::ProcessWide<bool> dailyChosen{"Skyrig::Course::dailyChosen", false};

    // The course the next game flies, given the launch's seed.
    static engine::RunCourse next(std::uint64_t launchSeed);
    // The course and the aircraft of the game being played (set as its scene is built; a
    // launch's course of seed 0 and no aircraft before any).
    static const engine::RunCourse& current();
    static int currentAircraft();
    static void setCurrent(engine::RunCourse course, int aircraft);
    static bool isDaily(const engine::RunCourse& course);

    // The fingerprint of the course's content (scenes/main.json, every template, the revision
    // of the rules that lay the course out), worked out once.
    static std::uint64_t fingerprint();

private:
    static inline engine::ProcessWide<engine::RunCourse> current_{"Skyrig::Course::current_"};
    static inline engine::ProcessWide<int> currentAircraft_{"Skyrig::Course::currentAircraft_", 0};
    static inline engine::ProcessWide<std::uint64_t> fingerprint_{"Skyrig::Course::fingerprint_", 0};
};

}  // namespace Skyrig
