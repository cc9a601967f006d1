#include "game/land_spawner.h"

#include "game/strip_recycling.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void TapuManager::registerType(engine::TypeRegistry& r) {
    r.type<TapuManager>("TapuManager")
        .field("TapuPrefab", &TapuManager::TapuPrefab)
        .field("zSpawn", &TapuManager::zSpawn)
        .field("tapulenght", &TapuManager::tapulenght, kChunkLength)
        .field("numberoftapu", &TapuManager::numberoftapu, kChunkCount)
        .field("activetapus", &TapuManager::activetapus)
        .field("playertransform", &TapuManager::playertransform)
        .field("deletedistance", &TapuManager::deletedistance);
}

void TapuManager::onStart() {
    random_ = engine::Engine::current().random().stream("land");
    if (TapuPrefab.empty()) {
        engine::logWarning("TapuManager: no chunk templates set; no land is laid");
        return;
    }
    for (int i = 0; i < numberoftapu; ++i) spawnTapu(i == 0 ? 0 : drawLaterIndex());
}

void TapuManager::onFrame() {
    if (!playertransform || TapuPrefab.empty()) return;
    const float z = playertransform->position().z;
    // One chunk per frame at most, so a very fast player is caught up over several frames.
    if (stripLeftBehind(z, deletedistance, zSpawn, tapulenght, numberoftapu)) {
        spawnTapu(drawLaterIndex());
        DeleteTapu();
    }
}

void TapuManager::spawnTapu(int tapuindex) {
    if (tapuindex < 0 || tapuindex >= static_cast<int>(TapuPrefab.size())) {
        engine::logError(engine::concat("TapuManager: no chunk template ", tapuindex, " (", TapuPrefab.size(),
                                        " set); nothing laid"));
        return;
    }
    engine::Vec3 position = object().forward() * zSpawn;  // from the world origin, not the spawner
    int r = random_.range(0, 2);
    // Half the chunks are turned round, so the same few chunks do not read as a repeating pattern.
    engine::Quat rotation = object().rotation() * engine::angleAxis(r == 0 ? 0.f : 180.f, engine::vec::up);
    // A missing template still takes its slot in the list, so the count stays numberoftapu.
    activetapus.emplace_back(engine::instantiate(TapuPrefab[static_cast<std::size_t>(tapuindex)], position, rotation));
    zSpawn += tapulenght;
}

void TapuManager::DeleteTapu() { recycleOldest(activetapus); }

int TapuManager::drawLaterIndex() {
    // With a single template there is nothing else to draw; reuse it rather than index past it.
    int n = static_cast<int>(TapuPrefab.size());
    return n >= 2 ? random_.range(1, n) : 0;
}

}  // namespace Skyrig
