// The textures of the world's surfaces, painted by our own code: asphalt,
// lane paint, kerb stripes, paving, grass, dirt, concrete, brick and glass.
// Each is a square tile that repeats without a seam. Materials show them
// through Material::Surface (material.h), laid on in world space, so a mesh
// needs no texture coordinates for them.
//
// In a window the tiles are painted once and kept in a cache file in the data
// folder (kCacheFile): versioned, written whole under a temporary name and
// renamed, and painted again and rewritten when it is missing, damaged or of
// another version. Headless no pixel is painted: each tile is a single pixel
// of its mean colour, since nothing is drawn.
// Main thread only, except where a declaration says otherwise.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/render/texture.h"

namespace fr {

// The neutral kinds (lane paint, paving, concrete, brick, glass) are light
// grey with their detail and take their colour from the material's tint;
// the others have their own colour and are shown with a white tint.
enum class SurfaceKind : uint8_t {
  Asphalt,    // dark grain with lighter stones and a few patches
  LanePaint,  // white with wear; tint it yellow for the centre lines
  Kerb,       // red and white diagonal bands, whichever way the kerb runs
  Paving,     // square slabs with joints
  Grass,      // mottled greens
  Dirt,       // browns with pebbles and ruts
  Concrete,   // a fine speckle with faint panel seams
  Brick,      // courses of bricks with mortar
  Glass,      // panes with frames and a sheen
  Ground,     // grey-brown mottling with stones and tufts, for ground tinted by its vertices
};
inline constexpr int kSurfaceKinds = 10;

// The name of KIND ("asphalt", "lane paint", ...), for logs and pictures.
std::string_view SurfaceName(SurfaceKind kind);
// Metres of world one tile of KIND covers where the material gives none.
float SurfaceTileMetres(SurfaceKind kind);

// Pixels a side of every tile.
inline constexpr int kSurfaceTextureSize = 256;

// The RGBA pixels (top row first) of KIND's tile, SIZE a side: the same
// every call. Any thread.
std::vector<uint8_t> PaintSurface(SurfaceKind kind, int size = kSurfaceTextureSize);

using SurfaceTextureSet = std::array<std::shared_ptr<Texture>, kSurfaceKinds>;

// A tile of cloud cover (grey: 0 clear sky, 255 thick cloud), SIZE a side,
// for the sky; the same every call. Any thread.
std::vector<uint8_t> PaintClouds(int size = kSurfaceTextureSize);

class SurfaceTextures {
 public:
  static constexpr const char* kCacheFile = "surface-textures.bin";
  // Bumped whenever PaintSurface paints differently, so old caches are painted again.
  static constexpr uint32_t kCacheVersion = 1;

  // KIND's texture, the same one for every caller while the renderer lives
  // (it keeps them). Without a renderer, a single pixel of the mean colour.
  static std::shared_ptr<Texture> Get(SurfaceKind kind);

  // What the last Load found, for the log and tests.
  enum class CacheResult { Read, Missing, Damaged, Painted };
  // Reads every tile from FILE, or paints them and writes FILE (atomically)
  // when it is missing, damaged or of another version. Returns the tiles in
  // SurfaceKind order and says in *RESULT what happened. Any thread, one
  // caller per file.
  static SurfaceTextureSet LoadOrPaint(const std::filesystem::path& file, CacheResult* result = nullptr);

  // LoadOrPaint in two steps, so the slow one runs off the main thread while
  // the window opens: the tiles' pixels in SurfaceKind order (any thread),
  // then the textures made of them (main thread; empty if the pixels are not
  // every tile's).
  struct Pixels {
    std::vector<uint8_t> rgba;
    CacheResult result = CacheResult::Read;
  };
  static Pixels ReadOrPaint(const std::filesystem::path& file);
  static std::future<Pixels> ReadOrPaintInBackground(std::filesystem::path file);
  static SurfaceTextureSet MakeTiles(const Pixels& read);
};

}  // namespace fr
