#pragma once
// Sprites by name, for UI images: pictures the game hands over at run time (a downloaded
// promotion image, say) and PNG files under the asset folders' sprites/ (sprites/NAME.png),
// read the first time they are asked for. Plain data, also in headless runs; the window's
// renderer makes textures of them. Frame-loop thread only. What is set and read is kept for the
// process (a ProcessWide, so each test starts without it).
#include <memory>
#include <string>

#include "platform/render/png_file.h"

namespace engine {

namespace Sprites {
// Sets (or replaces) the picture of a name; it is preferred over a file of the same name.
void set(const std::string& name, PixelImage image);
void remove(const std::string& name);
// The picture of a name, or null when there is neither a set one nor a readable file (one
// warning line per name). The same pointer comes back until the name is set again.
std::shared_ptr<const PixelImage> find(const std::string& name);
}  // namespace Sprites

}  // namespace engine
