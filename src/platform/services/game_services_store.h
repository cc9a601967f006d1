#pragma once
// What the local game services remember between launches, in an SQLite file
// ("game_services.sqlite" in the data folder): the best score of each leaderboard, the progress
// of each achievement and how often the player signed in.
//
// - Reads come from memory. A change is committed to the file before the call returns (WAL
//   journal, synchronous=FULL), so a killed process keeps everything that was reported; a
//   report that changes nothing (a lower score, a lower progress) costs no I/O.
// - Best scores only go up; progress only goes up and is kept within 0..100.
// - A damaged file, or an SQLite file of something else, is set aside as
//   "<file>.corrupt-<YYYYmmdd-HHMMSS>" with one error line and the store starts empty in a
//   fresh file. Damage found by a write mid-run sets the file aside too, and everything held
//   goes into the fresh file. A file written by a newer game, or one that can be read but not
//   written, is read but left alone. A file that cannot be written costs one error line per
//   kind of failure; the values live on in memory and are all saved again at the next write
//   that gets through (or when the store closes).
// The file's keeping is SqliteKeeper's (platform/storage); this class holds the values.
//
// Frame-loop thread only.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class GameServicesStore {
public:
    // The layout version written in the file (PRAGMA user_version).
    static constexpr int kSchemaVersion = 1;

    // Opens (or creates) `file`. Never throws for a bad file or folder: logs and goes on.
    explicit GameServicesStore(const std::filesystem::path& file);
    ~GameServicesStore();
    GameServicesStore(const GameServicesStore&) = delete;
    GameServicesStore& operator=(const GameServicesStore&) = delete;

    // Keeps `score` if it beats the leaderboard's best (or the leaderboard has none). True if kept.
    bool submitScore(std::string_view leaderboardId, std::int64_t score);
    std::optional<std::int64_t> bestScore(std::string_view leaderboardId) const;
    const std::map<std::string, std::int64_t, std::less<>>& bestScores() const { return scores_; }

    // Keeps `percent` (clamped to 0..100) if it is more than the achievement's progress so far.
    // True if kept. A NaN is refused.
    bool submitProgress(std::string_view achievementId, double percent);
    // 0 for an achievement never reported.
    double progress(std::string_view achievementId) const;
    const std::map<std::string, double, std::less<>>& allProgress() const { return progress_; }

    void recordSignIn();
    std::int64_t signInCount() const { return signIns_; }

    const std::filesystem::path& file() const { return file_; }
    // True while changes reach the file.
    bool savesToFile() const;
    // How many changes were committed to the file so far.
    std::uint64_t commitCount() const;

private:
    class Database;
    struct Change;
    void save(const Change& change);

    std::filesystem::path file_;
    std::map<std::string, std::int64_t, std::less<>> scores_;
    std::map<std::string, double, std::less<>> progress_;
    std::int64_t signIns_ = 0;
    std::unique_ptr<Database> db_;
};

}  // namespace engine
