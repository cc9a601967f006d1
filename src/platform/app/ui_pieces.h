#pragma once
// Pieces of the screens the app builds in code rather than from a scene file (the local ad
// network's ad and banners, the local game services' boards): a canvas kept across scene
// loads, rectangles placed on their parent, a coloured fill and a label. Each returns what it
// made, so a caller may set what a piece does not.
#include <string>

#include "platform/core/math.h"
#include "platform/core/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace engine::ui_pieces {

// A root canvas that outlives scene loads; higher sorting orders draw on top and take presses first.
SceneObject& overlayCanvas(const char* name, int sortingOrder, Canvas::ScaleMode scaleMode);

// A child of `parent` of a fixed size, its pivot set at `position` from the anchor point.
SceneObject& placed(SceneObject& parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size);

// A child of `parent` that spans the part of it between the anchors (all of it by default).
SceneObject& stretched(SceneObject& parent, const char* name, Vec2 anchorMin = {0, 0}, Vec2 anchorMax = {1, 1});

// `o` filled with one colour; `takesPresses` says whether presses on it stop there.
Image& fill(SceneObject& o, Color color, bool takesPresses);

// A label on `o`; presses go through it to what lies below.
Text& label(SceneObject& o, const std::string& text, int fontSize, Color color,
            Text::Alignment alignment = Text::Alignment::MiddleCenter);

}  // namespace engine::ui_pieces
