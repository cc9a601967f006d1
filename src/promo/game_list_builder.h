#pragma once
// Builds the entries of the scrolling list of games from a template, when the loader asks.
// Its own object is the list panel. Entries are never removed.
#include <functional>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/scene_io/template_ref.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class AdScroller : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    engine::TemplateRef ItemPrefab;  // one list entry; carries an AdSpot
    std::vector<engine::Handle<engine::SceneObject>> ItemList;
    engine::Handle<engine::SceneObject> PageRootT;  // parent of new entries

    // nItems copies of ItemPrefab under PageRootT at its origin, scale 1, then callBack.
    void CreateAdSpot(int nItems, std::function<void()> callBack);
};

}  // namespace Skyrig
