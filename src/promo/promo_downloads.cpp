#include "promo/promo_downloads.h"

#include <algorithm>

#include "util/downloaded_picture.h"

namespace Skyrig {

void Utils::logBody(std::string_view text) {
    // A debug line, the log file's alone: the feed comes at every start, and the console is
    // the player's.
    if (text.size() <= kLoggedBodyChars) {
        engine::logDebug(text);
        return;
    }
    engine::logDebug(engine::concat(text.substr(0, kLoggedBodyChars), "... (", text.size(), " bytes in all)"));
}

engine::PixelImage Utils::cutFromLowerLeft(engine::PixelImage image, int width, int height) {
    engine::PixelImage out;
    out.width = std::clamp(width, 1, std::max(1, image.width));
    out.height = std::clamp(height, 1, std::max(1, image.height));
    if (out.width == image.width && out.height == image.height) return image;
    out.rgba.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4, 0);
    // Rows are stored from the top: the lower-left rectangle is the last rows, first columns.
    const int firstRow = image.height - out.height;
    for (int y = 0; y < out.height && firstRow >= 0; ++y) {
        const auto src = image.rgba.begin() + static_cast<long>((static_cast<std::size_t>(firstRow + y) * image.width) * 4);
        std::copy(src, src + out.width * 4, out.rgba.begin() + static_cast<long>(static_cast<std::size_t>(y) * out.width * 4));
    }
    return out;
}

engine::Routine Utils::downloadDocument(std::string url, std::function<bool(std::string_view, std::string&)> mapped,
                                        std::function<void()> failed) {
    std::unique_ptr<engine::WebRequest> request = engine::Web::client().get(url, engine::WebLimits::document());
    while (!request->isDone()) co_await engine::NextFrame{};
    const engine::WebResult& result = request->result();
    if (!result.succeeded()) {
        engine::logError(result.error);
        request.reset();
        failed();
        co_return;
    }
    // Read where it is: the request is released when the routine ends.
    const std::string_view text(reinterpret_cast<const char*>(result.body.data()), result.body.size());
    logBody(text);
    std::string error;
    if (!mapped(text, error)) engine::logError(engine::concat(url, ": ", error));
}

engine::Routine Utils::GetTextureRequest(std::string url, int imgWidth, int imgHeight,
                                         std::function<void(PromoSprite)> callback) {
    std::unique_ptr<engine::WebRequest> request = engine::Web::client().get(url, engine::WebLimits::picture());
    while (!request->isDone()) co_await engine::NextFrame{};
    std::optional<engine::PixelImage> image = downloadedPicture(request->result(), url);
    request.reset();
    if (!image) co_return;
    engine::PixelImage cut = cutFromLowerLeft(std::move(*image), imgWidth, imgHeight);
    std::optional<engine::PictureAllowance::Share> share = promotionPictures().take(cut.rgba.size());
    if (!share) {
        // Like a picture that failed: one line, no callback, and the loader's chain stops here.
        engine::log(engine::concat(url, ": a picture of ", cut.width, " x ", cut.height, " would take the pictures of ",
                                   "the promotion over their ", promotionPictures().limit() / 1024,
                                   " KiB; it is not shown"));
        co_return;
    }
    PromoSprite sprite = PromoSprite::own(std::move(cut), {0.5f, 0.5f}, std::move(share));
    if (callback) callback(std::move(sprite));
}

}  // namespace Skyrig
