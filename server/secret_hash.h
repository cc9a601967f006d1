#pragma once
// Secrets are kept only as hashes: a copy of the store gives nobody a player's secret.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace skyrig_server {

// SHA-256 as lowercase hex.
std::string sha256Hex(std::span<const std::uint8_t> bytes);
std::string sha256Hex(std::string_view text);
// Compares two equal-length hex strings in time that does not depend on where they differ.
bool sameDigest(std::string_view a, std::string_view b);

}  // namespace skyrig_server
