#pragma once
// A picture the game holds: RGBA pixels shared by whoever keeps a reference (a downloaded
// image, a sprite of the game's resources). Empty for none.
#include <memory>

#include "platform/render/png_file.h"

namespace Skyrig {

using Texture = std::shared_ptr<const engine::PixelImage>;
using Sprite = Texture;

}  // namespace Skyrig
