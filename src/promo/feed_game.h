#pragma once
// One promoted game as the feed lists it. The field names are the feed's keys, both height
// keys spelled "Hight" as the feed spells them.
#include <cstdint>
#include <string>

namespace engine {
class JsonValue;
}

namespace Skyrig {

class AdsInfo {
public:
    std::string GameName = "";
    std::int32_t BubbleWidth = 128;  // pixels of the bubble image to use, from its lower-left corner
    std::int32_t BubbleHight = 128;
    std::string BubbleUrl = "";
    std::int32_t ImgWidth = 128;  // pixels of the game image to use, from its lower-left corner
    std::int32_t ImgHight = 128;
    std::string ImgUrl = "";
    std::string GameUrl = "";  // opened in the system browser when the game is tapped

    // Each key fills the field of its name; other keys are ignored and a missing key keeps the
    // default. A key of the wrong JSON type (a text for a width, a width beyond 32 bits, a
    // fraction) is std::runtime_error naming the key: the mapping fails as a whole.
    static AdsInfo FromJson(const engine::JsonValue& object);
};

}  // namespace Skyrig
