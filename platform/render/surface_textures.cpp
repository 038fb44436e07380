/*
 * Computes the pixels of the surface tiles from hashed lattice noise and hands them out as
 * textures, with a checksummed cache file in between so that a later start can read instead of
 * paint. PaintPixel gives the colour of one point, PaintSurface runs it over a tile, and
 * ReadOrPaint gathers the tiles in one buffer where tile k starts at byte kTileBytes * k.
 * MakeTiles cuts that buffer into textures on the main thread. Get fills the renderer's whole set
 * on the first request, taking the background result if one is pending, and answers later requests
 * from that set.
 */
#include "platform/render/surface_textures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <future>
#include <system_error>

#include "platform/engine.h"
#include "platform/engine/log.h"
#include "platform/render/render_system.h"

namespace fr {

namespace {

// Unsigned arithmetic, so overflow wraps and a negative coordinate is well defined: the same x, y
// and seed give the same number on every machine, which keeps the tiles repeatable.
uint32_t Hash(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  h *= 0x297a2d39u;
  h ^= h >> 15;
  return h;
}

// Keeps the low 24 bits, which a float holds exactly; dividing by 2^24 - 1 makes both 0 and 1
// reachable.
float Hash01(int x, int y, uint32_t seed) { return static_cast<float>(Hash(x, y, seed) & 0xffffffu) / 16777215.f; }

// C++'s % keeps the sign of v, hence the second step: with period 4, -1 gives -1, then 3. The
// period must be above zero.
int Wrap(int v, int period) { return ((v % period) + period) % period; }

// Smooth noise in 0..1 on a lattice of PERIOD cells across the tile (u, v in
// 0..1), so it repeats seamlessly.
float Noise(float u, float v, int period, uint32_t seed) {
  // The lattice corners are wrapped by the period, which is what closes the seam: with period 4
  // and u just under 1, x0 is 3 and its right neighbour 4 wraps to 0, the corner the left edge
  // starts from.
  const float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  // Eases the fractions so the slope is zero at the lattice points; plain linear blending would
  // show creases along the cells.
  fx = fx * fx * (3.f - 2.f * fx);
  fy = fy * fy * (3.f - 2.f * fy);
  auto at = [&](int i, int j) { return Hash01(Wrap(x0 + i, period), Wrap(y0 + j, period), seed); };
  const float a = at(0, 0) + (at(1, 0) - at(0, 0)) * fx;
  const float b = at(0, 1) + (at(1, 1) - at(0, 1)) * fx;
  return a + (b - a) * fy;
}

// Octaves of noise from PERIOD cells upwards, in 0..1.
float Fbm(float u, float v, int period, int octaves, uint32_t seed) {
  // norm adds up the weights used, so the result stays in 0..1 for any number of octaves: three
  // give 0.5 + 0.25 + 0.125 = 0.875. At least one octave is needed, or this divides zero by zero.
  float sum = 0.f, amp = 0.5f, norm = 0.f;
  for (int o = 0; o < octaves; ++o) {
    // Doubling the period keeps it a whole number, so each octave still repeats at the tile's
    // edge; the seed moves too, so the octaves do not share a pattern.
    sum += Noise(u, v, period << o, seed + static_cast<uint32_t>(o) * 101u) * amp;
    norm += amp;
    amp *= 0.5f;
  }
  return sum / norm;
}

struct Rgb {
  float r, g, b;
};

Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb Scale(Rgb a, float s) { return {a.r * s, a.g * s, a.b * s}; }

// Eased step from 0 at e0 to 1 at e1, flat outside them. The two edges must differ, since their
// difference is the divisor.
float Smooth(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
  return t * t * (3.f - 2.f * t);
}

// Distance (in tiles) to the nearest joint of a grid of COLS x ROWS cells,
// every other row shifted by SHIFT of a cell (bricks); *CELL_X, *CELL_Y get the cell.
float JointDistance(float u, float v, int cols, int rows, float shift, int* cellX, int* cellY) {
  const float y = v * static_cast<float>(rows);
  const int row = static_cast<int>(std::floor(y));
  // A shifted row runs past the last column and wraps: with 4 columns and a shift of 0.5, u = 0.95
  // gives x = 4.3, column 4, so cell 0, the same brick that begins at u = 0. With a shift, ROWS
  // must be even, or the rows would stop alternating across the tile's edge.
  const float x = u * static_cast<float>(cols) + ((row & 1) ? shift : 0.f);
  const int col = static_cast<int>(std::floor(x));
  *cellX = Wrap(col, cols);
  *cellY = Wrap(row, rows);
  const float fx = x - static_cast<float>(col), fy = y - static_cast<float>(row);
  // Dividing by the cell counts turns cell units into tile units, so joints come out equally wide
  // both ways even where cells are not square, as with 4 x 16 bricks.
  return std::min(std::min(fx, 1.f - fx) / static_cast<float>(cols), std::min(fy, 1.f - fy) / static_cast<float>(rows));
}

// Depends on nothing but its arguments, so threads may call it at once. The last argument of each
// noise call is a seed, different per use so that the patterns do not line up. Changing a number
// here changes the tiles, yet a cache painted before still passes ReadCache until kCacheVersion is
// raised.
Rgb PaintPixel(SurfaceKind kind, float u, float v) {
  switch (kind) {
    case SurfaceKind::Asphalt: {
      const float grain = Fbm(u, v, 64, 2, 11);
      const float patch = Fbm(u, v, 4, 3, 12);
      // One hash for each 1/256 of the tile, thus one per pixel at the full tile size.
      const float stone = Hash01(static_cast<int>(u * 256.f), static_cast<int>(v * 256.f), 13);
      Rgb c = Mix({0.17f, 0.17f, 0.18f}, {0.27f, 0.27f, 0.28f}, grain);
      c = Scale(c, 0.88f + 0.2f * patch);
      // The excess over the threshold sets the blend: 0.965 gives 0.035 / 0.07, halfway to the
      // light stone.
      if (stone > 0.93f) c = Mix(c, {0.42f, 0.41f, 0.4f}, (stone - 0.93f) / 0.07f);
      if (stone < 0.04f) c = Scale(c, 0.7f);
      return c;
    }
    case SurfaceKind::LanePaint: {
      const float wear = Fbm(u, v, 8, 4, 21);
      const float speck = Hash01(static_cast<int>(u * 256.f), static_cast<int>(v * 256.f), 22);
      float l = 0.97f - Smooth(0.6f, 0.85f, wear) * 0.3f;
      if (speck > 0.9f) l -= 0.12f;
      return {l, l, l};
    }
    case SurfaceKind::Kerb: {
      // Two bands a tile along the diagonal: the same stripes whichever way a kerb runs.
      const float d = (u + v) * 2.f;
      // One tile further along u or v adds exactly 2 to d, so the fraction is unchanged and the
      // bands meet across the edges.
      const float f = d - std::floor(d);
      // 0 is the white band and 1 the red: f = 0.25 gives 0, f = 0.7 gives 1. The second ramp is
      // back at 0 when f reaches 1, where the next white band begins.
      const float edge = Smooth(0.47f, 0.5f, f) - Smooth(0.97f, 1.f, f);
      const float dirt = Fbm(u, v, 8, 3, 31);
      Rgb c = Mix({0.93f, 0.92f, 0.9f}, {0.78f, 0.1f, 0.08f}, edge);
      return Scale(c, 0.86f + 0.14f * dirt);
    }
    case SurfaceKind::Paving: {
      int cx = 0, cy = 0;
      const float joint = JointDistance(u, v, 4, 4, 0.f, &cx, &cy);
      // Hashed from the cell rather than the pixel, so a slab has one tone throughout.
      const float tone = 0.85f + 0.12f * Hash01(cx, cy, 41);
      const float grain = Fbm(u, v, 32, 3, 42);
      // The last factor darkens the joint to 0.6 within 0.003 of a tile and is back at 1 from
      // 0.009.
      const float l = tone * (0.9f + 0.15f * grain) * (0.6f + 0.4f * Smooth(0.003f, 0.009f, joint));
      return {l, l * 0.98f, l * 0.95f};
    }
    case SurfaceKind::Grass: {
      const float blades = Fbm(u, v, 64, 2, 51);
      const float clumps = Fbm(u, v, 4, 4, 52);
      Rgb c = Mix({0.2f, 0.4f, 0.13f}, {0.36f, 0.56f, 0.2f}, clumps);
      c = Mix(c, {0.48f, 0.58f, 0.26f}, Smooth(0.65f, 0.9f, Fbm(u, v, 8, 2, 53)) * 0.5f);
      return Scale(c, 0.8f + 0.35f * blades);
    }
    case SurfaceKind::Dirt: {
      const float base = Fbm(u, v, 4, 4, 61);
      const float fine = Fbm(u, v, 64, 2, 62);
      const float pebble = Hash01(static_cast<int>(u * 128.f), static_cast<int>(v * 128.f), 63);
      Rgb c = Mix({0.4f, 0.28f, 0.17f}, {0.6f, 0.46f, 0.3f}, base);
      c = Scale(c, 0.85f + 0.25f * fine);
      if (pebble > 0.94f) c = Mix(c, {0.62f, 0.6f, 0.55f}, 0.7f);
      return c;
    }
    case SurfaceKind::Concrete: {
      const float speck = Fbm(u, v, 128, 1, 71);
      const float stain = Fbm(u, v, 4, 4, 72);
      float l = 0.82f + 0.1f * speck - 0.1f * Smooth(0.55f, 0.85f, stain);
      const float seam = std::min(std::min(u, 1.f - u), std::min(v, 1.f - v));
      // The seam is the tile's own border, so neighbouring tiles make one joint of their two
      // halves. At 256 pixels it takes the two outermost pixels, centred at 0.002 and 0.0059; the
      // next, at 0.0098, is outside.
      if (seam < 0.006f) l *= 0.78f;
      return {l, l, l * 0.98f};
    }
    case SurfaceKind::Brick: {
      int cx = 0, cy = 0;
      const float joint = JointDistance(u, v, 4, 16, 0.5f, &cx, &cy);
      const float tone = 0.8f + 0.2f * Hash01(cx, cy, 81);
      const float grain = Fbm(u, v, 64, 2, 82);
      const float mortar = Smooth(0.003f, 0.007f, joint);
      const float l = tone * (0.88f + 0.16f * grain);
      // mortar is 0 in the joint and 1 on the brick's face, so the blend starts at the mortar's
      // colour and ends at the brick's tone.
      return Mix({0.95f, 0.94f, 0.9f}, {l, l * 0.97f, l * 0.94f}, mortar);
    }
    case SurfaceKind::Glass: {
      // Two panes by two a tile, thin frames, and a diagonal sheen.
      const float fu = u * 2.f - std::floor(u * 2.f), fv = v * 2.f - std::floor(v * 2.f);
      const float frame = std::min(std::min(fu, 1.f - fu), std::min(fv, 1.f - fv));
      const float sheen = Smooth(0.2f, 0.5f, std::abs(std::sin((fu + fv) * 2.2f)));
      float l = 0.7f + 0.25f * sheen;
      // Set after the sheen and replacing it, so the frames keep one even grey.
      if (frame < 0.035f) l = 0.45f;
      return {l, l, l};
    }
    case SurfaceKind::Ground: {
      // Close to white on average, so the vertices' tint gives the colour
      // (grass, dirt, rock) and this only the grain.
      const float broad = Fbm(u, v, 4, 3, 91);
      const float fine = Fbm(u, v, 64, 2, 92);
      const float stone = Hash01(static_cast<int>(u * 128.f), static_cast<int>(v * 128.f), 93);
      // Lies between 0.73 and 0.99 before the stones; a light stone may pass 1, which Byte clamps.
      float l = 0.8f + 0.12f * broad + 0.14f * (fine - 0.5f);
      if (stone > 0.95f) l += 0.1f;
      if (stone < 0.05f) l -= 0.16f;
      return {l, l * 0.97f, l * 0.93f};
    }
  }
  // Reached only by a value outside the enum, which paints white.
  return {1.f, 1.f, 1.f};
}

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// ReadCache and WriteCache both start from the default h. Changing either constant makes existing
// cache files fail their sum, and they are painted again.
uint64_t Fnv1a(const uint8_t* data, size_t n, uint64_t h = 1469598103934665603ull) {
  for (size_t i = 0; i < n; ++i) h = (h ^ data[i]) * 1099511628211ull;
  return h;
}

// The cache file: a header, the tiles in SurfaceKind order, a checksum of them.
struct CacheHeader {
  // Four fields of four bytes leave no padding, so the header can be written and compared as raw
  // bytes. The defaults are what this build expects; a new field must not bring padding in.
  char magic[4] = {'F', 'R', 'S', 'T'};
  uint32_t version = SurfaceTextures::kCacheVersion;
  uint32_t size = kSurfaceTextureSize;
  uint32_t count = kSurfaceKinds;
};

constexpr size_t kTileBytes = static_cast<size_t>(kSurfaceTextureSize) * kSurfaceTextureSize * 4;

// Sets *present as soon as the file opens, so the caller can tell a missing file from one it
// refused. After a failure the pixels may be empty or partly filled and must not be used.
bool ReadCache(const std::filesystem::path& file, std::vector<uint8_t>& pixels, bool* present) {
  std::ifstream in(file, std::ios::binary);
  *present = static_cast<bool>(in);
  if (!in) return false;
  CacheHeader want, got;
  if (!in.read(reinterpret_cast<char*>(&got), sizeof got) || std::memcmp(&got, &want, sizeof got) != 0) return false;
  pixels.resize(kTileBytes * kSurfaceKinds);
  uint64_t sum = 0;
  if (!in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size())) ||
      !in.read(reinterpret_cast<char*>(&sum), sizeof sum))
    return false;
  // A file with bytes left after the checksum is refused as well, so its length must match
  // exactly.
  if (in.peek() != std::char_traits<char>::eof()) return false;
  return sum == Fnv1a(pixels.data(), pixels.size());
}

