#pragma once
// A small world for the spawner tests: a "Player" object at a chosen z and a "Spawner" object
// carrying one spawner over the three test chunk templates (assets/templates/test_chunk*.json,
// whose copies are named "Chunk0".."Chunk2" and tagged "TestChunk").
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "support/test_world.h"

namespace spawner_test {

// `fields` are extra JSON members of the spawner component, e.g. "\"deletedistance\": 50".
inline std::string sceneWith(const std::string& type, float playerZ, const std::string& fields,
                             const std::string& templates = R"(["test_chunk0", "test_chunk1", "test_chunk2"])") {
    std::string extra = fields.empty() ? "" : ", " + fields;
    return R"({ "objects": [
        { "name": "Player", "position": [0, 0, )" + std::to_string(playerZ) + R"(] },
        { "name": "Spawner", "components": [ { "type": ")" + type + R"(", "TapuPrefab": )" + templates +
           R"(, "playertransform": "Player")" + extra + R"( } ] } ] })";
}

// Live chunk copies (not waiting to be destroyed), in creation order.
inline std::vector<engine::SceneObject*> liveChunks(engine::Engine& e) {
    std::vector<engine::SceneObject*> out;
    for (auto& o : e.allObjects())
        if (o->isAlive() && !o->isDestroyRequested() && o->compareTag("TestChunk")) out.push_back(o.get());
    return out;
}

template <typename Spawner>
Spawner& spawnerIn(testing_support::TestWorld& w) {
    engine::SceneObject* o = w.engine().find("Spawner");
    EXPECT_NE(o, nullptr);
    return *o->getComponent<Spawner>();
}

}  // namespace spawner_test
