// The contact sheet: the pictures in rows at one width, captioned, as one PNG.
#include <gtest/gtest.h>

#include "platform/render.h"
#include "tests/temp_dir.h"

namespace fr {
namespace {

std::filesystem::path SolidPng(const test::TempDir& dir, const std::string& name, int w, int h, uint8_t r, uint8_t g,
                               uint8_t b) {
  std::vector<uint8_t> px(static_cast<size_t>(w * h) * 4);
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = r;
    px[i + 1] = g;
    px[i + 2] = b;
    px[i + 3] = 255;
  }
  const std::filesystem::path file = dir.path() / name;
  EXPECT_TRUE(WritePng(file, w, h, px));
  return file;
}

TEST(ContactSheet, PicturesSitInRowsAtOneWidthWithTheirCaptionsUnder) {
  test::TempDir dir;
  // A 16:9 and a 4:3 picture, scaled to 64 across: 36 and 48 high.
  const std::vector<ContactSheetPicture> pictures{{SolidPng(dir, "wide.png", 128, 72, 200, 0, 0), "wide"},
                                                  {SolidPng(dir, "square.png", 80, 60, 0, 0, 200), "square"},
                                                  {SolidPng(dir, "third.png", 64, 36, 0, 200, 0), "third"}};
  const std::filesystem::path out = dir.path() / "sheet.png";
  std::string why;
  ASSERT_TRUE(WriteContactSheet(pictures, out, {2, 64}, &why)) << why;
  const std::shared_ptr<Texture> sheet = Texture::Load(out);
  ASSERT_TRUE(sheet);
  // Round the sheet and between tiles a 16 px gap; under each tile a 34 px caption strip.
  EXPECT_EQ(sheet->width(), 16 + 2 * (64 + 16));
  EXPECT_EQ(sheet->height(), 16 + (48 + 34 + 16) + (36 + 34 + 16)) << "each row as tall as its tallest picture";
  EXPECT_NEAR(sheet->GetPixel(16 + 32, 16 + 18).r, 200 / 255.f, 0.02f);
  EXPECT_NEAR(sheet->GetPixel(96 + 32, 16 + 24).b, 200 / 255.f, 0.02f);
  EXPECT_NEAR(sheet->GetPixel(16 + 32, 114 + 18).g, 200 / 255.f, 0.02f) << "the third starts the second row";
  // The caption under the first tile is drawn in a light colour over the dark sheet.
  float brightest = 0.f;
  for (int y = 16 + 36; y < 16 + 48 + 34; ++y)
    for (int x = 16; x < 16 + 64; ++x) brightest = std::max(brightest, sheet->GetPixel(x, y).g);
  EXPECT_GT(brightest, 0.6f);
}

TEST(ContactSheet, NothingToShowOrAnUnreadablePictureIsRefusedWithTheReason) {
  test::TempDir dir;
  const std::filesystem::path out = dir.path() / "sheet.png";
  std::string why;
  EXPECT_FALSE(WriteContactSheet({}, out, {}, &why));
  EXPECT_NE(why.find("no pictures"), std::string::npos) << why;
  const std::filesystem::path text = dir.Write("notes.png", "not a picture");
  EXPECT_FALSE(WriteContactSheet({{text, "notes"}}, out, {}, &why));
  EXPECT_NE(why.find("notes.png cannot be read"), std::string::npos) << why;
  EXPECT_FALSE(WriteContactSheet({{dir.path() / "missing.png", "missing"}}, out, {}, &why));
  EXPECT_NE(why.find("missing.png cannot be read"), std::string::npos) << why;
  EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
}  // namespace fr