bool WriteCache(const std::filesystem::path& file, const std::vector<uint8_t>& pixels) {
  std::error_code ec;
  // The error is not looked at here: if the folder could not be made, opening the temporary file
  // fails and is caught below.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  const std::filesystem::path temp = file.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    const CacheHeader header;
    const uint64_t sum = Fnv1a(pixels.data(), pixels.size());
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
    out.write(reinterpret_cast<const char*>(&sum), sizeof sum);
    // Flushed before the check, because a write still in the buffer has not yet had the chance to
    // fail.
    out.flush();
    if (!out) {
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  // Runs after the block above has closed the stream; some systems refuse to rename an open file.
  std::filesystem::rename(temp, file, ec);
  if (ec) std::filesystem::remove(temp, ec);
  return !ec;
}

// One pixel of KIND's mean colour: the tile where nothing is drawn.
std::shared_ptr<Texture> MeanPixel(SurfaceKind kind) {
  // 64 samples are enough for a mean and cost far less than a full tile. The alpha byte is skipped
  // and set to 255.
  const std::vector<uint8_t> small = PaintSurface(kind, 8);
  uint32_t sum[3] = {0, 0, 0};
  for (size_t p = 0; p < small.size(); p += 4)
    for (size_t c = 0; c < 3; ++c) sum[c] += small[p + c];
  const auto n = static_cast<uint32_t>(small.size() / 4);
  return std::make_shared<Texture>(
      1, 1,
      std::vector<uint8_t>{static_cast<uint8_t>(sum[0] / n), static_cast<uint8_t>(sum[1] / n),
                           static_cast<uint8_t>(sum[2] / n), 255});
}

}  // namespace

