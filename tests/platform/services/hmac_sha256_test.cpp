// SHA-256 and HMAC-SHA-256 against the published test vectors (FIPS 180-4 examples, RFC 4231),
// including inputs that need a second padding block and a key longer than a block.
#include "platform/services/hmac_sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Compares engine::sha256 and engine::hmacSha256 with known results, turning each digest into
// lowercase hex, high four bits first, so that it can be matched with the expected text.
std::string hex(const engine::Sha256Digest& d) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (auto b : d) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}
// Views the string's bytes without copying, so the string has to outlive the span.
std::span<const std::uint8_t> bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(HmacSha256, MatchesThePublishedVectors) {
    // The lengths are 0, 3, 56 and 1000 bytes. 56 is the least that needs a second block, since 56
    // + 1 marker byte + 8 length bytes is 65, one over 64; 1000 is 15 full blocks and 40 bytes.
    const std::pair<std::string, const char*> digests[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000, 'a'), "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3"},
    };
    for (auto& [text, digest] : digests) EXPECT_EQ(hex(engine::sha256(bytes(text))), digest) << text.size();

    struct Case {
        std::string key, data;
        const char* mac;
    };
    // The 20-byte and 4-byte keys are padded with zeros to the 64-byte block; the 131-byte key is
    // hashed down to 32 bytes first.
    const Case macs[] = {
        {std::string(20, '\x0b'), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"Jefe", "what do ya want for nothing?", "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
    };
    for (const Case& c : macs) EXPECT_EQ(hex(engine::hmacSha256(bytes(c.key), bytes(c.data))), c.mac) << c.data;
}

}  // namespace
