#pragma once
// A screen-space canvas: the root of a tree of UI rectangles drawn over the 3D view and hit by
// the pointer. Its object is placed over the screen (position = the screen's centre in pixels,
// scale = the canvas scale factor), so everything under it has its world position in screen
// pixels, origin bottom left, while local positions and sizes are in canvas units.
//
// The scale factor follows the screen: at the reference resolution one canvas unit is one
// pixel; on other screens the canvas grows or shrinks as the match mode says, so a layout made
// for 1280x720 keeps its proportions on a phone.
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class Canvas final : public Component {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    // How the factor follows a screen of another aspect than the reference:
    //   MatchWidthOrHeight: a geometric blend of width ratio and height ratio by
    //                       matchWidthOrHeight (0 follows the width, 1 the height);
    //   Expand: the smaller ratio (the whole reference area stays on screen);
    //   Shrink: the larger ratio (the screen is covered by the reference area).
    enum class MatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    Canvas();

    int sortingOrder = 0;  // higher canvases draw on top and are hit first
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1280.f, 720.f};  // canvas units that fill the screen at factor 1
    MatchMode screenMatchMode = MatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.f;
    float scaleFactor = 1.f;  // pixels per canvas unit with ConstantPixelSize

    // Pixels per canvas unit at the current screen size; always above 0 (a zero or negative
    // reference or factor counts as 1).
    float currentScaleFactor() const;
    // The area the canvas covers, in canvas units: the screen divided by the factor.
    Vec2 size() const;

    // A canvas with no canvas above it covers the screen. A nested canvas is laid out as an
    // element of the canvas above it and drawn in that one's order; disabling it still hides
    // its tree.
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // Places a root canvas's object over the screen (nothing for a nested canvas). The UI
    // system does this at every layout; enabling a canvas does it at once.
    void placeOnScreen();

    // Creation order, which breaks ties between canvases of equal sortingOrder.
    std::uint64_t serial() const { return serial_; }
    // Canvases that are enabled and whose object is active, in the order they were enabled.
    static const std::vector<Canvas*>& enabledCanvases();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    std::uint64_t serial_;
};

}  // namespace engine
