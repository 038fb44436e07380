/*
 * Makes the garage's materials, together with the textures and the ring mesh that are computed in
 * code. MakeGarageLook creates a new set of materials on each call and paints the light pool, the
 * contact shadow and the sign through RadialFade and LedSign. Both painters fill a buffer of four
 * bytes a pixel, row by row, and move it into the texture. The results are handed out as shared
 * pointers, so a material stays alive as long as something holds it.
 */
#include <algorithm>
#include <cmath>

#include "scenes/example/facade_textures.h"
#include "scenes/garage/builders.h"

namespace fr::garage {

// Distance is measured in units of C, the centre's pixel coordinate, so it is 1 at the middle of
// an edge and more in the corners, which the clamp turns to alpha 0. SIZE must be at least 2,
// because C is a divisor and would be 0 for a single pixel.
std::shared_ptr<Texture> RadialFade(int size, float hardness) {
  std::vector<uint8_t> px(static_cast<size_t>(size * size * 4));
  const float c = (static_cast<float>(size) - 1.f) * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float d = std::hypot(static_cast<float>(x) - c, static_cast<float>(y) - c) / c;
      // A ramp from 1 at HARDNESS down to 0 at the rim. With hardness 0.45 and d 0.725 it gives
      // 0.275 / 0.55 = 0.5. The lower bound of 0.01 avoids a division by zero at hardness 1.
      const float a = std::clamp((1.f - d) / std::max(1.f - hardness, 0.01f), 0.f, 1.f);
      uint8_t* p = &px[static_cast<size_t>((y * size + x) * 4)];
      p[0] = p[1] = p[2] = 255;
      // The smoothstep curve flattens the ramp at both ends, so neither the solid core nor the rim
      // shows a hard edge. For a = 0.25 it gives 0.156, stored as 40.
      p[3] = static_cast<uint8_t>(std::lround(255.f * a * a * (3.f - 2.f * a)));
    }
  auto t = std::make_shared<Texture>(size, size, std::move(px));
  t->repeat = false;
  return t;
}

namespace {

// 5 x 7 dot letters, one row a string, top row first.
struct Glyph {
  char letter;
  // Each row must have five characters, as LedSign indexes them 0 to 4 unchecked; '#' is a lit
  // dot.
  const char* rows[7];
};
// Holds just the letters of "FREE ROAM". A sign with other letters needs them added here, or their
// cells stay unlit.
constexpr Glyph kGlyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
};

// Null for a blank or a letter not in the table. The match is exact, so lower case finds nothing.
const Glyph* GlyphFor(char c) {
  for (const Glyph& g : kGlyphs)
    if (g.letter == c) return &g;
  return nullptr;
}

}  // namespace

// A letter takes six columns, five dots and a gap, after one leading column; the seven glyph rows
// have an empty row above and below. "FREE ROAM" has 9 characters, so it is 55 x 9 dots, or 440 x
// 72 pixels.
std::shared_ptr<Texture> LedSign(std::string_view text, Color on, Color off) {
  constexpr int kDot = 8;  // pixels a dot
  const int cols = static_cast<int>(text.size()) * 6 + 1, rows = 9;
  const int w = cols * kDot, h = rows * kDot;
  std::vector<uint8_t> px(static_cast<size_t>(w * h * 4), 0);
  // Has no bounds check and ignores the colour's alpha; components must lie in 0..1 to fit a byte.
  auto put = [&](int x, int y, Color c) {
    uint8_t* p = &px[static_cast<size_t>((y * w + x) * 4)];
    p[0] = static_cast<uint8_t>(std::lround(255.f * c.r));
    p[1] = static_cast<uint8_t>(std::lround(255.f * c.g));
    p[2] = static_cast<uint8_t>(std::lround(255.f * c.b));
    p[3] = 255;
  };
  const Color back{0.02f, 0.02f, 0.025f, 1.f};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) put(x, y, back);
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < cols; ++col) {
      // Column 8 is letter 1, dot 1. Column 0 gives inLetter -1, since C++ division rounds toward
      // zero, so the col >= 1 test below must stay ahead of the lookup.
      const int letter = (col - 1) / 6, inLetter = (col - 1) % 6, glyphRow = row - 1;
      bool lit = false;
      if (col >= 1 && inLetter < 5 && glyphRow >= 0 && glyphRow < 7 && letter < static_cast<int>(text.size()))
        if (const Glyph* g = GlyphFor(text[static_cast<size_t>(letter)])) lit = g->rows[glyphRow][inLetter] == '#';
      const Color c = lit ? on : off;
      for (int y = 0; y < kDot; ++y)
        for (int x = 0; x < kDot; ++x) {
          // 3.5 is the middle of pixels 0 to 7. A squared radius of 10 reaches offsets of 2.5 but
          // not 3.5, so a dot is six pixels across with a dark pixel on either side.
          const float dx = static_cast<float>(x) - 3.5f, dy = static_cast<float>(y) - 3.5f;
          if (dx * dx + dy * dy <= 10.f) put(col * kDot + x, row * kDot + y, c);
        }
    }
  return std::make_shared<Texture>(w, h, std::move(px));
}

