/*
 * Builds a 32-digit hex id from the machine-id file, or from random bytes kept in the data folder.
 * The overload without arguments picks the two places and calls the other, which tries the machine
 * id first and turns to the stored file only when that reads as empty. A machine id therefore wins
 * over an id stored earlier.
 */
#include "platform/services/device_id.h"

#include <cctype>
#include <fstream>
#include <string_view>
#include <system_error>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/storage/data_folder.h"
#include "platform/services/hmac_sha256.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// The game's application key: what makes its id its own. Changing it changes every player's id.
constexpr std::string_view kAppKey = "skyrig.device-id.2f6c1e9a4b7d";
constexpr const char* kStoredIdFile = "device-id";

std::string hex(std::span<const std::uint8_t> bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (std::uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// The 32 hex digits of a machine-id file, or "" when there is none or it is malformed.
std::string readMachineId(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line)) return "";
    // getline strips only the line feed, so a trailing space or carriage return makes 33
    // characters and counts as no machine id.
    if (line.size() != 32) return "";
    for (char c : line)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return "";
    return line;
}

bool isId(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string storedRandomId(const fs::path& folder) {
    const fs::path file = folder / kStoredIdFile;
    {
        // The inner block closes this reader before the same path is opened for writing.
        std::ifstream in(file);
        std::string line;
        if (in && std::getline(in, line) && isId(line)) return line;
    }
    std::array<std::uint8_t, 16> bytes{};
    // Two 64-bit draws fill the 16 bytes, lowest byte first: j = 1 takes bits 8 to 15.
    for (std::size_t i = 0; i < bytes.size(); i += 8) {
        const std::uint64_t bits = engine::entropy();
        for (std::size_t j = 0; j < 8; ++j) bytes[i + j] = static_cast<std::uint8_t>(bits >> (8 * j));
    }
    const std::string id = hex(bytes);
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::ofstream out(file, std::ios::trunc);
    out << id << "\n";
    if (!out) logWarning(concat("the device id cannot be stored in ", file.string(), "; it will differ next run"));
    return id;
}
}  // namespace

std::string deviceUniqueIdentifier(const fs::path& machineIdFile, const fs::path& dataFolder) {
    const std::string machine = readMachineId(machineIdFile);
    if (machine.empty()) return storedRandomId(dataFolder);
    const auto* key = reinterpret_cast<const std::uint8_t*>(kAppKey.data());
    const auto* msg = reinterpret_cast<const std::uint8_t*>(machine.data());
    // The message is the id's text, not its decoded bytes, so the case of its digits changes the
    // result.
    const Sha256Digest d = hmacSha256({key, kAppKey.size()}, {msg, machine.size()});
    // Half of the 32-byte digest is kept: 16 bytes give 32 digits, the length of a stored id.
    return hex(std::span<const std::uint8_t>(d.data(), 16));
}

std::string deviceUniqueIdentifier() {
    std::error_code ec;
    const fs::path machineId = fs::exists("/etc/machine-id", ec) ? "/etc/machine-id" : "/var/lib/dbus/machine-id";
    return deviceUniqueIdentifier(machineId, currentDataFolder());
}

}  // namespace engine
