#pragma once
// The JPEG half of decodeImage (image_decoding.h). Besides the size, the number of progressive
// scans is bounded: a file of a few kilobytes with thousands of scans would otherwise keep the
// decoder busy for minutes.
#include "platform/net/image_decoding.h"

namespace engine {

inline constexpr int kMaxJpegScans = 256;

bool isJpeg(std::span<const std::uint8_t> bytes);
std::optional<DecodedImage> decodeJpeg(std::span<const std::uint8_t> bytes, std::string& error, DecodeLimits limits);

}  // namespace engine
