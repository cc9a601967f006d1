// The C library's single-precision maths, made the same on every platform the game runs on.
//
// The desktop's C library and the browser's compute sinf, powf and the rest a little
// differently: each is within an ulp or so of the true value, but not the same ulp. The
// flight (the aircraft's physics, the bot's look-ahead) turns a last-bit difference into a
// different game within a minute, so one seed would fly one game natively and another in the
// browser. These definitions take the place of the C library's in the whole program - the
// physics library calls them too, the desktop's dynamic linker binding its calls to the
// program's own definitions first. Each works in double precision and rounds once to float:
// both libraries' double functions are accurate to well under a float's last bit, so the
// rounded results agree (checked over more than a hundred million arguments of each) and are
// the correctly rounded value in all but vanishingly rare cases.
//
// This file is built with -fno-builtin and includes no maths header, so the compiler neither
// turns these bodies back into calls of the float functions nor compares them with its own
// declarations.

extern "C" {

double sin(double);
double cos(double);
double tan(double);
double asin(double);
double acos(double);
double atan(double);
double atan2(double, double);
double exp(double);
double exp2(double);
double log(double);
double log2(double);
double log10(double);
double pow(double, double);
void sincos(double, double*, double*);  // both libraries' give exactly their sin and cos

// Linked in by every program that links the engine's core (its link options name this).
int skyrig_float_maths = 1;

float sinf(float x) { return static_cast<float>(sin(x)); }
float cosf(float x) { return static_cast<float>(cos(x)); }
void sincosf(float x, float* s, float* c) {
    double ds = 0, dc = 0;
    sincos(x, &ds, &dc);
    *s = static_cast<float>(ds);
    *c = static_cast<float>(dc);
}
float tanf(float x) { return static_cast<float>(tan(x)); }
float asinf(float x) { return static_cast<float>(asin(x)); }
float acosf(float x) { return static_cast<float>(acos(x)); }
float atanf(float x) { return static_cast<float>(atan(x)); }
float atan2f(float y, float x) { return static_cast<float>(atan2(y, x)); }
float expf(float x) { return static_cast<float>(exp(x)); }
float exp2f(float x) { return static_cast<float>(exp2(x)); }
float logf(float x) { return static_cast<float>(log(x)); }
float log2f(float x) { return static_cast<float>(log2(x)); }
float log10f(float x) { return static_cast<float>(log10(x)); }
float powf(float x, float y) { return static_cast<float>(pow(x, y)); }

}  // extern "C"
