// The notice of a flight off the course: hidden in the canyon, shown over the rim or beyond the
// land to either side, hidden again once the aircraft is back.
#include "game/off_course_notice.h"

#include <gtest/gtest.h>

#include "support/test_world.h"

namespace {

using engine::Vec3;

TEST(OffCourseTest, ShowsTheNoticeWhileTheAircraftIsOverTheRimOrBeyondTheLand) {
    testing_support::TestWorld w;
    ASSERT_FALSE(w.loadText(R"({ "objects": [
        { "name": "Plane", "position": [0, 130, 0] },
        { "name": "Notice", "active": true },
        { "name": "Watch", "components": [ { "type": "OffCourse", "aircraft": "Plane", "notice": "Notice",
            "rimHeight": 575, "landHalfWidth": 300 } ] } ] })")
                     .empty());
    engine::SceneObject* plane = w.engine().find("Plane");
    engine::SceneObject* notice = w.engine().find("Notice");
    auto* watch = w.engine().find("Watch")->getComponent<Skyrig::OffCourse>();
    w.frame();
    EXPECT_FALSE(notice->activeSelf());  // hidden from the start, whatever the scene says

    // In order: each position flown to, and whether the notice shows there.
    const struct {
        Vec3 at;
        bool out;
    } path[] = {
        {{0, 130, 500}, false},    // in the canyon
        {{60, 560, 900}, false},   // high, still under the rim
        {{60, 590, 1200}, true},   // over the rim
        {{-310, 590, 1300}, true}, // over the rim and beyond the land
        {{-310, 300, 1400}, true}, // beyond the land, below the rim's height
        {{-290, 300, 1500}, false},  // back over the land, under the rim
        {{0, 600, 1600}, true},
        {{0, 140, 1700}, false},   // back down in the canyon
    };
    for (const auto& p : path) {
        SCOPED_TRACE(testing::Message() << p.at.x << ", " << p.at.y);
        plane->setPosition(p.at);
        w.frame();
        EXPECT_EQ(notice->activeSelf(), p.out);
        EXPECT_EQ(watch->out(), p.out);
    }
}

}  // namespace
