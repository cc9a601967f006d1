#pragma once
// Plays a run sent to the server again with this engine and says what the replay saw. The
// engine plays one replay at a time in a process (a replay installs the engine's services while
// it runs), so the verifier plays them one after another behind a lock: a server answers other
// requests (boards, players) while one run plays, and more verifying cores come from more server
// processes behind a load balancer on the one store (docs/leaderboard_server.md).
#include <cstdint>
#include <mutex>
#include <span>
#include <string>

namespace skyrig_server {

struct Verdict {
    enum class Kind { Verified, Refused, OtherVersion, Mismatch } kind = Kind::Refused;
    std::string error;       // why not Verified
    std::string needs;       // OtherVersion: the version this server plays
    std::string course;
    std::int64_t score = 0;  // Verified: the score of the replay's own line
    std::string resultLine;  // the replay's line
};

class RunVerifier {
public:
    RunVerifier();
    Verdict verify(std::span<const std::uint8_t> runFile);
    static const char* gameVersion();

private:
    std::mutex mutex_;
};

}  // namespace skyrig_server
