// The smaller copies of a picture a texture is read from at a distance, made
// on the CPU: each level is the one above halved, every texel the mean of the
// 2 x 2 it covers (of an odd size, the last row or column is left out), down
// to one texel. A software rasterizer makes them by drawing, which first
// compiles a drawing program of its own (tens of milliseconds at the first
// start after an install); this costs a few hundred microseconds a picture.
// Pure; any thread.
#pragma once

#include <cstdint>
#include <vector>

namespace fr {

struct MipLevel {
  int width = 0, height = 0;
  std::vector<uint8_t> texels;  // CHANNELS bytes a texel, rows top first
};

// PIXELS (WIDTH x HEIGHT, CHANNELS bytes a texel) halved: max(1, size / 2) a
// side. Empty when PIXELS is null or a size is not positive.
MipLevel HalveImage(const uint8_t* pixels, int width, int height, int channels);

}  // namespace fr
