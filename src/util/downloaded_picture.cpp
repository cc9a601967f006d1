#include "util/downloaded_picture.h"

#include <utility>

#include "platform/core/log.h"
#include "platform/net/image_decoding.h"

namespace Skyrig {

std::optional<engine::PixelImage> downloadedPicture(const engine::WebResult& result, const std::string& address) {
    if (!result.succeeded()) {
        engine::log(result.error);
        return std::nullopt;
    }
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
    return image;
}

}  // namespace Skyrig