GarageLook MakeGarageLook() {
  GarageLook g;
  auto lit = [](float r, float gr, float b) { return Material::Make({r, gr, b, 1.f}); };
  auto glow = [](float r, float gr, float b) { return Material::Make({r, gr, b, 1.f}, ShaderKind::Unlit); };
  auto see = [](float r, float gr, float b, float a) { return Material::Make({r, gr, b, a}, ShaderKind::Transparent); };
  // The polished floor lets a little of the mirrored car under it through.
  g.floorGloss = see(0.12f, 0.125f, 0.145f, 0.86f);
  g.underFloor = glow(0.01f, 0.012f, 0.016f);
  g.turntable = see(0.2f, 0.21f, 0.25f, 0.62f);
  g.lightPool = see(1.f, 0.93f, 0.82f, 0.32f);
  // Hardness 0 makes the pool fade right from its centre, while the contact shadow's 0.45 keeps a
  // solid core.
  g.lightPool->mainTexture = RadialFade(128, 0.f);
  g.rimGlow = glow(1.f, 0.62f, 0.12f);
  g.contactShadow = see(0.f, 0.f, 0.f, 0.8f);
  g.contactShadow->mainTexture = RadialFade(64, 0.45f);
  g.wall = lit(0.13f, 0.14f, 0.16f);
  g.wallPanel = lit(0.2f, 0.21f, 0.24f);
  g.ceiling = lit(0.07f, 0.075f, 0.09f);
  g.trim = lit(0.05f, 0.05f, 0.06f);
  g.stripWarm = glow(1.f, 0.9f, 0.74f);
  g.stripCool = glow(0.78f, 0.9f, 1.f);
  g.accentGlow = glow(1.f, 0.55f, 0.08f);
  g.ceilingLight = glow(0.94f, 0.96f, 1.f);
  g.glass = see(0.55f, 0.7f, 0.8f, 0.18f);
  g.mullion = lit(0.1f, 0.1f, 0.11f);
  g.cladding = lit(0.72f, 0.74f, 0.77f);
  g.fascia = lit(0.16f, 0.17f, 0.2f);
  g.roof = lit(0.3f, 0.31f, 0.33f);
  g.rubber = lit(0.06f, 0.06f, 0.065f);
  g.toolChest = lit(0.75f, 0.12f, 0.1f);
  g.steel = lit(0.55f, 0.57f, 0.6f);
  g.wood = lit(0.45f, 0.32f, 0.2f);
  // The yard wears the world's own surfaces.
  g.asphalt = Material::Surface(SurfaceKind::Asphalt);
  g.grass = Material::Surface(SurfaceKind::Grass);
  g.lineWhite = glow(0.9f, 0.9f, 0.88f);
  g.kerbRed = lit(0.8f, 0.12f, 0.1f);
  g.kerbWhite = lit(0.92f, 0.92f, 0.9f);
  g.concrete = Material::Surface(SurfaceKind::Concrete, {0.8f, 0.79f, 0.76f, 1.f});
  g.cone = lit(1.f, 0.45f, 0.05f);
  g.barrel = lit(0.15f, 0.35f, 0.75f);
  g.tyreWall = lit(0.09f, 0.09f, 0.1f);
  g.checker = Material::Make(Color::White(), ShaderKind::Unlit);
  g.checker->mainTexture = Texture::Checker(64, 8, Color::White(), {0.05f, 0.05f, 0.05f, 1.f});
  g.trunk = lit(0.36f, 0.25f, 0.15f);
  g.leaves = lit(0.22f, 0.46f, 0.2f);
  // The town beyond: window grids like the city's.
  g.farBuilding = lit(1.f, 1.f, 1.f);
  g.farBuilding->mainTexture = example::FacadeTexture(example::FacadeStyle::Strips, {0.74f, 0.74f, 0.72f, 1.f});
  g.farBuildingDark = lit(1.f, 1.f, 1.f);
  g.farBuildingDark->mainTexture = example::FacadeTexture(example::FacadeStyle::Curtain, {0.5f, 0.56f, 0.64f, 1.f});
  g.lampGlow = glow(1.f, 0.94f, 0.78f);
  g.sign = glow(1.f, 1.f, 1.f);
  g.sign->mainTexture = LedSign("FREE ROAM", {1.f, 0.6f, 0.1f, 1.f}, {0.12f, 0.07f, 0.03f, 1.f});
  // The box's front face runs its texture right to left as seen from the hall.
  g.sign->mainTextureScale = {-1.f, 1.f};
  // The scale of -1 turns u into -u, and the offset of 1 brings it back into 0..1: u = 0.25 reads
  // the texture at 0.75. Change the two together.
  g.sign->mainTextureOffset = {1.f, 0.f};
  g.sky = Material::SkyGradient({0.2f, 0.42f, 0.82f, 1.f}, {0.82f, 0.87f, 0.93f, 1.f}, {0.3f, 0.32f, 0.34f, 1.f});
  return g;
}

std::shared_ptr<Mesh> RingMesh(float inner, float outer, int segments) {
  std::vector<Vec3> tris;
  for (int i = 0; i < segments; ++i) {
    const float a0 = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = 6.2831853f * static_cast<float>(i + 1) / static_cast<float>(segments);
    const Vec3 i0{inner * std::cos(a0), 0.f, inner * std::sin(a0)}, o0{outer * std::cos(a0), 0.f, outer * std::sin(a0)};
    const Vec3 i1{inner * std::cos(a1), 0.f, inner * std::sin(a1)}, o1{outer * std::cos(a1), 0.f, outer * std::sin(a1)};
    // Two triangles a segment, with unshared corners. This corner order makes the cross product of
    // their edges point to +y; swapping two corners would turn the ring face down.
    tris.insert(tris.end(), {i0, i1, o0, o0, i1, o1});
  }
  return Mesh::FromTriangles(tris);
}

}  // namespace fr::garage
