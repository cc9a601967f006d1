#pragma once
// A behaviour the scenes still attach to objects; its start and frame steps do nothing.
#include "platform/core/behaviour.h"

namespace Skyrig {

class Scorre : public engine::Behaviour {
protected:
    void onStart() override;
    void onFrame() override;
};

}  // namespace Skyrig
