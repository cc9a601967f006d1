/*
 * Reads a float or double through std::from_chars where the library has it, and through strtod
 * elsewhere. strtod accepts more, such as leading spaces, '+' and hexadecimal, so numberEnd first
 * measures the part from_chars would take and byStrtod converts a copy of just that: "0x10" reads
 * as 0 and stops at the x. The value is assigned only on success, while an out-of-range number
 * still reports its end.
 */
#include "platform/core/number_text.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {

namespace {

// The word must be in lower case, as only the text is lowered.
bool startsWithNoCase(const char* first, const char* last, const char* word) {
    for (; *word; ++word, ++first)
        if (first == last || std::tolower(static_cast<unsigned char>(*first)) != *word) return false;
    return true;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The end of the number from_chars would read at `first`, or `first` for none.
const char* numberEnd(const char* first, const char* last) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    // The longer word is tried first, or "infinity" would end after "inf".
    if (startsWithNoCase(p, last, "infinity")) return p + 8;
    if (startsWithNoCase(p, last, "inf")) return p + 3;
    if (startsWithNoCase(p, last, "nan")) {
        p += 3;
        // nan(n-char-sequence): taken only when the parenthesis closes.
        if (p != last && *p == '(') {
            const char* q = p + 1;
            while (q != last && (std::isalnum(static_cast<unsigned char>(*q)) || *q == '_')) ++q;
            if (q != last && *q == ')') return q + 1;
        }
        return p;
    }
    const char* digitsStart = p;
    while (p != last && isDigit(*p)) ++p;
    bool anyDigit = p != digitsStart;
    if (p != last && *p == '.') {
        const char* fraction = ++p;
        while (p != last && isDigit(*p)) ++p;
        anyDigit = anyDigit || p != fraction;
    }
    // A lone "-" or "." is no number.
    if (!anyDigit) return first;
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        const char* exponent = q;
        while (q != last && isDigit(*q)) ++q;
        // An exponent counts only with a digit: "2e+" ends after the 2.
        if (q != exponent) p = q;
    }
    return p;
}

template <typename T>
std::from_chars_result byStrtod(const char* first, const char* last, T& value) {
    const char* end = numberEnd(first, last);
    if (end == first) return {first, std::errc::invalid_argument};
    const std::string text(first, end);  // strtod needs the terminating NUL
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // be taken for this number's.
    errno = 0;
    const double read = std::strtod(text.c_str(), nullptr);
    // Written infinity leaves errno at 0 and is accepted, while "1e999" sets ERANGE. For a float,
    // "1e39" is finite as a double and becomes infinite only in the cast.
    const bool overflow = std::isinf(read) ? errno == ERANGE : std::isinf(static_cast<T>(read)) && std::isfinite(read);
    // A number too small for even the type's subnormals (read as zero) is out of range too.
    const bool underflow = (errno == ERANGE && read == 0.0) || (read != 0.0 && static_cast<T>(read) == T(0));
    if (overflow || underflow) return {end, std::errc::result_out_of_range};
    value = static_cast<T>(read);
    return {end, std::errc()};
}

}  // namespace

std::from_chars_result fromCharsByStrtod(const char* first, const char* last, double& value) {
    return byStrtod(first, last, value);
}
std::from_chars_result fromCharsByStrtod(const char* first, const char* last, float& value) {
    return byStrtod(first, last, value);
}

#if defined(__cpp_lib_to_chars) || defined(__GLIBCXX__)
std::from_chars_result readDecimal(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
std::from_chars_result readDecimal(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
#else
std::from_chars_result readDecimal(const char* first, const char* last, double& value) {
    return fromCharsByStrtod(first, last, value);
}
std::from_chars_result readDecimal(const char* first, const char* last, float& value) {
    return fromCharsByStrtod(first, last, value);
}
#endif

}  // namespace engine
