// Pictures the screens draw without image files: made once per call as
// textures an Image shows (Image::texture). Main thread only.
#pragma once

#include <memory>

#include "platform/ui.h"

namespace fr::kit {

// A five-pointed star on a clear square: filled with FILL, or (FILLED false)
// only its outline in FILL over a faint inside.
std::shared_ptr<Texture> StarTexture(bool filled, Color fill, int size = 96);

}  // namespace fr::kit
