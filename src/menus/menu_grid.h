#pragma once
// Lays the menu's aircraft cards out in a grid that fits the screen's shape: three columns on
// a landscape screen, two on a portrait one (a phone held upright gets taller cards, not tiny
// ones). Each active child with a rectangle gets one cell, in order, left to right and top to
// bottom; the cells share the grid's own rectangle, with `gap` canvas units between them.
#include "platform/core/behaviour.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class MenuGrid : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    int landscapeColumns = 3;
    int portraitColumns = 2;
    float gap = 16.f;  // canvas units between cells

protected:
    void onStart() override { layout(); }
    void onFrame() override { layout(); }

private:
    void layout();
};

}  // namespace Skyrig
