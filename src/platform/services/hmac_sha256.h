#pragma once
// SHA-256 and HMAC-SHA-256 (FIPS 180-4, RFC 2104): the keyed hash that turns the machine's id
// into an id of the game's own.
#include <array>
#include <cstdint>
#include <span>

namespace engine {

using Sha256Digest = std::array<std::uint8_t, 32>;

Sha256Digest sha256(std::span<const std::uint8_t> data);
Sha256Digest hmacSha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> message);

}  // namespace engine
