// Fuzz target: any bytes a client sends the board server as a player's request, a board's
// query or a run's result line are taken only as the checks say, or refused with a reason.
// The first byte picks the reader; a board query is three fields split at newlines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "server/board_requests.h"

namespace {

void playerRequest(std::string_view body) {
    std::string error;
    auto r = skyrig_server::parsePlayerRequest(body, error);
    if (!r) {
        if (error.empty()) std::abort();  // a refusal always says why
        return;
    }
    if (!skyrig_server::playerIdProblem(r->id).empty() || !skyrig_server::secretProblem(r->secret).empty() ||
        !skyrig_server::nameProblem(r->name).empty())
        std::abort();
    for (unsigned char c : r->name)
        if (c < 0x20 || c >= 0x7f || c == '\'' || c == ';' || c == '"') std::abort();
}

void boardQuery(std::string_view text) {
    std::string_view fields[3];
    for (int i = 0; i < 3; ++i) {
        const std::size_t nl = text.find('\n');
        fields[i] = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    }
    std::string error;
    auto q = skyrig_server::parseBoardQuery(fields[0], fields[1], fields[2], error);
    if (!q) {
        if (error.empty()) std::abort();
        return;
    }
    if (q->top < 1 || q->top > skyrig_server::kMaxBoardRows) std::abort();
    if (q->board != "all" && !(q->board.size() == 16 && skyrig_server::validDay(std::string_view(q->board).substr(6))))
        std::abort();
    if (!q->player.empty() && !skyrig_server::playerIdProblem(q->player).empty()) std::abort();
}

void resultLine(std::string_view line) {
    auto score = skyrig_server::scoreOfResultLine(line);
    if (score && *score < 0) std::abort();
    const std::string daily = skyrig_server::dailyBoardOfCourse(line);
    if (!daily.empty() && daily.find('/') != 5) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
    case 0: playerRequest(rest); break;
    case 1: boardQuery(rest); break;
    default: resultLine(rest); break;
    }
    return 0;
}
