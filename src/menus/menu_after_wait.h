#pragma once
// The opening scene's loader: waittime seconds (game time) after it starts it loads "Menu".
#include "platform/core/behaviour.h"

namespace Skyrig {

class wait : public engine::Behaviour {
public:
    float waittime = 5.f;

protected:
    void onStart() override;

public:
    engine::Routine waait();
};

}  // namespace Skyrig
