#pragma once
// An id of this device for this game, stable across runs.
//
// On Linux it is derived from the machine id (/etc/machine-id, else /var/lib/dbus/machine-id)
// by HMAC-SHA-256 keyed with the game's own application key, so it is the same every run on
// one machine, differs from what any other program derives from the same machine, and never
// gives the machine id itself away. Where there is no machine id, a random id is made once and
// stored in the data folder (device-id) and read back from then on.
#include <filesystem>
#include <string>

namespace engine {

// 32 lower-case hex digits.
std::string deviceUniqueIdentifier();

// The same with the two places given (tests): the machine-id file, and the folder holding
// the stored id.
std::string deviceUniqueIdentifier(const std::filesystem::path& machineIdFile, const std::filesystem::path& dataFolder);

}  // namespace engine
