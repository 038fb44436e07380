#include "scenes/kit/icons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace fr::kit {

namespace {

// Signed distance (in units of the half size) from P to the star's outline:
// negative inside. The star's ten corners alternate between the outer and
// the inner radius.
float StarDistance(Vec2 p) {
  constexpr int kCorners = 10;
  constexpr float kOuter = 0.95f, kInner = 0.42f;
  std::array<Vec2, kCorners> c{};
  for (int i = 0; i < kCorners; ++i) {
    const float a = std::numbers::pi_v<float> * (0.5f + static_cast<float>(i) / 5.f);
    const float r = i % 2 == 0 ? kOuter : kInner;
    c[static_cast<size_t>(i)] = {r * std::cos(a), r * std::sin(a) - 0.06f};
  }
  float best = 1e9f;
  bool inside = false;
  for (int i = 0, j = kCorners - 1; i < kCorners; j = i++) {
    const Vec2 a = c[static_cast<size_t>(j)], b = c[static_cast<size_t>(i)];
    if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x) inside = !inside;
    const Vec2 ab = b - a, ap = p - a;
    const float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.f, 1.f);
    const Vec2 d = ap - ab * t;
    best = std::min(best, std::sqrt(d.x * d.x + d.y * d.y));
  }
  return inside ? -best : best;
}

}  // namespace

std::shared_ptr<Texture> StarTexture(bool filled, Color fill, int size) {
  size = std::clamp(size, 8, 512);
  std::vector<uint8_t> rgba(static_cast<size_t>(size * size * 4), 0);
  const float px = 2.f / static_cast<float>(size);  // one pixel in star units
  const float edge = 0.07f;                         // outline thickness
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Texture rows run top down; the star's y runs up.
      const Vec2 p{(static_cast<float>(x) + 0.5f) * px - 1.f, 1.f - (static_cast<float>(y) + 0.5f) * px};
      const float d = StarDistance(p);
      const float shape = std::clamp(0.5f - d / px, 0.f, 1.f);  // anti-aliased coverage
      float alpha = 0.f;
      Color c = fill;
      if (filled) {
        alpha = shape;
      } else {
        const float ring = std::clamp(0.5f - (std::abs(d + edge * 0.5f) - edge * 0.5f) / px, 0.f, 1.f);
        alpha = std::max(ring, shape * 0.18f);
        if (ring < 0.5f) c = {1.f, 1.f, 1.f, 1.f};
      }
      uint8_t* o = &rgba[static_cast<size_t>((y * size + x) * 4)];
      o[0] = static_cast<uint8_t>(std::lround(Clamp01(c.r) * 255.f));
      o[1] = static_cast<uint8_t>(std::lround(Clamp01(c.g) * 255.f));
      o[2] = static_cast<uint8_t>(std::lround(Clamp01(c.b) * 255.f));
      o[3] = static_cast<uint8_t>(std::lround(alpha * Clamp01(fill.a) * 255.f));
    }
  auto tex = std::make_shared<Texture>(size, size, std::move(rgba));
  tex->repeat = false;
  return tex;
}

}  // namespace fr::kit
