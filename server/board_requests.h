#pragma once
// What a client may send the board server, checked field by field before anything else reads
// it. Every function here is pure (no store, no engine) so the fuzz target can drive them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace skyrig_server {

inline constexpr std::size_t kMaxRunBodyBytes = 256 * 1024;
inline constexpr std::size_t kMaxJsonBodyBytes = 4 * 1024;
inline constexpr std::size_t kPlayerIdHexDigits = 32;   // 128 random bits, made at first launch
inline constexpr std::size_t kSecretHexDigits = 64;     // 256 random bits, never stored as sent
inline constexpr std::size_t kMinNameChars = 2;
inline constexpr std::size_t kMaxNameChars = 20;
inline constexpr int kMaxBoardRows = 100;

// A player saying who they are: POST /v1/players {"id": ..., "secret": ..., "name": ...}.
struct PlayerRequest {
    std::string id;
    std::string secret;
    std::string name;
};

// "" when fine, else what is wrong, for the client to read.
std::string playerIdProblem(std::string_view id);
std::string secretProblem(std::string_view secret);
// A display name: 2 to 20 characters of ASCII letters, digits, space, '-', '_', '.', no space
// at either end and never two in a row (names are shown to everybody).
std::string nameProblem(std::string_view name);
std::optional<PlayerRequest> parsePlayerRequest(std::string_view body, std::string& error);

// A board asked for: "all" or a day's ("daily/2025-06-01"), its top rows, and optionally a
// player whose rank and neighbours come too.
struct BoardQuery {
    std::string board;
    int top = 10;
    std::string player;  // "" for none
};
std::optional<BoardQuery> parseBoardQuery(std::string_view board, std::string_view top, std::string_view player,
                                          std::string& error);

// The board a run's course scores on besides the all-time one: "daily/YYYY-MM-DD" for the
// course "daily YYYY-MM-DD", "" for a launch's own course.
std::string dailyBoardOfCourse(std::string_view course);
bool validDay(std::string_view day);

// The score a `result` line names (its "score=N" field), none when it names none.
std::optional<std::int64_t> scoreOfResultLine(std::string_view line);

}  // namespace skyrig_server
