#pragma once
// A displayable image of the promotion module: the name a UI image draws it by, with its
// pivot. A sprite cut from a downloaded picture owns its entry in the engine's sprite store
// and takes it out when the last copy goes, so a downloaded picture lives exactly as long as
// the records holding it. A sprite named by the scene (a file under sprites/) owns nothing.
//
// The downloaded pictures held at once, however many the feed lists and however often the
// loader starts again, keep within the promotion's allowance: a sprite holds its share of it for
// as long as it owns its picture, and a picture that would go over it is not made a sprite.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/math.h"
#include "platform/net/picture_allowance.h"
#include "platform/render/png_file.h"

namespace Skyrig {

// 16 MiB: fifty games' pictures at the feed's sizes (a bubble of 128 px and a picture of 256 px
// a side, 320 KiB of pixels a game).
inline constexpr std::size_t kPromotionPicturesBytes = std::size_t{16} << 20;
// The allowance every downloaded promotion picture takes its share of.
engine::PictureAllowance& promotionPictures();

class PromoSprite {
public:
    PromoSprite() = default;
    static PromoSprite named(std::string name);
    // Registers `image` under a fresh name of its own, holding `share` as long as it is kept.
    static PromoSprite own(engine::PixelImage image, engine::Vec2 pivot,
                           std::optional<engine::PictureAllowance::Share> share = std::nullopt);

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
