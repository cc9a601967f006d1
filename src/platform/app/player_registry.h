#pragma once
// The players who are not a person, by the kind the command line names (--bot: "bot", --road:
// "road", --player KIND: KIND). The game's players fill it from above the game; the
// application asks it for the one player of a run (Runtime::startPlayer). The engine knows no
// kind of its own: a run of a kind no one added is refused.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/app/command_line.h"
#include "platform/app/run_player.h"

namespace engine {

class PlayerRegistry {
public:
    using Make = std::function<std::unique_ptr<RunPlayer>(const CommandLine&)>;

    // Adds (or replaces) the kind.
    void add(std::string kind, Make make);
    // A new player of the kind for the run of this command line; null for a kind no one added.
    std::unique_ptr<RunPlayer> make(std::string_view kind, const CommandLine& commandLine) const;

private:
    std::map<std::string, Make, std::less<>> makers_;
};

}  // namespace engine
