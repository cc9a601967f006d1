#pragma once
// Decimal numbers read from text the way std::from_chars reads them: no white space, no '+',
// no hexadecimal, the C locale's '.', "inf" and "nan" accepted; the longest number at the start
// is read and `ptr` points past it; out of range leaves `value` as it was. The standard
// libraries of the native builds have the floating-point from_chars; the browser build's
// libc++ 13 has only the integer one, so there fromCharsByStrtod reads it.
#include <charconv>

namespace engine {

std::from_chars_result readDecimal(const char* first, const char* last, double& value);
std::from_chars_result readDecimal(const char* first, const char* last, float& value);

// The same through strtod on the number from_chars would read (exposed so it is tested
// natively against std::from_chars).
std::from_chars_result fromCharsByStrtod(const char* first, const char* last, double& value);
std::from_chars_result fromCharsByStrtod(const char* first, const char* last, float& value);

}  // namespace engine
