#pragma once
// The promotion feed as a whole: {"AdsInfo": [ {game}, ... ]}, games in feed order.
#include <string_view>
#include <vector>

#include "promo/feed_game.h"

namespace Skyrig {

class AdInfoRoot {
public:
    std::vector<Skyrig::AdsInfo> AdsInfo;

    // The mapping of a feed document (see AdsInfo::FromJson); a document that is not an object,
    // or whose "AdsInfo" is not an array of objects, is std::runtime_error. No "AdsInfo" key
    // gives an empty list.
    static AdInfoRoot FromJson(const engine::JsonValue& document);
};

}  // namespace Skyrig
