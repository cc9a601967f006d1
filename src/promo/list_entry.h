#pragma once
// One entry of the scrolling list of games: the parts of its template the loader fills.
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class AdSpot : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    engine::Handle<engine::Image> AdImg;    // the game image
    engine::Handle<engine::Button> AdBttn;  // opens the game's link
    engine::Handle<engine::Text> AdText;    // the game name
};

}  // namespace Skyrig
