// The program's float maths is the correctly rounded one, whichever C library is underneath:
// the desktop's and the browser's float functions each miss it for some arguments (different
// ones), and one seed must fly one game on both.
#include <gtest/gtest.h>

#include <cmath>

#if !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

namespace {

// The argument goes through a volatile, so the compiler cannot work the value out itself.
float opaque(float x) {
    volatile float v = x;
    return v;
}

TEST(FloatMathsTest, GivesTheCorrectlyRoundedValueWhereTheCLibraryMissesIt) {
    // Arguments where the desktop C library's float function is one ulp off; the wanted value
    // is the true one rounded to float (worked out in extended precision).
    struct Case {
        const char* what;
        float got, want;
    } cases[] = {
        {"sin", std::sin(opaque(0x1.00015p-1f)), 0x1.eaf0d6p-2f},
        {"cos", std::cos(opaque(0x1.000feap-1f)), 0x1.c14aep-1f},
        {"tan", std::tan(opaque(0x1.99a1cep-4f)), 0x1.9b00d2p-4f},
        {"asin", std::asin(opaque(0x1.48017ap-7f)), 0x1.4802ep-7f},
        {"acos", std::acos(opaque(0x1.47aebcp-7f)), 0x1.8f9056p+0f},
        {"atan", std::atan(opaque(0x1.003ed6p-1f)), 0x1.db2af6p-2f},
        {"atan2", std::atan2(opaque(0x1.000194p-1f), opaque(0.7f)), 0x1.3d92d6p-1f},
        {"exp", std::exp(opaque(0x1.002ad2p-1f)), 0x1.a635e6p+0f},
        {"pow", std::pow(opaque(0x1.01f9p-1f), opaque(1.37f)), 0x1.905d6cp-2f},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what << ": " << std::hexfloat << c.got;
}

TEST(FloatMathsTest, SineAndCosineTogetherMatchThemApart) {
    // Compilers join a sine and a cosine of one argument into one sincosf call.
    const float x = opaque(0x1.000feap-1f);
    float s = 0, c = 0;
    sincosf(x, &s, &c);
    EXPECT_EQ(s, std::sin(x));
    EXPECT_EQ(c, std::cos(x));
}

#if !defined(__EMSCRIPTEN__)
TEST(FloatMathsTest, SharedLibrariesCallTheProgramsOwn) {
    // The physics library is a shared library here: its calls are bound by the dynamic linker,
    // which must find the program's definitions before the C library's.
    for (const char* name : {"sinf", "cosf", "sincosf", "acosf", "asinf", "atan2f", "powf"}) {
        void* found = dlsym(RTLD_DEFAULT, name);
        void* inLibm = dlsym(RTLD_NEXT, name);
        ASSERT_NE(found, nullptr) << name;
        EXPECT_NE(found, inLibm) << name << " resolves to the C library's";
    }
    EXPECT_EQ(dlsym(RTLD_DEFAULT, "sinf"), reinterpret_cast<void*>(&sinf));
}
#endif

}  // namespace
