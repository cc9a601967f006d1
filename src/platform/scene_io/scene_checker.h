#pragma once
// Reads a scene or template file's text and checks all of it before anything is built: JSON
// syntax, the keys of objects and components, every field value against its field's type, and
// every reference (to an object or component of the same file, to a template, to an operation
// a component has). The first fault is one error line naming the file and the object, and the
// file gives nothing. Templates named by fields are read and checked through the loader.
#include <optional>
#include <string>
#include <vector>

#include "platform/scene_io/scene_desc.h"

namespace engine {

class SceneLoader;

// The file's root objects; empty after one error line. `fileLabel` names the file in it.
std::optional<std::vector<ObjectDesc>> checkSceneText(SceneLoader& loader, const std::string& text,
                                                      const std::string& fileLabel);

}  // namespace engine
