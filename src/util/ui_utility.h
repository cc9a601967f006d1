#pragma once
// The home of helpers for UI elements. It holds none yet: no fields, no operations.
namespace Skyrig {

class UIUtility {};

}  // namespace Skyrig
