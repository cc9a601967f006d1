#include "runs/daily_date.h"

#include <cstdio>

namespace Skyrig {

DailyDate DailyDate::of(std::chrono::system_clock::time_point when) {
    // Days since 1970-01-01 to a civil date in the proleptic Gregorian calendar (the
    // era-based conversion: 400-year eras of 146097 days, years starting in March).
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(when.time_since_epoch()).count();
    long long z = (seconds >= 0 ? seconds : seconds - 86399) / 86400 + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    DailyDate d;
    d.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    d.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    d.year = static_cast<int>(yoe + era * 400 + (d.month <= 2 ? 1 : 0));
    return d;
}

std::string DailyDate::text() const {
    char s[16];
    std::snprintf(s, sizeof s, "%04d-%02d-%02d", year, month, day);
    return s;
}

std::uint64_t DailyDate::seed() const {
    // FNV-1a over the course's name: the same for every build and every player.
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : courseName()) h = (h ^ c) * 0x100000001b3ull;
    return h;
}

}  // namespace Skyrig
