/*
 * Keeps one factory per kind name and runs it on each request, holding no player itself.
 */
#include "platform/app/player_registry.h"

#include <utility>

namespace engine {

std::string RunPlayer::roadSummary(std::uint64_t, const std::vector<std::string>&) const { return {}; }

void PlayerRegistry::add(std::string kind, Make make) { makers_[std::move(kind)] = std::move(make); }

std::unique_ptr<RunPlayer> PlayerRegistry::make(std::string_view kind, const CommandLine& commandLine) const {
    const auto it = makers_.find(kind);
    // An empty Make counts as unknown, since calling it would throw std::bad_function_call.
    if (it == makers_.end() || !it->second) return nullptr;
    return it->second(commandLine);
}

}  // namespace engine
