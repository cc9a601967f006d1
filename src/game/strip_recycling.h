#pragma once
// What the land, ocean and traffic managers share: each keeps a strip of copies laid one after
// another along z ahead of the aircraft, and lays one more and recycles the oldest once the
// aircraft has gone far enough along it.
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

// The sizes a scene may give a strip. It holds this many chunks at once, each a template copy
// with its meshes and colliders: a few dozen is already far more than the camera's fog shows.
inline constexpr engine::FieldRange kChunkCount{1, 64};
inline constexpr engine::FieldRange kChunkLength{1, 100000};  // metres

// Whether the aircraft at `playerZ` is more than `lead` past the start of a strip of `count`
// copies `spacing` apart whose next copy goes at `nextZ`. Strictly past: standing exactly on
// the threshold lays nothing.
inline bool stripLeftBehind(float playerZ, float lead, float nextZ, float spacing, int count) {
    return playerZ - lead > nextZ - spacing * static_cast<float>(count);
}

// Destroys the oldest copy (unless it is gone already) and takes it off the list.
void recycleOldest(std::vector<engine::Handle<engine::SceneObject>>& copies);

}  // namespace Skyrig
