#pragma once
// The promotion module's two downloads, each a routine the caller starts on one of its own
// behaviours: the routine makes one request, waits for it a frame at a time, reports through
// its callback and releases the request when it ends. Ending the routine early (its object
// deactivated or destroyed) drops the request, which cancels the transfer: no callback then.
//
// Neither retries nor sets a time of its own: the web client's 10 s to connect and 30 s in all
// apply, with a 1 MiB cap on a document and 8 MiB on a picture.
#include <functional>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/routine.h"
#include "platform/net/http_client.h"
#include "platform/net/json_value.h"
#include "promo/promo_sprite.h"

namespace Skyrig {

class Utils {
public:
    // Longest body text written to the log; a longer one is cut, saying how long it was.
    static constexpr std::size_t kLoggedBodyChars = 2000;

    // GET of a JSON document mapped to T (T::FromJson). A network failure or an HTTP error
    // status is an error log line with the request's message and callback(none, false). An
    // answer is written to the log, then mapped: a text that is not JSON, or does not map, ends
    // the routine with the mapper's error as an error line and no callback.
    template <typename T>
    static engine::Routine DownLoadJson(std::string url, std::function<void(std::optional<T>, bool)> callback) {
        return downloadDocument(
            std::move(url),
            [callback](std::string_view text, std::string& error) {
                std::optional<T> mapped = mapJson<T>(text, error);
                if (!mapped) return false;
                if (callback) callback(std::move(mapped), true);
                return true;
            },
            [callback] {
                if (callback) callback(std::nullopt, false);
            });
    }

    // The text parsed and mapped to T, or nothing with the parser's or the mapping's error.
    // Kept out of the routine: the mapping's exceptions end here, not inside a coroutine.
    template <typename T>
    static std::optional<T> mapJson(std::string_view text, std::string& error) {
        std::optional<engine::JsonValue> document = engine::parseJson(text, error);
        if (!document) {
            error = "not a JSON document: " + error;
            return std::nullopt;
        }
        try {
            return T::FromJson(*document);
        } catch (const std::exception& e) {
            error = e.what();
            return std::nullopt;
        }
    }

    // GET of a picture (PNG or JPEG, at most 4096 pixels a side and 8 MiB of decoding), cut to
    // the rectangle of imgWidth x imgHeight from its lower-left corner, pivot at the centre. The
    // rectangle is clamped to the picture (at least one pixel a side). The sprite holds its share
    // of the promotion's pictures (promotionPictures()), and one that would go over it is not
    // made. Any failure is one log line (not an error line) and no callback.
    static engine::Routine GetTextureRequest(std::string url, int imgWidth, int imgHeight,
                                             std::function<void(PromoSprite)> callback);

    // The routine of DownLoadJson, the same for every T (a coroutine of its own, not a template):
    // `mapped` maps and reports an answer (read in place in the request's body), false with the
    // error when it cannot; `failed` reports a request that failed.
    static engine::Routine downloadDocument(std::string url,
                                            std::function<bool(std::string_view, std::string&)> mapped,
                                            std::function<void()> failed);

    // Writes the body to the log file (a debug line): whole up to kLoggedBodyChars, else cut there.
    static void logBody(std::string_view text);
    // The rectangle of width x height from the lower-left corner of `image`, clamped to it; a
    // rectangle as large as the picture is the picture itself, not a copy.
    static engine::PixelImage cutFromLowerLeft(engine::PixelImage image, int width, int height);
};

}  // namespace Skyrig
