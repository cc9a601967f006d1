/*
 * Keeps a strip of traffic copies along the player's path. onStart lays the first ones, and
 * onFrame swaps the oldest for a new one once a slot is left behind. Both go through spawnTapu,
 * which places a copy at zSpawn and moves zSpawn one slot on.
 */
#include "game/traffic_spawner.h"

#include "game/strip_recycling.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void TrafficManager::registerType(engine::TypeRegistry& r) {
    r.type<TrafficManager>("TrafficManager")
        .field("TapuPrefab", &TrafficManager::TapuPrefab)
        .field("zSpawn", &TrafficManager::zSpawn)
        .field("tapulenght", &TrafficManager::tapulenght, kChunkLength)
        .field("numberoftapu", &TrafficManager::numberoftapu, kChunkCount)
        .field("activetapus", &TrafficManager::activetapus)
        .field("playertransform", &TrafficManager::playertransform)
        .field("deletedistance", &TrafficManager::deletedistance)
        .field("Trafficmanage", &TrafficManager::Trafficmanage);
}

void TrafficManager::onStart() {
    random_ = engine::Engine::current().random().stream("traffic");
    if (TapuPrefab.empty()) {
        engine::logWarning("TrafficManager: no traffic templates set; no traffic is placed");
        return;
    }
    // The first copy is template 0 and draws no index, so the stream's first two draws are its x
    // and y. With zSpawn 0, a spacing of 60 and 5 copies, they stand at 0, 60, 120, 180 and 240,
    // and zSpawn ends at 300.
    for (int i = 0; i < numberoftapu; ++i) spawnTapu(i == 0 ? 0 : drawIndex());
}

void TrafficManager::onFrame() {
    if (!playertransform || TapuPrefab.empty()) return;
    const float z = playertransform->position().z;
    if (stripLeftBehind(z, deletedistance, zSpawn, tapulenght, numberoftapu)) {
        // Spawning first means the list holds at least one copy when DeleteTapu runs.
        spawnTapu(drawIndex());
        DeleteTapu();
    }
}

void TrafficManager::spawnTapu(int tapuindex) {
    if (tapuindex < 0 || tapuindex >= static_cast<int>(TapuPrefab.size())) {
        engine::logError(engine::concat("TrafficManager: no traffic template ", tapuindex, " (", TapuPrefab.size(),
                                        " set); nothing placed"));
        return;
    }
    // x is drawn before y: a seeded run repeats only if the draws keep this order.
    int x = random_.range(kMinX, kEndX);
    int y = random_.range(kMinY, kEndY);
    engine::Vec3 position{static_cast<float>(x), static_cast<float>(y), zSpawn};
    engine::Quat rotation = object().rotation() * engine::angleAxis(180.f, engine::vec::up);
    activetapus.emplace_back(engine::instantiate(TapuPrefab[static_cast<std::size_t>(tapuindex)], position, rotation));
    zSpawn += tapulenght;
}

void TrafficManager::DeleteTapu() { recycleOldest(activetapus); }

// The end of the range is exclusive: three templates give 0, 1 or 2. Both callers first make sure
// the list is not empty.
int TrafficManager::drawIndex() { return random_.range(0, static_cast<int>(TapuPrefab.size())); }

}  // namespace Skyrig
