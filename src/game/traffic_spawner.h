#pragma once
// Places traffic (other aircraft, balloons...) at random points of a window across the flight
// path, one per strip slot along world z, turned to face the oncoming player. The strip keeps
// `numberoftapu` copies: every later spawn is followed at once by the removal of the oldest.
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

class TrafficManager : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    std::vector<engine::TemplateRef> TapuPrefab;  // traffic templates, any may be drawn
    float zSpawn = 0.f;        // world z of the next copy
    float tapulenght = 60.f;   // spacing of copies along z
    int numberoftapu = 5;      // copies placed at start, and the strip length in slots
    std::vector<engine::Handle<engine::SceneObject>> activetapus;  // live copies, oldest first
    engine::Handle<engine::SceneObject> playertransform;
    float deletedistance = 0.f;  // how far past the strip's start the player goes before a recycle
    engine::Handle<engine::SceneObject> Trafficmanage;  // kept for the scene; nothing reads it

protected:
    void onStart() override;
    void onFrame() override;

public:
    void spawnTapu(int tapuindex);
    void DeleteTapu();

private:
    // The window copies are placed in: x in -30 .. 39, height in 100 .. 169 (whole units).
    static constexpr int kMinX = -30, kEndX = 40;
    static constexpr int kMinY = 100, kEndY = 170;
    int drawIndex();

    // Drawn from the course's own stream ("traffic"), taken at start: the same for a seed however
    // the game is played.
    engine::RandomSource random_;
};

}  // namespace Skyrig
