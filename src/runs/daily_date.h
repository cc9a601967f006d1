#pragma once
// The daily course's day: the UTC date, so that every player flies the same course that day
// wherever they are, its name ("daily 2025-06-01") and its seed (from the name alone).
#include <chrono>
#include <cstdint>
#include <string>

namespace Skyrig {

struct DailyDate {
    int year = 1970, month = 1, day = 1;

    static DailyDate of(std::chrono::system_clock::time_point when);
    static DailyDate today() { return of(std::chrono::system_clock::now()); }

    std::string text() const;        // "2025-06-01"
    int number() const { return year * 10000 + month * 100 + day; }  // 20250601
    std::string courseName() const { return "daily " + text(); }
    std::uint64_t seed() const;
};

}  // namespace Skyrig
