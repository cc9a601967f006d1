#pragma once
// The ears of the scenes: a component, usually on the camera. While no listener is enabled
// nothing is heard (sources run on). The listener pause and the master volume are global,
// as in any engine: they hold for every source, in every scene, for the whole process.
#include "platform/core/component.h"

namespace engine {

class AudioListener final : public Component {
public:
    // Pauses every source where it is / lets them all go on. Sources started during the pause
    // wait for its end.
    static void setPause(bool paused);
    static bool paused();
    // The master volume: 0 silent .. 1 full; values outside are clamped.
    static void setVolume(float volume);
    static float volume();
    // Listeners enabled on active objects.
    static int enabledCount();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    // Passes the state on to the device at once, not only at the end of the frame.
    static void tellSystem();
};

}  // namespace engine
