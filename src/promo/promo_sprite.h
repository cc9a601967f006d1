#pragma once
// A displayable image of the promotion module: the name a UI image draws it by, with its
// pivot. A sprite cut from a downloaded picture owns its entry in the engine's sprite store
// and takes it out when the last copy goes, so a downloaded picture lives exactly as long as
// the records holding it. A sprite named by the scene (a file under sprites/) owns nothing.
#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/render/png_file.h"

namespace Skyrig {

class PromoSprite {
public:
    PromoSprite() = default;
    static PromoSprite named(std::string name);
    // Registers `image` under a fresh name of its own.
    static PromoSprite own(engine::PixelImage image, engine::Vec2 pivot);

    const std::string& name() const { return name_; }
    engine::Vec2 pivot() const { return pivot_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return name_.empty(); }

private:
    struct Entry;
    std::string name_;
    engine::Vec2 pivot_{0.5f, 0.5f};
    int width_ = 0;
    int height_ = 0;
    std::shared_ptr<const Entry> entry_;
};

}  // namespace Skyrig
