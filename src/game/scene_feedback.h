#pragma once
// The steps both flight controllers (Point in the game, PointIntro in the tutorial) take to
// show what happened: a number on a label, a particle effect, an object's own animation. Each
// does nothing where the scene left the handle empty or the object has no animation.
#include <string>

#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/effects/animation.h"
#include "platform/effects/particle_effect.h"
#include "platform/ui/text.h"

namespace Skyrig {

inline void showNumber(const engine::Handle<engine::Text>& label, int value) {
    if (label) label->text = std::to_string(value);
}

inline void play(const engine::Handle<engine::ParticleEffect>& effect) {
    if (effect) effect->play();
}

inline void playAnimationOf(engine::SceneObject& o) {
    if (auto* a = o.getComponent<engine::Animation>()) a->play();
}

}  // namespace Skyrig
