// The device id: the keyed hash against published test vectors, then the id itself from a
// machine-id file (stable, the game's own, never the machine id) or, without one, a random id
// stored once in the data folder.
#include "platform/services/device_id.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/services/hmac_sha256.h"
#include "support/temp_dir.h"

namespace {

std::string hex(const engine::Sha256Digest& d) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (auto b : d) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}
std::span<const std::uint8_t> bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(HmacSha256, MatchesThePublishedVectors) {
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
    const Case macs[] = {
        {std::string(20, '\x0b'), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"Jefe", "what do ya want for nothing?", "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
    };
    for (const Case& c : macs) EXPECT_EQ(hex(engine::hmacSha256(bytes(c.key), bytes(c.data))), c.mac) << c.data;
}

bool isId(const std::string& s) {
    return s.size() == 32 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST(DeviceId, DerivedFromTheMachineIdWithoutGivingItAway) {
    testing_support::TempDir dir;
    const std::string machine = "4f1c2a9e8d7b6c5a4f3e2d1c0b9a8f7e";
    testing_support::writeBytes(dir / "machine-id", machine + "\n");
    const std::string id = engine::deviceUniqueIdentifier(dir / "machine-id", dir / "data");
    EXPECT_TRUE(isId(id)) << id;
    EXPECT_EQ(engine::deviceUniqueIdentifier(dir / "machine-id", dir / "data"), id);
    EXPECT_NE(id, machine);
    EXPECT_EQ(id.find(machine.substr(0, 8)), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "data"));  // nothing stored

    testing_support::writeBytes(dir / "machine-id", "0000000000000000000000000000000a\n");
    const std::string other = engine::deviceUniqueIdentifier(dir / "machine-id", dir / "data");
    EXPECT_TRUE(isId(other));
    EXPECT_NE(other, id);
}

TEST(DeviceId, WithoutAMachineIdARandomIdIsStoredOnce) {
    testing_support::TempDir dir;
    for (const char* machineId : {"", "not-an-id", "missing"}) {
        SCOPED_TRACE(machineId);
        const auto file = dir / "machine-id";
        if (std::string(machineId) == "missing") std::filesystem::remove(file);
        else testing_support::writeBytes(file, machineId);
        testing_support::TempDir data;
        const std::string first = engine::deviceUniqueIdentifier(file, data.path());
        EXPECT_TRUE(isId(first)) << first;
        EXPECT_EQ(engine::deviceUniqueIdentifier(file, data.path()), first);
        EXPECT_EQ(testing_support::readBytes(data / "device-id"), first + "\n");
        testing_support::TempDir elsewhere;
        EXPECT_NE(engine::deviceUniqueIdentifier(file, elsewhere.path()), first);
    }
}

}  // namespace
