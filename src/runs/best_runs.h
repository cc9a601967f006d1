#pragma once
// The best run of each aircraft and course, kept in the data folder's runs/ folder, one file
// each ("best-a<aircraft>-<course>-<fingerprint>.run": the course is "s<seed>" for a launch's
// course, the day for a daily one), each written whole or not at all (a temporary file, flushed,
// renamed over the old one). A finished game's run replaces the kept one when its score is
// higher; a game ended by closing the window, not by a crash or an empty bar, is no finished
// game. Only the most recently kept files stay (kMaxKept): a launch's course is seldom flown
// again once the launch is over.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "platform/replay/run.h"

namespace Skyrig {

class BestRuns {
public:
    static constexpr std::size_t kMaxKept = 40;

    // The file of this aircraft and course in the data folder.
    static std::filesystem::path fileFor(int aircraft, const std::string& course, std::uint64_t seed, std::uint64_t fingerprint);
    static std::filesystem::path fileFor(const engine::RunHeader& header) {
        return fileFor(header.aircraft, header.course, header.seed, header.courseFingerprint);
    }

    // Keeps `file` (the run of `header`) when its game is finished and beats the kept one.
    // True when it was written.
    static bool keep(const engine::RunHeader& header, std::span<const std::uint8_t> file);
    // The kept best run of this aircraft and course, checked; none when there is none or it
    // cannot be read (which is logged).
    static std::optional<engine::Run> best(int aircraft, const std::string& course, std::uint64_t seed, std::uint64_t fingerprint);

    // The score and the ending a `result` line names (score -1 when it names none).
    static int scoreOf(const std::string& resultLine);
    static bool finished(const std::string& resultLine);

private:
    static void pruneAllBut(const std::filesystem::path& kept);
};

}  // namespace Skyrig
