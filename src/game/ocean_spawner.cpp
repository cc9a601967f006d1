/*
 * Lays a strip of sea tiles at start, then shifts it along with the player, one tile at a time.
 * zSpawn links the two stages: spawnTapu moves it on by a tile length, and onFrame works out the
 * strip's start from it.
 */
#include "game/ocean_spawner.h"

#include "game/strip_recycling.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void Oceanmanager::registerType(engine::TypeRegistry& r) {
    r.type<Oceanmanager>("Oceanmanager")
        .field("TapuPrefab", &Oceanmanager::TapuPrefab)
        .field("zSpawn", &Oceanmanager::zSpawn)
        .field("tapulenght", &Oceanmanager::tapulenght, kChunkLength)
        .field("numberoftapu", &Oceanmanager::numberoftapu, kChunkCount)
        .field("activetapus", &Oceanmanager::activetapus)
        .field("playertransform", &Oceanmanager::playertransform);
}

void Oceanmanager::onStart() {
    random_ = engine::Engine::current().random().stream("ocean");
    if (TapuPrefab.empty()) {
        engine::logWarning("Oceanmanager: no ocean templates set; no sea is laid");
        return;
    }
    // The first tile is always template 0 and uses up no random draw.
    for (int i = 0; i < numberoftapu; ++i) spawnTapu(i == 0 ? 0 : drawIndex());
}

void Oceanmanager::onFrame() {
    if (!playertransform || TapuPrefab.empty()) return;
    const float z = playertransform->position().z;
    // At most one tile a frame. With five tiles of 60 laid from 0, zSpawn is 300: the first swap
    // comes past z = 1750, the next past 1810.
    if (stripLeftBehind(z, kLead, zSpawn, tapulenght, numberoftapu)) {
        spawnTapu(drawIndex());
        DeleteTapu();
    }
}

void Oceanmanager::spawnTapu(int tapuindex) {
    // Returns before zSpawn moves, so a bad index leaves no gap in the strip.
    if (tapuindex < 0 || tapuindex >= static_cast<int>(TapuPrefab.size())) {
        engine::logError(engine::concat("Oceanmanager: no ocean template ", tapuindex, " (", TapuPrefab.size(),
                                        " set); nothing laid"));
        return;
    }
    engine::Vec3 position = object().forward() * zSpawn;  // from the world origin, not the spawner
    // Added at the back, because recycleOldest takes the front as the oldest.
    activetapus.emplace_back(
        engine::instantiate(TapuPrefab[static_cast<std::size_t>(tapuindex)], position, object().rotation()));
    zSpawn += tapulenght;
}

void Oceanmanager::DeleteTapu() { recycleOldest(activetapus); }

int Oceanmanager::drawIndex() { return random_.range(0, static_cast<int>(TapuPrefab.size())); }

}  // namespace Skyrig
