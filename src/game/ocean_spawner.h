#pragma once
// Lays ocean tiles ahead of the aircraft and recycles the ones left behind, like TapuManager
// but with every template drawn (the first tile included) and a fixed lead of 1750 units: the
// sea reaches far past the land so the horizon never shows an edge.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/scene_io/template_ref.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class Oceanmanager : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    std::vector<engine::TemplateRef> TapuPrefab;  // ocean tile templates, any may be drawn
    float zSpawn = 0.f;        // distance along the forward axis where the next tile goes
    float tapulenght = 60.f;   // length of one tile
    int numberoftapu = 5;      // tiles laid at start, and the strip length in tiles
    std::vector<engine::Handle<engine::SceneObject>> activetapus;  // live tiles, oldest first
    engine::Handle<engine::SceneObject> playertransform;

protected:
    void onStart() override;
    void onFrame() override;

public:
    void spawnTapu(int tapuindex);
    void DeleteTapu();

private:
    // How far past the strip's start the player goes before a tile is recycled.
    static constexpr float kLead = 1750.f;
    int drawIndex();

    // Drawn from the course's own stream ("ocean"), taken at start: the same for a seed however
    // the game is played.
    engine::RandomSource random_;
};

}  // namespace Skyrig
