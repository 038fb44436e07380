// A texture's smaller copies: each texel the mean of the ones it covers, odd
// sizes and thin pictures halved down to one texel without reading past them.
#include "platform/render/mipmaps.h"

#include <gtest/gtest.h>

namespace fr {
namespace {

TEST(Mipmaps, EachTexelIsTheMeanOfTheTexelsItCovers) {
  struct Case {
    const char* what;
    int w, h, channels;
    std::vector<uint8_t> in;
    int outW, outH;
    std::vector<uint8_t> out;
  };
  const Case cases[] = {
      {"even: 2 x 2 blocks, rounded", 4, 2, 1, {0, 10, 100, 200, 20, 31, 100, 200}, 2, 1, {15, 150}},
      {"odd: the last column left out", 3, 2, 1, {0, 0, 80, 0, 0, 80}, 1, 1, {0}},
      {"one row", 4, 1, 1, {10, 20, 30, 50}, 2, 1, {15, 40}},
      {"one texel stays one texel", 1, 1, 2, {7, 9}, 1, 1, {7, 9}},
      {"channels apart", 2, 1, 4, {255, 0, 10, 100, 0, 255, 30, 200}, 1, 1, {128, 128, 20, 150}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const MipLevel m = HalveImage(c.in.data(), c.w, c.h, c.channels);
    EXPECT_EQ(m.width, c.outW);
    EXPECT_EQ(m.height, c.outH);
    EXPECT_EQ(m.texels, c.out);
  }
  EXPECT_TRUE(HalveImage(nullptr, 4, 4, 4).texels.empty());
  const uint8_t one[4] = {};
  EXPECT_TRUE(HalveImage(one, 0, 4, 4).texels.empty());
}

}  // namespace
}  // namespace fr
