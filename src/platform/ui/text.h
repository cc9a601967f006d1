#pragma once
// A UI text label: a text drawn inside the element's rectangle at a font size (in the
// rectangle's units, canvas units on a canvas), aligned to one of nine points of the
// rectangle. The window's renderer draws it with the UI font and installs that font's
// measure (text_measure.h); headless runs measure with a fixed approximation of the same font.
#include <string>
#include <string_view>

#include "platform/ui/graphic.h"
#include "platform/ui/rect.h"

namespace engine {

class Text final : public Graphic {
public:
    enum class Alignment {
        UpperLeft = 0, UpperCenter, UpperRight,
        MiddleLeft, MiddleCenter, MiddleRight,
        LowerLeft, LowerCenter, LowerRight,
    };

    std::string text;
    int fontSize = 14;
    Alignment alignment = Alignment::UpperLeft;

    // Width and height the text takes at its font size (lines split at '\n').
    Vec2 preferredSize() const;
    // Where the block of text sits in the element's local rectangle after alignment (it may
    // overflow the rectangle; nothing is cut). Empty at the origin without a RectTransform.
    Rect textBox() const;

    // The measure without an installed one: every character 0.55 of the font size wide (UTF-8 counted by
    // characters, not bytes), lines 1.17 of it tall, the proportions of the UI font.
    static Vec2 approximateSize(std::string_view text, int fontSize);
};

}  // namespace engine
