#pragma once
// The UI font as the measure of text labels, so they are laid out with the font they are drawn
// with. The renderer installs one over its font while it lasts.
#include <string_view>

#include "platform/render/font_atlas.h"
#include "platform/ui/text_measure.h"

namespace engine {

class FontMeasure final : public TextMeasure {
public:
    explicit FontMeasure(const FontAtlas& font) : font_(font) {}
    Vec2 measure(std::string_view text, int fontSize) const override {
        return font_.measure(text, static_cast<float>(fontSize));
    }

private:
    const FontAtlas& font_;
};

}  // namespace engine
