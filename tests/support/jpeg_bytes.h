#pragma once
// Small JPEG files made in the test (libjpeg-turbo), so no picture is checked in.
#include <cstdint>
#include <string>

namespace testing_support {

// A width x height JPEG of a left-to-right grey ramp at the given quality.
std::string jpegBytes(int width, int height, int quality = 90, bool progressive = false);

}  // namespace testing_support
