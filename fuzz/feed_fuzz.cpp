// Fuzz target: any body a feed server sends is either a mapped AdInfoRoot or one clean
// refusal (the parser's error, or the mapping's std::runtime_error). The mapped records are
// read back so a wrong value cannot hide.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/net/json_value.h"
#include "promo/promo_feed.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto document = engine::parseJson(text, error);
    if (!document) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    try {
        const Skyrig::AdInfoRoot root = Skyrig::AdInfoRoot::FromJson(*document);
        std::size_t total = 0;
        for (const auto& e : root.AdsInfo)
            total += e.GameName.size() + e.BubbleUrl.size() + e.ImgUrl.size() + e.GameUrl.size() +
                     static_cast<std::size_t>(e.BubbleWidth & 1) + static_cast<std::size_t>(e.ImgHight & 1);
        if (total > size * 8 + root.AdsInfo.size() * 2) __builtin_trap();  // more text out than came in
    } catch (const std::runtime_error&) {
    }
    return 0;
}
