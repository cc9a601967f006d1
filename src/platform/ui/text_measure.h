#pragma once
// How much room a text takes at a font size, for laying out text labels. The window's renderer
// installs its UI font's (Installed<TextMeasure>, locator.h); with none installed, labels use
// Text::approximateSize.
#include <string_view>

#include "platform/core/math.h"

namespace engine {

class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // Width and height in the units of the font size (lines split at '\n').
    virtual Vec2 measure(std::string_view text, int fontSize) const = 0;
};

}  // namespace engine
