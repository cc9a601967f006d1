#pragma once
// Window tests and the leak checker: Mesa unloads its software driver when the display
// closes; kept loaded, LeakSanitizer can still name it at exit and leave what the system's
// libraries keep for the life of the process to the suppressions in support_main.cpp.
namespace testing_support {
bool pinSoftwareGlDriver();
}
