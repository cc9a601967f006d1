// The day of the daily course is the UTC date: the same for every player that day, another the
// next; its course's name and seed follow from the date alone.
#include <gtest/gtest.h>

#include <chrono>

#include "runs/course.h"
#include "runs/daily_date.h"

namespace {

using Skyrig::DailyDate;

std::chrono::system_clock::time_point at(long long secondsSinceEpoch) {
    return std::chrono::system_clock::time_point(std::chrono::seconds(secondsSinceEpoch));
}

TEST(DailyDateTest, TheUtcDateOfAMoment) {
    struct Case {
        long long seconds;
        const char* date;
    };
    const Case cases[] = {
        {0, "1970-01-01"},
        {86399, "1970-01-01"},           // the last second of the day
        {86400, "1970-01-02"},
        {951782400, "2000-02-29"},       // a leap day of a year divisible by 400
        {951868800, "2000-03-01"},
        {1735689599, "2024-12-31"},
        {1735689600, "2025-01-01"},
        {4107542399, "2100-02-28"},      // 2100 is no leap year: 28 February, then 1 March
        {4107542400, "2100-03-01"},
        {-1, "1969-12-31"},
    };
    for (const Case& c : cases) EXPECT_EQ(DailyDate::of(at(c.seconds)).text(), c.date) << c.seconds;
    EXPECT_EQ(DailyDate::of(at(1735689600)).number(), 20250101);
}

TEST(DailyDateTest, OneCourseADayNamedAndSeededByItsDate) {
    const DailyDate a = DailyDate::of(at(1735689600));          // 2025-01-01 00:00
    const DailyDate sameDay = DailyDate::of(at(1735689600 + 86399));
    const DailyDate next = DailyDate::of(at(1735689600 + 86400));
    EXPECT_EQ(a.courseName(), "daily 2025-01-01");
    EXPECT_EQ(a.seed(), sameDay.seed());
    EXPECT_NE(a.seed(), next.seed());
    EXPECT_TRUE(Skyrig::Course::isDaily({a.courseName(), a.seed()}));
    EXPECT_FALSE(Skyrig::Course::isDaily({"", 7}));
}

TEST(DailyDateTest, DailyIsChosenInTheMenuAndAPlainGameFliesTheLaunchsCourse) {
    EXPECT_EQ(Skyrig::Course::next(41).name, "");
    EXPECT_EQ(Skyrig::Course::next(41).seed, 41u);
    Skyrig::Course::dailyChosen = true;
    const engine::RunCourse daily = Skyrig::Course::next(41);
    EXPECT_EQ(daily.name, DailyDate::today().courseName());
    EXPECT_EQ(daily.seed, DailyDate::today().seed());
    Skyrig::Course::dailyChosen = false;
}

}  // namespace
