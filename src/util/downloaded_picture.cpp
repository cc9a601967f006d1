#include "util/downloaded_picture.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/process_wide.h"
#include "platform/net/image_decoding.h"

namespace Skyrig {

namespace {

// The pictures decoded last, each with the address and the body it came from: every game
// downloads the promotion's pictures again, and the same body from the same address is the
// same picture, so it is decoded once and copied after that. What is kept, bodies and pixels
// together, stays under kKeptBytes: a few sets of the feed's pictures, never a picture's worth
// of a big one; a picture larger than a quarter of it is not kept at all.
struct DecodedPicture {
    std::string address;
    std::vector<std::uint8_t> body;
    engine::PixelImage image;
    std::size_t bytes() const { return body.size() + image.rgba.size(); }
};
constexpr std::size_t kKeptPictures = 8;
constexpr std::size_t kKeptBytes = std::size_t{4} << 20;

engine::ProcessWide<std::deque<DecodedPicture>> g_decodedPictures{"Skyrig::g_decodedPictures"};
std::deque<DecodedPicture>& decodedPictures() { return g_decodedPictures; }

const DecodedPicture* decodedBefore(const engine::WebResult& result, const std::string& address) {
    for (const DecodedPicture& p : decodedPictures())
        if (p.address == address && p.body == result.body) return &p;
    return nullptr;
}

void keep(const engine::WebResult& result, const std::string& address, const engine::PixelImage& image) {
    std::deque<DecodedPicture>& kept = decodedPictures();
    std::erase_if(kept, [&](const DecodedPicture& p) { return p.address == address; });
    const std::size_t bytes = result.body.size() + image.rgba.size();
    if (bytes > kKeptBytes / 4) return;
    std::size_t held = bytes;
    for (const DecodedPicture& p : kept) held += p.bytes();
    while (!kept.empty() && (kept.size() == kKeptPictures || held > kKeptBytes)) {
        held -= kept.front().bytes();
        kept.pop_front();
    }
    kept.push_back({address, result.body, image});
}

}  // namespace

std::optional<engine::PixelImage> downloadedPicture(const engine::WebResult& result, const std::string& address) {
    if (!result.succeeded()) {
        engine::log(result.error);
        return std::nullopt;
    }
    if (const DecodedPicture* before = decodedBefore(result, address)) return before->image;
    std::string error;
    std::optional<engine::DecodedImage> decoded = engine::decodeImage(result.body, error);
    if (!decoded) {
        engine::log(engine::concat(address, ": ", error));
        return std::nullopt;
    }
    engine::PixelImage image;
    image.width = decoded->width;
    image.height = decoded->height;
    image.rgba = std::move(decoded->rgba);
    keep(result, address, image);
    return image;
}

}  // namespace Skyrig
