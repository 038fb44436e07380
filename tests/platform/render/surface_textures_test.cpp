/*
 * Holds the cached surface tiles to one rule: their pixels are the same whether painted or read
 * from disk. LoadOrPaint reads a whole cache file and otherwise paints, then tries to write the
 * file for the next call, and its result tells which of these happened. ReadOrPaintInBackground
 * and MakeTiles split that work in two, first the pixels and then the textures. Each test works in
 * its own TempDir, so its first load finds no cache.
 */
#include "platform/render/surface_textures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "tests/temp_dir.h"

namespace fr {
namespace {

using Result = SurfaceTextures::CacheResult;

// A file that cannot be opened reads as an empty list, the same as an empty file.
std::vector<uint8_t> ReadAll(const std::filesystem::path& f) {
  std::ifstream in(f, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::filesystem::path& f, const std::vector<uint8_t>& bytes) {
  std::ofstream out(f, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(SurfaceTexturesTest, CacheIsWrittenOnceAndReadBackTheSame) {
  test::TempDir dir;
  const auto file = dir.path() / SurfaceTextures::kCacheFile;
  Result result;
  const SurfaceTextureSet painted = SurfaceTextures::LoadOrPaint(file, &result);
  EXPECT_EQ(result, Result::Painted);
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp")) << "the temporary file is renamed into place";
  const SurfaceTextureSet read = SurfaceTextures::LoadOrPaint(file, &result);
  EXPECT_EQ(result, Result::Read);
  for (int k = 0; k < kSurfaceKinds; ++k) {
    const auto& a = painted[static_cast<size_t>(k)];
    ASSERT_TRUE(a && read[static_cast<size_t>(k)]);
    EXPECT_EQ(a->width(), kSurfaceTextureSize);
    EXPECT_EQ(a->pixels(), read[static_cast<size_t>(k)]->pixels()) << SurfaceName(static_cast<SurfaceKind>(k));
    // The cache relies on this: if painting varied, a tile read back could differ from one painted
    // afresh, and a rewritten file could not be compared byte for byte.
    EXPECT_EQ(a->pixels(), PaintSurface(static_cast<SurfaceKind>(k))) << "painting is the same every time";
  }
}

TEST(SurfaceTexturesTest, TilesReadOffTheMainThreadAreTheSameAndShortPixelsMakeNone) {
  test::TempDir dir;
  const auto file = dir.path() / SurfaceTextures::kCacheFile;
  SurfaceTextures::Pixels painted = SurfaceTextures::ReadOrPaintInBackground(file).get();
  EXPECT_EQ(painted.result, Result::Painted);
  const SurfaceTextureSet tiles = SurfaceTextures::MakeTiles(painted);
  SurfaceTextures::Pixels read = SurfaceTextures::ReadOrPaintInBackground(file).get();
  EXPECT_EQ(read.result, Result::Read);
  EXPECT_EQ(read.rgba, painted.rgba);
  ASSERT_TRUE(tiles[static_cast<size_t>(SurfaceKind::Glass)]);
  EXPECT_EQ(tiles[static_cast<size_t>(SurfaceKind::Glass)]->pixels(), PaintSurface(SurfaceKind::Glass));
  // One pixel of four bytes too few. No tile at all is made, not even those whose pixels are all
  // there.
  read.rgba.resize(read.rgba.size() - 4);
  for (const auto& tile : SurfaceTextures::MakeTiles(read)) EXPECT_FALSE(tile);
}

TEST(SurfaceTexturesTest, DamagedCacheIsPaintedAgainAndRewritten) {
  test::TempDir dir;
  const auto file = dir.path() / SurfaceTextures::kCacheFile;
  SurfaceTextures::LoadOrPaint(file);
  // Each case damages a fresh copy of these bytes, so no damage carries over to the next.
  const std::vector<uint8_t> good = ReadAll(file);
  ASSERT_GT(good.size(), 1000u);
  const std::vector<uint8_t> reference = PaintSurface(SurfaceKind::Brick);
  struct Case {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> damage;
  };
  // The flipped pixel leaves length and header as they were, so only a check over the contents can
  // notice it. The byte added at the end leaves all the good data in place, so the length has to
  // match exactly too.
  const Case cases[] = {
      {"empty", [](std::vector<uint8_t>& b) { b.clear(); }},
      {"cut short", [](std::vector<uint8_t>& b) { b.resize(b.size() / 2); }},
      {"a pixel flipped", [](std::vector<uint8_t>& b) { b[b.size() / 2] ^= 0x5A; }},
      {"another version", [](std::vector<uint8_t>& b) { b[4] ^= 0x01; }},
      {"bytes after the end", [](std::vector<uint8_t>& b) { b.push_back(0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bytes = good;
    c.damage(bytes);
    WriteAll(file, bytes);
    Result result;
    const SurfaceTextureSet tiles = SurfaceTextures::LoadOrPaint(file, &result);
    EXPECT_EQ(result, Result::Damaged);
    EXPECT_EQ(tiles[static_cast<size_t>(SurfaceKind::Brick)]->pixels(), reference);
    EXPECT_EQ(ReadAll(file), good) << "the cache is written again whole";
  }
}

TEST(SurfaceTexturesTest, UnwritableCacheStillGivesTextures) {
  test::TempDir dir;
  // A plain file stands where the cache's folder should be, so nothing can be opened or created
  // beneath it, whatever rights the test runs with.
  const auto blocker = dir.path() / "file";
  WriteAll(blocker, {1, 2, 3});
  Result result;
  const SurfaceTextureSet tiles = SurfaceTextures::LoadOrPaint(blocker / SurfaceTextures::kCacheFile, &result);
  // Missing, unlike Painted, means the tiles were painted but no cache was left for the next call.
  EXPECT_EQ(result, Result::Missing);
  EXPECT_EQ(tiles[0]->pixels(), PaintSurface(SurfaceKind::Asphalt));
}

}  // namespace
}  // namespace fr
