#pragma once
// Settings of the deployment: what the game is registered under with its outside services
// (game-services identifiers and the like) and where it points players (links, the promotion
// feed). They are not the player's settings and not scene values: they change per release
// channel, never in play.
//
// The file is config/deployment.json: a JSON object whose nested objects make dotted keys, e.g.
//
//   { "gameServices": { "leaderboard_highscore": "..." } }   ->   "gameServices.leaderboard_highscore"
//
// Values are texts (numbers and flags are kept as their JSON text). Overrides "key=value" from
// the command line (--set) are applied on top, in order.
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DeploymentSettings {
public:
    static constexpr const char* kFileName = "deployment.json";

    // $SKYRIG_CONFIG (the file itself, or a folder holding deployment.json) when set, else
    // deployment.json in the build's config folder.
    static std::filesystem::path defaultFile();

    // Reads `file` and applies `overrides`. Never throws: a missing or unreadable file, or one
    // that is not a JSON object, is an error line and leaves only the overrides.
    static DeploymentSettings load(const std::filesystem::path& file, const std::vector<std::string>& overrides = {});

    DeploymentSettings() = default;
    DeploymentSettings(const DeploymentSettings& other);
    DeploymentSettings& operator=(const DeploymentSettings& other);

    // The value, or "" after a warning line naming the key (once per key).
    std::string get(std::string_view key) const;
    std::optional<std::string> find(std::string_view key) const;
    void set(std::string key, std::string value);
    // A "key=value" text, as --set gives it. False (after a warning) when it has no key.
    bool applyOverride(std::string_view keyEqualsValue);

    const std::map<std::string, std::string, std::less<>>& values() const { return values_; }
    // The file the values came from (empty when none was read).
    const std::filesystem::path& source() const { return source_; }

private:
    std::map<std::string, std::string, std::less<>> values_;
    std::filesystem::path source_;
    mutable std::mutex warnedMutex_;
    mutable std::set<std::string, std::less<>> warned_;
};

// The settings the game reads. The application installs the ones it loaded, with the command
// line's overrides (Installed<DeploymentSettings>, locator.h); with none installed, those of
// defaultFile() are read once and serve.
class Deployment {
public:
    static const DeploymentSettings& settings();
    static std::string get(std::string_view key) { return settings().get(key); }
};

}  // namespace engine
