/*
 * Writes values to the end of a byte vector and reads them back from a span, in matching pairs of
 * methods. Fixed-size numbers go through u32(), lengths through varint(), so byte order and length
 * format are settled in one place each. On the reading side take() checks the bytes left before
 * at_ moves, and a failure stays in error_, so a caller may chain reads and look at the result
 * once.
 */
#include "platform/replay/byte_stream.h"


namespace engine {

void ByteWriter::u32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void ByteWriter::varint(std::uint64_t v) {
    // Seven bits a byte, lowest first, the top bit meaning that more follow: 300 becomes 0xAC
    // 0x02. Zero still takes one byte.
    while (v >= 0x80) {
        out_.push_back(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    out_.push_back(static_cast<std::uint8_t>(v));
}

void ByteWriter::f32(float v) { u32(floatBits(v)); }

void ByteWriter::f64(double v) {
    const auto bits = doubleBits(v);
    u32(static_cast<std::uint32_t>(bits));
    u32(static_cast<std::uint32_t>(bits >> 32));
}

void ByteWriter::text(std::string_view s) {
    varint(s.size());
    out_.insert(out_.end(), s.begin(), s.end());
}

void ByteWriter::bytes(std::span<const std::uint8_t> b) { out_.insert(out_.end(), b.begin(), b.end()); }

bool ByteReader::fail(std::string why) {
    // The reason must not be empty, as failed() asks whether error_ holds text.
    if (error_.empty()) error_ = std::move(why);
    return false;
}

bool ByteReader::take(std::size_t n, const char* what) {
    if (failed()) return false;
    if (remaining() < n) return fail(std::string("it ends inside ") + what);
    return true;
}

bool ByteReader::u8(std::uint8_t& v) {
    if (!take(1, "a byte")) return false;
    v = in_[at_++];
    return true;
}

bool ByteReader::u32(std::uint32_t& v) {
    if (!take(4, "a number")) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(in_[at_++]) << (8 * i);
    return true;
}

bool ByteReader::varint(std::uint64_t& v) {
    v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        std::uint8_t b = 0;
        if (!take(1, "a number") ) return false;
        b = in_[at_++];
        // The tenth byte holds the top bit only.
        if (shift == 63 && b > 1) return fail("a number is too large");
        v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
        if (!(b & 0x80)) return true;
    }
    return fail("a number is too large");
}

bool ByteReader::svarint(std::int64_t& v) {
    std::uint64_t u = 0;
    if (!varint(u)) return false;
    v = unzigzag(u);
    return true;
}

bool ByteReader::f32(float& v) {
    std::uint32_t bits = 0;
    if (!u32(bits)) return false;
    v = floatFromBits(bits);
    return true;
}

bool ByteReader::f64(double& v) {
    std::uint32_t lo = 0, hi = 0;
    // The low half comes first, as f64() writes it.
    if (!u32(lo) || !u32(hi)) return false;
    v = doubleFromBits(static_cast<std::uint64_t>(hi) << 32 | lo);
    return true;
}

bool ByteReader::text(std::string& s, std::size_t maxBytes) {
    std::uint64_t n = 0;
    if (!varint(n)) return false;
    // Compared while still 64 bits wide, before the cast to size_t could shorten it.
    if (n > maxBytes) return fail("a text is too long");
    if (!take(static_cast<std::size_t>(n), "a text")) return false;
    s.assign(reinterpret_cast<const char*>(in_.data() + at_), static_cast<std::size_t>(n));
    at_ += static_cast<std::size_t>(n);
    return true;
}

bool ByteReader::bytes(std::size_t n, std::span<const std::uint8_t>& out) {
    if (!take(n, "a block")) return false;
    // A view into the input, not a copy: it lasts as long as the bytes given to the reader.
    out = in_.subspan(at_, n);
    at_ += n;
    return true;
}

}  // namespace engine
