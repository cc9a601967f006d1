#pragma once
// Lays the world's land chunks ahead of the aircraft and recycles the ones left behind. The
// strip runs along the spawner's forward axis from the world origin (the spawner is expected to
// face world +z), and always holds `numberoftapu` chunks: every later spawn is followed at once
// by the removal of the oldest chunk. Nothing is pooled: copies are made and destroyed.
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

class TapuManager : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    // Template 0 is the opening chunk and is used only once; later chunks draw from 1 .. n-1.
    std::vector<engine::TemplateRef> TapuPrefab;
    float zSpawn = 0.f;        // distance along the forward axis where the next chunk goes
    float tapulenght = 60.f;   // length of one chunk; zSpawn advances by it per spawn
    int numberoftapu = 5;      // chunks laid at start, and the strip length in chunks
    std::vector<engine::Handle<engine::SceneObject>> activetapus;  // live chunks, oldest first
    engine::Handle<engine::SceneObject> playertransform;
    float deletedistance = 0.f;  // how far past the strip's start the player goes before a recycle

protected:
    void onStart() override;
    void onFrame() override;

public:
    void spawnTapu(int tapuindex);
    void DeleteTapu();

private:
    int drawLaterIndex();

    // The chunks are drawn from the course's own stream ("land"), taken at start: the canyon a
    // seed gives is the same however the game is played.
    engine::RandomSource random_;
};

}  // namespace Skyrig
