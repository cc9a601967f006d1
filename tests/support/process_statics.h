#pragma once
// The check that keeps process-wide state from passing between tests: every static of the
// engine and the game that a test program holds either starts afresh before each test (it is
// an engine::ProcessWide) or is listed with why it need not (a constant made at start-up, a
// registry filled once, a count its objects take back, a slot its scopes put back). The
// statics are read from the program's own symbol table (nm), which holds every object the
// compiler gave static storage, whatever its form; a program holds what its tests can reach,
// so each test program checks its own.
#include <string>

namespace testing_support {

// Adds the case ProcessStaticsOf<program>.EveryStaticStartsAfreshOrSaysWhyItNeedNot to the
// running test program. Called by the tests' main.
void registerProcessStaticsCheck();

// A symbol's demangled name made comparable with a ProcessWide's: no anonymous namespaces, no
// ABI tags, a function's parameters left out ("Skyrig::picks()::source").
std::string comparableStaticName(std::string name);

// True for a static that may keep its value for the whole process (the list in
// process_statics.cpp, each with its reason).
bool keptForTheProcess(const std::string& comparableName);

}  // namespace testing_support
