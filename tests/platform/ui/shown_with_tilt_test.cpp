// The tilt-steering setting is offered only where there is a tilt sensor: its objects are hidden
// while the input reports none, shown from the frame one is reported (a browser's first motion
// reading comes late), and never shown on a device without one.
#include "platform/ui/shown_with_tilt.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "ui_test_world.h"

namespace shown_with_tilt_test {

using engine::RawInput;

RawInput withSensor(bool present) {
    RawInput in;
    in.hasAccelerometer = present;
    return in;
}

TEST(ShownWithTiltTest, TheObjectsShowOnlyWhileASensorIsReported) {
    ui_test::UiRig rig;
    auto roots = rig.world.loadText(R"({"objects": [
      {"name": "Panel", "components": [{"type": "ShownWithTilt", "objects": ["TiltRow", "TiltButton"]}]},
      {"name": "TiltRow"}, {"name": "TiltButton", "active": false}, {"name": "SoundRow"}]})");
    ASSERT_EQ(roots.size(), 4u);
    auto shown = [&](const char* name) {
        for (auto& o : rig.world.engine().allObjects())
            if (o->name() == name) return o->activeSelf();
        return false;
    };
    rig.play({withSensor(false), withSensor(false)});
    EXPECT_FALSE(shown("TiltRow"));
    EXPECT_FALSE(shown("TiltButton"));
    EXPECT_TRUE(shown("SoundRow")) << "an object it does not list was touched";
    rig.play({withSensor(true)});
    EXPECT_TRUE(shown("TiltRow"));
    EXPECT_TRUE(shown("TiltButton"));
}

}  // namespace shown_with_tilt_test
