// The browser build reads decimal numbers through strtod (its libc++ has no floating-point
// from_chars): here that reading must give what std::from_chars gives, for doubles and floats,
// on the numbers settings and scene files hold and on the texts from_chars refuses or stops in.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/core/number_text.h"

namespace {

template <typename T>
void expectSameAsFromChars(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    T expected = T(7), got = T(7);  // out of range and refused texts leave the value alone
    const auto want = std::from_chars(first, last, expected);
    const auto have = engine::fromCharsByStrtod(first, last, got);
    EXPECT_EQ(have.ec, want.ec) << '"' << text << '"';
    EXPECT_EQ(have.ptr - first, want.ptr - first) << '"' << text << '"' << " read up to";
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(got)) << '"' << text << '"';
    } else {
        // Bitwise, so -0 and +0 and the last bit of a rounding count.
        EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << '"' << text << "\" gave " << got << ", not " << expected;
    }
}

TEST(NumberTextTest, ReadsAsFromCharsDoes) {
    const char* const texts[] = {
        // numbers as settings and scenes write them
        "1.5", "-2", "0.25", "12", "1e5", "2.5E-3", "00012.50e-2", "-.5", "0.000001", "0.1", "1.", "-0", "-0.0e-999",
        // where from_chars stops early: the number before is read
        "12abc", "0x10", "1e", "1e+", "1.5.2", "3 4",
        // what from_chars refuses outright
        "", ".", "-", "+3", " 4", "abc", "e5",
        // infinities and not-a-numbers, in any case
        "inf", "-Infinity", "INFx", "NaN", "nan(12)", "nan(",
        // out of range either way, and subnormals that are not
        "1e400", "-1e400", "1e-400", "1e-310", "3.5e38", "1e-50", "1e-40", "1.7976931348623157e308", "2e308",
    };
    for (const char* text : texts) {
        expectSameAsFromChars<double>(text);
        expectSameAsFromChars<float>(text);
    }
}

TEST(NumberTextTest, ReadDecimalReadsTheWholeNumber) {
    const std::string text = "-12.75";
    double value = 0;
    const auto result = engine::readDecimal(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(result.ec, std::errc());
    EXPECT_EQ(result.ptr, text.data() + text.size());
    EXPECT_EQ(value, -12.75);
}

}  // namespace
