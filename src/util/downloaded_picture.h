#pragma once
// A finished picture download as the image it holds. Both ways the game fetches pictures (a
// promoted game's image, Utility's download) end the same: a failed request logs its error, a
// body that does not decode logs the address and why, and neither gives an image. The last few
// pictures decoded are kept with the body they came from: the same body from the same address
// again gives the kept picture without decoding it again.
#include <optional>
#include <string>

#include "platform/net/web_request.h"
#include "platform/render/png_file.h"

namespace Skyrig {

std::optional<engine::PixelImage> downloadedPicture(const engine::WebResult& result, const std::string& address);

}  // namespace Skyrig
