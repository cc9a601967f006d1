/*
 * Turns untrusted text from players and runs into checked values, or refuses it. The problem
 * functions return an empty string when a field is acceptable and a sentence for the caller
 * otherwise. The two parse functions build on them, handing back a filled struct, or nullopt with
 * the reason in error. The last two functions read a run's course and result line and signal a
 * mismatch by an empty string or nullopt, without a reason. Nothing here keeps state between
 * calls.
 */
#include "server/board_requests.h"

#include <charconv>

#include <nlohmann/json.hpp>

namespace skyrig_server {

namespace {

bool lowerHex(std::string_view s) {
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string hexProblem(std::string_view what, std::string_view s, std::size_t digits) {
    if (s.size() != digits || !lowerHex(s))
        return std::string(what) + " must be " + std::to_string(digits) + " lowercase hex digits";
    return "";
}

bool nameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' ||
           c == '_' || c == '.';
}

// The whole text must be the number: "12x" stops at the x and is refused, as are empty text, a
// leading plus or space, and a value too big for int. A minus sign does parse, so callers check
// the range.
std::optional<int> smallNumber(std::string_view s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

}  // namespace

std::string playerIdProblem(std::string_view id) { return hexProblem("the player id", id, kPlayerIdHexDigits); }

std::string secretProblem(std::string_view secret) { return hexProblem("the secret", secret, kSecretHexDigits); }

std::string nameProblem(std::string_view name) {
    if (name.size() < kMinNameChars || name.size() > kMaxNameChars)
        return "the name must be " + std::to_string(kMinNameChars) + " to " + std::to_string(kMaxNameChars) +
               " characters";
    // Only ASCII passes, so the byte count checked above is also the character count of an
    // accepted name.
    for (char c : name)
        if (!nameChar(c)) return "the name may hold only letters, digits, spaces and - _ .";
    if (name.front() == ' ' || name.back() == ' ') return "the name may not start or end with a space";
    if (name.find("  ") != std::string_view::npos) return "the name may not hold two spaces in a row";
    return "";
}

std::optional<PlayerRequest> parsePlayerRequest(std::string_view body, std::string& error) {
    if (body.size() > kMaxJsonBodyBytes) {
        error = "the body is over " + std::to_string(kMaxJsonBodyBytes) + " bytes";
        return std::nullopt;
    }
    // With false as the third argument, malformed JSON comes back as a discarded value instead of
    // an exception.
    nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "the body must be a JSON object";
        return std::nullopt;
    }
    PlayerRequest r;
    for (auto [key, out] : {std::pair{"id", &r.id}, {"secret", &r.secret}, {"name", &r.name}}) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_string()) {
            error = std::string("\"") + key + "\" must be a string";
            return std::nullopt;
        }
        *out = it->get<std::string>();
    }
    // All three checks run before the loop starts, but only the first problem is reported, in the
    // order id, secret, name.
    for (const std::string& problem : {playerIdProblem(r.id), secretProblem(r.secret), nameProblem(r.name)}) {
        if (!problem.empty()) {
            error = problem;
            return std::nullopt;
        }
    }
    return r;
}

bool validDay(std::string_view d) {
    if (d.size() != 10 || d[4] != '-' || d[7] != '-') return false;
    // The digits must be proven before the arithmetic below, which turns '1','2' into 1 * 10 + 2 =
    // 12.
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (d[i] < '0' || d[i] > '9') return false;
    const int month = (d[5] - '0') * 10 + (d[6] - '0');
    const int day = (d[8] - '0') * 10 + (d[9] - '0');
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

std::optional<BoardQuery> parseBoardQuery(std::string_view board, std::string_view top, std::string_view player,
                                          std::string& error) {
    BoardQuery q;
    if (board == "all") {
        q.board = "all";
    } else if (board.substr(0, 6) == "daily/" && validDay(board.substr(6))) {
        q.board = std::string(board);
    } else {
        error = "the board must be \"all\" or \"daily/YYYY-MM-DD\"";
        return std::nullopt;
    }
    // An empty top or player means not given, and q keeps its default for that field.
    if (!top.empty()) {
        auto n = smallNumber(top);
        if (!n || *n < 1 || *n > kMaxBoardRows) {
            error = "top must be a whole number from 1 to " + std::to_string(kMaxBoardRows);
            return std::nullopt;
        }
        q.top = *n;
    }
    if (!player.empty()) {
        // A valid player leaves error empty, wiping whatever the caller had in it.
        error = playerIdProblem(player);
        if (!error.empty()) return std::nullopt;
        q.player = std::string(player);
    }
    return q;
}

// Maps "daily 2031-05-09" to "daily/2031-05-09", the form parseBoardQuery accepts.
std::string dailyBoardOfCourse(std::string_view course) {
    if (course.size() == 16 && course.substr(0, 6) == "daily " && validDay(course.substr(6)))
        return "daily/" + std::string(course.substr(6));
    return "";
}

std::optional<std::int64_t> scoreOfResultLine(std::string_view line) {
    if (line.substr(0, 7) != "result ") return std::nullopt;
    std::size_t at = line.find(" score=");
    if (at == std::string_view::npos) return std::nullopt;
    // Skips the 7 characters of " score=". In "result score=120 x" the match starts at 6, sharing
    // the prefix's space, so the digits run from 13 up to the space at 16.
    at += 7;
    std::size_t end = line.find(' ', at);
    if (end == std::string_view::npos) end = line.size();
    std::int64_t v = 0;
    auto [p, ec] = std::from_chars(line.data() + at, line.data() + end, v);
    if (ec != std::errc() || p != line.data() + end || v < 0) return std::nullopt;
    return v;
}

}  // namespace skyrig_server
