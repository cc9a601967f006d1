#pragma once
// The PNG half of decodeImage (image_decoding.h).
#include "platform/net/image_decoding.h"

namespace engine {

bool isPng(std::span<const std::uint8_t> bytes);
std::optional<DecodedImage> decodePng(std::span<const std::uint8_t> bytes, std::string& error, DecodeLimits limits);

}  // namespace engine
