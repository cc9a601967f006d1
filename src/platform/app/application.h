#pragma once
// The application: parses the command line, chooses the backends once, loads the first
// scene and runs the frame loop (headless: a fixed frame time).
#include <functional>

namespace engine {

class TypeRegistry;

using TypeRegistration = std::function<void(TypeRegistry&)>;

int runApplication(int argc, char** argv, const TypeRegistration& registerTypes);

}  // namespace engine