std::string_view SurfaceName(SurfaceKind kind) {
  static constexpr std::string_view kNames[kSurfaceKinds] = {"asphalt", "lane paint", "kerb",  "paving", "grass",
                                                             "dirt",    "concrete",   "brick", "glass",  "ground"};
  // The table follows the enum's order. The remainder keeps a stray value inside it: 12 reads
  // entry 2, the kerb.
  return kNames[static_cast<size_t>(kind) % kSurfaceKinds];
}

float SurfaceTileMetres(SurfaceKind kind) {
  static constexpr float kMetres[kSurfaceKinds] = {6.f, 2.f, 2.f, 3.f, 8.f, 8.f, 6.f, 3.f, 4.f, 6.f};
  return kMetres[static_cast<size_t>(kind) % kSurfaceKinds];
}

std::vector<uint8_t> PaintSurface(SurfaceKind kind, int size) {
  size = std::clamp(size, 1, Texture::kMaxTextureSide);
  std::vector<uint8_t> px(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
  const float inv = 1.f / static_cast<float>(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Samples pixel centres, so u and v stay strictly between 0 and 1: at size 256 the first is
      // 0.5 / 256.
      const Rgb c = PaintPixel(kind, (static_cast<float>(x) + 0.5f) * inv, (static_cast<float>(y) + 0.5f) * inv);
      uint8_t* p = px.data() + (static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4;
      p[0] = Byte(c.r);
      p[1] = Byte(c.g);
      p[2] = Byte(c.b);
      p[3] = 255;
    }
  return px;
}

std::vector<uint8_t> PaintClouds(int size) {
  size = std::clamp(size, 1, Texture::kMaxTextureSide);
  std::vector<uint8_t> px(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
  const float inv = 1.f / static_cast<float>(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) * inv, v = (static_cast<float>(y) + 0.5f) * inv;
      // Noise up to 0.42 is clear sky and from 0.78 full cloud; 0.6, midway, gives a cover of 0.5.
      const float cover = Smooth(0.42f, 0.78f, Fbm(u, v, 4, 5, 91));
      const uint8_t g = Byte(cover);
      uint8_t* p = px.data() + (static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4;
      p[0] = p[1] = p[2] = g;
      p[3] = 255;
    }
  return px;
}

// The result starts as Read. A missing file becomes Painted once the new cache is written and
// stays Missing if it could not be; a damaged one stays Damaged even after a good rewrite, so the
// caller still learns of it.
SurfaceTextures::Pixels SurfaceTextures::ReadOrPaint(const std::filesystem::path& file) {
  Pixels out;
  std::vector<uint8_t>& pixels = out.rgba;
  bool present = false;
  CacheResult& what = out.result;
  if (!ReadCache(file, pixels, &present)) {
    what = present ? CacheResult::Damaged : CacheResult::Missing;
    if (present)
      Log::Warning("Surface textures: the cache " + file.string() +
                   " is damaged or of another version; painting them again");
    // Brought to full size before the second thread starts, so the buffer does not move while both
    // write into it.
    pixels.assign(kTileBytes * kSurfaceKinds, 0);
    // The tiles painted on two threads at once, each into its own part.
    auto paint = [&pixels](int from, int to) {
      for (int k = from; k < to; ++k) {
        const std::vector<uint8_t> tile = PaintSurface(static_cast<SurfaceKind>(k));
        std::copy(tile.begin(), tile.end(), pixels.begin() + static_cast<std::ptrdiff_t>(kTileBytes * k));
      }
    };
    // Kinds 0 to 4 go to the new thread and 5 to 9 are painted here; the byte ranges do not
    // overlap, so no lock is needed.
    std::future<void> half = std::async(std::launch::async, paint, 0, kSurfaceKinds / 2);
    paint(kSurfaceKinds / 2, kSurfaceKinds);
    // Must come before WriteCache, which reads the whole buffer. It also passes on an exception
    // from the other thread.
    half.get();
    if (!WriteCache(file, pixels))
      Log::Warning("Surface textures: could not write the cache " + file.string() +
                   "; they are painted again at the next start");
    else if (what == CacheResult::Missing)
      what = CacheResult::Painted;
  }
  return out;
}

std::future<SurfaceTextures::Pixels> SurfaceTextures::ReadOrPaintInBackground(std::filesystem::path file) {
  // The path is moved into the task, so it outlives the caller's. Keep the returned future:
  // destroying it waits for the task to finish, which would bring the delay back to the calling
  // thread.
  return std::async(std::launch::async, [file = std::move(file)] { return ReadOrPaint(file); });
}

SurfaceTextureSet SurfaceTextures::MakeTiles(const Pixels& read) {
  const std::vector<uint8_t>& pixels = read.rgba;
  SurfaceTextureSet out;
  // Pixels of the wrong size give a set of null pointers rather than reading past the buffer.
  if (pixels.size() != kTileBytes * kSurfaceKinds) return out;
  for (int k = 0; k < kSurfaceKinds; ++k) {
    const auto* begin = pixels.data() + kTileBytes * static_cast<size_t>(k);
    auto tile = std::make_shared<Texture>(kSurfaceTextureSize, kSurfaceTextureSize,
                                          std::vector<uint8_t>(begin, begin + kTileBytes));
    tile->blendMipmaps = false;  // they cover most of the picture: half the reads
    out[static_cast<size_t>(k)] = std::move(tile);
  }
  return out;
}

SurfaceTextureSet SurfaceTextures::LoadOrPaint(const std::filesystem::path& file, CacheResult* result) {
  const Pixels read = ReadOrPaint(file);
  if (result) *result = read.result;
  return MakeTiles(read);
}

std::shared_ptr<Texture> SurfaceTextures::Get(SurfaceKind kind) {
  const size_t k = static_cast<size_t>(kind) % kSurfaceKinds;
  RenderSystem* rs = RenderSystem::Find();
  // Nothing keeps this pixel: without a renderer each call makes a new texture.
  if (!rs) return MeanPixel(kind);
  auto& tiles = rs->surfaceTextures();
  // One empty slot fills the whole set, so the cost falls on the first request whichever kind it
  // asks for.
  if (!tiles[k]) {
    if (!rs->isHeadless()) {
      // Most often already read (or painted) off the main thread since the window opened.
      std::future<Pixels>& pending = rs->pendingSurfaceTextures();
      // get() waits if the task is still running and leaves the future invalid, so it can be taken
      // once; with no pending task the tiles are read or painted right here.
      tiles = pending.valid() ? MakeTiles(pending.get()) : LoadOrPaint(Application::persistentDataPath() / kCacheFile);
    } else {
      for (int i = 0; i < kSurfaceKinds; ++i) tiles[static_cast<size_t>(i)] = MeanPixel(static_cast<SurfaceKind>(i));
    }
  }
  return tiles[k];
}

}  // namespace fr
