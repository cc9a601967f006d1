#pragma once
// Silences the game with the M key (or buttons) by setting the mute flag of every audio
// source on an active object, the surviving sound library's included. Only the sources
// there at that moment change: sources made later, or on objects switched on later, keep
// their own flag.
#include "platform/core/behaviour.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class MuteManager : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    bool muted = false;  // the last mute state applied

protected:
    void onFrame() override;

public:
    void ToggleAudio();
    void SetAudioMute(bool mute);

    // Buttons. The names are the scenes' own: EnableAudio mutes, DisableAudio unmutes.
    void EnableAudio();
    void DisableAudio();
};

}  // namespace Skyrig
