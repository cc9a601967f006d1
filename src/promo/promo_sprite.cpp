#include "promo/promo_sprite.h"

#include "platform/core/process_wide.h"
#include "platform/render/sprite_store.h"

namespace Skyrig {

struct PromoSprite::Entry {
    std::string name;
    std::optional<engine::PictureAllowance::Share> share;  // given back after the picture went
    ~Entry() { engine::Sprites::remove(name); }
};

namespace {
// An allowance of its own each time the process starts afresh (the tests do, for each test).
struct PromotionPictures {
    engine::PictureAllowance allowance{kPromotionPicturesBytes};
};
engine::ProcessWide<PromotionPictures> g_promotionPictures{"Skyrig::g_promotionPictures"};
}  // namespace

engine::PictureAllowance& promotionPictures() { return g_promotionPictures->allowance; }

PromoSprite PromoSprite::named(std::string name) {
    PromoSprite s;
    s.name_ = std::move(name);
    return s;
}

PromoSprite PromoSprite::own(engine::PixelImage image, engine::Vec2 pivot,
                             std::optional<engine::PictureAllowance::Share> share) {
    static unsigned long next = 0;
    PromoSprite s;
    s.name_ = "promo/download/" + std::to_string(++next);
    s.pivot_ = pivot;
    s.width_ = image.width;
    s.height_ = image.height;
    engine::Sprites::set(s.name_, std::move(image));
    // Made in place: a temporary Entry would take the picture out again as it goes.
    s.entry_ = std::shared_ptr<const Entry>(new Entry{s.name_, std::move(share)});
    return s;
}

}  // namespace Skyrig
