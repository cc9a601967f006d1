/*
 * Decides whether a finished run replaces the stored one, and reads and thins out the stored
 * files. The verdict rests on the header's result line, from which score and ending are read as
 * "key=value" words. The file name is built from aircraft, course and fingerprint, so keep and
 * best reach the same file without an index. Old files are pruned only after a successful write.
 */
#include "runs/best_runs.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <vector>

#include "platform/core/log.h"
#include "platform/replay/run_file.h"
#include "platform/storage/commit_listener.h"
#include "platform/storage/data_folder.h"

namespace Skyrig {

namespace fs = std::filesystem;

namespace {

fs::path runsFolder() { return engine::currentDataFolder() / "runs"; }

// A word's value in a result line: "score=123" gives "123".
std::string fieldOf(const std::string& line, const char* key) {
    // The leading space stops "score" from matching inside a longer key; it also means the line's
    // very first word is not found.
    const std::string k = std::string(" ") + key + "=";
    const auto at = line.find(k);
    if (at == std::string::npos) return "";
    const auto from = at + k.size();
    // For the last word find gives npos, and the length is then large enough for substr to run to
    // the end.
    return line.substr(from, line.find(' ', from) - from);
}

// The name's course part: only letters, digits and '-' (a daily course's name has a space).
std::string courseTag(const std::string& course, std::uint64_t seed) {
    if (course.empty()) return "s" + std::to_string(seed);
    std::string tag;
    // The cast matters: isalnum is undefined for negative char values.
    for (char c : course) tag += (std::isalnum(static_cast<unsigned char>(c)) || c == '-') ? c : '-';
    return tag;
}

}  // namespace

// Aircraft 2, no course name, seed 42 and fingerprint 255 give "best-a2-s42-00000000000000ff.run".
// A named course leaves the seed out.
fs::path BestRuns::fileFor(int aircraft, const std::string& course, std::uint64_t seed, std::uint64_t fingerprint) {
    char fp[17];
    std::snprintf(fp, sizeof fp, "%016llx", static_cast<unsigned long long>(fingerprint));
    return runsFolder() / ("best-a" + std::to_string(aircraft) + "-" + courseTag(course, seed) + "-" + fp + ".run");
}

// The whole value must be a number that fits an int: "12x", an empty value and an overflow all
// give -1.
int BestRuns::scoreOf(const std::string& line) {
    const std::string text = fieldOf(line, "score");
    int score = -1;
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), score);
    return ec == std::errc() && p == text.data() + text.size() ? score : -1;
}

bool BestRuns::finished(const std::string& line) {
    const std::string end = fieldOf(line, "end");
    return end == "crash" || end == "time";
}

bool BestRuns::keep(const engine::RunHeader& header, std::span<const std::uint8_t> file) {
    const int score = scoreOf(header.result);
    if (!finished(header.result) || score < 0) return false;
    const fs::path path = fileFor(header);
    // An equal score keeps the older run. A kept file that cannot be read counts as none, so the
    // new run replaces it.
    if (auto kept = best(header.aircraft, header.course, header.seed, header.courseFingerprint);
        kept && scoreOf(kept->header.result) >= score)
        return false;
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::string error;
    if (!engine::writeRunFile(path, file, error)) {
        engine::logError(error);
        return false;
    }
    engine::announceCommit(path);  // the browser copies the data folder to the page's storage
    engine::log(engine::concat("best run of aircraft ", header.aircraft, " on this course kept: score ", score));
    pruneAllBut(path);
    return true;
}

std::optional<engine::Run> BestRuns::best(int aircraft, const std::string& course, std::uint64_t seed, std::uint64_t fingerprint) {
    const fs::path path = fileFor(aircraft, course, seed, fingerprint);
    std::error_code ec;
    if (!fs::exists(path, ec)) return std::nullopt;
    std::string error;
    auto run = engine::readRunFile(path, error);
    if (!run) engine::logWarning(engine::concat("the kept best run ", path.string(), " is passed over: ", error));
    return run;
}

void BestRuns::pruneAllBut(const fs::path& kept) {
    std::vector<std::pair<fs::file_time_type, fs::path>> files;
    std::error_code ec;
    // The error_code forms keep a folder failure from throwing; the walk just ends.
    fs::directory_iterator it(kept.parent_path(), ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const fs::path p = it->path();
        if (p.extension() != ".run" || p.filename().string().rfind("best-", 0) != 0 || p == kept) continue;
        std::error_code timeEc;
        const auto when = fs::last_write_time(p, timeEc);
        // A file whose time cannot be read is neither counted nor removed.
        if (!timeEc) files.emplace_back(when, p);
    }
    if (files.size() < kMaxKept) return;
    std::sort(files.begin(), files.end());  // oldest first
    // The kept file is not in the list, so 39 others may stay: of 42, the oldest 3 go.
    for (std::size_t i = 0; i + kMaxKept <= files.size(); ++i) fs::remove(files[i].second, ec);
}

}  // namespace Skyrig
