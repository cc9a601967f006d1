/*
 * Reads the arguments as option and value pairs into a ServerOptions that starts at its defaults.
 * The first missing value, unknown option or bad number ends the parse with a message in `error`;
 * a repeated option keeps its last value.
 */
#include "server/server_options.h"

#include <charconv>

namespace skyrig_server {

namespace {

// The end check refuses trailing text: "80x" parses as 80 but stops before the x. Empty or
// overflowing input fails through `ec`, and `out` changes only on success.
bool number(const std::string& s, int low, int high, int& out) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < low || v > high) return false;
    out = v;
    return true;
}

}  // namespace

std::optional<ServerOptions> parseServerOptions(const std::vector<std::string>& args, std::string& error) {
    ServerOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return std::nullopt;
        }
        const std::string& v = args[++i];
        bool ok = true;
        if (a == "--data") o.dataDir = v;
        else if (a == "--db") o.db = v;
        else if (a == "--host") o.host = v;
        else if (a == "--port") ok = number(v, 0, 65535, o.port);
        else if (a == "--threads") ok = number(v, 1, 256, o.threads);
        else if (a == "--runs-per-minute") ok = number(v, 1, 1'000'000, o.runsPerMinute);
        else if (a == "--requests-per-minute") ok = number(v, 1, 1'000'000, o.requestsPerMinute);
        else {
            error = "unknown option " + a;
            return std::nullopt;
        }
        if (!ok) {
            error = a + " takes a number in range, not \"" + v + "\"";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace skyrig_server
