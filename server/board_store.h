#pragma once
// Where the board server keeps players, runs and each player's best score on each board. A
// call returns only once what it wrote is committed: the server acknowledges a run after
// addRun returns, so a server killed at any moment loses no run it acknowledged.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace skyrig_server {

struct StoredPlayer {
    std::string id;
    std::string secretHash;
    std::string name;
};

struct VerifiedRun {
    std::string id;         // SHA-256 of the run file: the same run sent twice is one run
    std::string player;
    std::string course;
    std::string dailyBoard; // "" when the course is on no day's board
    std::int64_t score = 0;
    std::string resultLine;
};

struct BoardRow {
    int rank = 0;  // 1 + how many players score more
    std::string player;
    std::string name;
    std::int64_t score = 0;
};

enum class AddRun { Added, AlreadyThere };
enum class PutPlayer { Made, Renamed, SecretDiffers };

class BoardStore {
public:
    virtual ~BoardStore() = default;
    // Makes the player, or renames them when the secret's hash is theirs.
    virtual PutPlayer putPlayer(const StoredPlayer& p) = 0;
    virtual std::optional<StoredPlayer> player(const std::string& id) = 0;
    virtual bool hasRun(const std::string& runId) = 0;
    // Keeps the run and raises the player's best on "all" and on its daily board.
    virtual AddRun addRun(const VerifiedRun& run) = 0;
    virtual std::vector<BoardRow> top(const std::string& board, int n) = 0;
    virtual std::optional<BoardRow> rankOf(const std::string& board, const std::string& player) = 0;
    // The rows just above and below a player's (up to `each` each side, theirs included).
    virtual std::vector<BoardRow> around(const std::string& board, const std::string& player, int each) = 0;
    virtual std::int64_t runCount() = 0;
};

}  // namespace skyrig_server
