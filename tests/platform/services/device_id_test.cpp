// The device id from a machine-id file (stable, the game's own, never the machine id) or,
// without one, a random id stored once in the data folder.
#include "platform/services/device_id.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

namespace {

// Drives deviceUniqueIdentifier through both of its sources: a valid machine-id file, from which
// the id is derived, and an absent or unusable one, where a stored random id takes over. Both must
// give what isId accepts, 32 lowercase hex digits.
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
    // Not even the first eight digits, 4f1c2a9e, may turn up anywhere in the id.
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
        // The earlier passes left the file in place, so the missing case has to delete it.
        if (std::string(machineId) == "missing") std::filesystem::remove(file);
        else testing_support::writeBytes(file, machineId);
        // A new folder per pass, or the second pass would read the id the first one stored.
        testing_support::TempDir data;
        const std::string first = engine::deviceUniqueIdentifier(file, data.path());
        EXPECT_TRUE(isId(first)) << first;
        EXPECT_EQ(engine::deviceUniqueIdentifier(file, data.path()), first);
        EXPECT_EQ(testing_support::readBytes(data / "device-id"), first + "\n");
        // The same machine-id file with another data folder gives another id, so the id isn't
        // computed from the file's unusable text.
        testing_support::TempDir elsewhere;
        EXPECT_NE(engine::deviceUniqueIdentifier(file, elsewhere.path()), first);
    }
}

}  // namespace
