#pragma once
// One entry of the scrolling list of games: the parts of its template the loader fills.
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace Skyrig {

class AdSpot : public engine::Behaviour {
public:
    engine::Handle<engine::Image> AdImg;    // the game image
    engine::Handle<engine::Button> AdBttn;  // opens the game's link
    engine::Handle<engine::Text> AdText;    // the game name
};

}  // namespace Skyrig
