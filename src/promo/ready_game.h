#pragma once
// One promoted game ready for display, made once both its images have arrived. The sprites
// own their pictures (PromoSprite), so they live as long as the record.
#include <cstdint>
#include <string>

#include "promo/promo_sprite.h"

namespace Skyrig {

class AdsData {
public:
    std::string GameName = "";
    std::int32_t BubbleWidth = 128;
    std::int32_t BubbleHight = 128;
    PromoSprite BubbleImg;  // kept; nothing in this game shows it
    std::int32_t ImgWidth = 128;
    std::int32_t ImgHight = 128;
    PromoSprite GameImg;  // shown by the promotion spots and the list
    std::string GameUrl = "";

    AdsData(std::string gameName, std::int32_t bubbleWidth, std::int32_t bubbleHight, PromoSprite bubbleImg,
            std::int32_t imgWidth, std::int32_t imgHight, PromoSprite gameImg, std::string gameUrl)
        : GameName(std::move(gameName)), BubbleWidth(bubbleWidth), BubbleHight(bubbleHight),
          BubbleImg(std::move(bubbleImg)), ImgWidth(imgWidth), ImgHight(imgHight), GameImg(std::move(gameImg)),
          GameUrl(std::move(gameUrl)) {}
};

}  // namespace Skyrig
