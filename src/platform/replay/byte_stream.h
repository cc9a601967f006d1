#pragma once
// The bytes of a run file: little-endian fixed-size numbers, LEB128 varints (zigzag for signed
// ones) and length-prefixed texts. The reader never reads past its end: the first thing it
// cannot read makes it fail with a reason, and every read after that fails too.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A float's or a double's bits and back (std::bit_cast, which the browser build's library lacks).
inline std::uint32_t floatBits(float v) {
    std::uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}
inline float floatFromBits(std::uint32_t b) {
    float v;
    std::memcpy(&v, &b, sizeof v);
    return v;
}
inline std::uint64_t doubleBits(double v) {
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}
inline double doubleFromBits(std::uint64_t b) {
    double v;
    std::memcpy(&v, &b, sizeof v);
    return v;
}

inline constexpr std::uint64_t zigzag(std::int64_t v) {
    return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}
inline constexpr std::int64_t unzigzag(std::uint64_t v) {
    return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
}

class ByteWriter {
public:
    explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    void u8(std::uint8_t v) { out_.push_back(v); }
    void u32(std::uint32_t v);
    void varint(std::uint64_t v);
    void svarint(std::int64_t v) { varint(zigzag(v)); }
    void f32(float v);
    void f64(double v);
    void text(std::string_view s);
    void bytes(std::span<const std::uint8_t> b);

private:
    std::vector<std::uint8_t>& out_;
};

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> in) : in_(in) {}
    bool u8(std::uint8_t& v);
    bool u32(std::uint32_t& v);
    bool varint(std::uint64_t& v);
    bool svarint(std::int64_t& v);
    bool f32(float& v);
    bool f64(double& v);
    // A text of at most maxBytes.
    bool text(std::string& s, std::size_t maxBytes);
    bool bytes(std::size_t n, std::span<const std::uint8_t>& out);
    // Marks the read as failed (the first reason stays); returns false.
    bool fail(std::string why);

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    std::size_t remaining() const { return in_.size() - at_; }
    std::size_t position() const { return at_; }

private:
    bool take(std::size_t n, const char* what);
    std::span<const std::uint8_t> in_;
    std::size_t at_ = 0;
    std::string error_;
};

}  // namespace engine
