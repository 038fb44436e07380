/*
 * Paints small building and stripe textures pixel by pixel, with no image files. Each function
 * fills a Canvas with plain rectangles, then turns it into a Texture with Make. Later rectangles
 * cover earlier ones, so the order of the Fill calls is part of the picture: backgrounds first,
 * details last. Rows count downwards as painted, with signs at low y and sills and doors at high
 * y.
 */
#include "scenes/example/facade_textures.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "scenes/example/world_kit.h"

namespace fr::example {

namespace {

// An RGBA picture, four bytes a pixel in rows, that starts opaque white.
class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w * h * 4), 255) {}
  // The far edges x1 and y1 are excluded, so neighbouring rectangles can share a coordinate
  // without overlapping. Parts outside the canvas are clipped, an empty or reversed range draws
  // nothing, and the colour's alpha is ignored.
  void Fill(int x0, int y0, int x1, int y1, Color c) {
    for (int y = std::max(y0, 0); y < std::min(y1, h_); ++y)
      for (int x = std::max(x0, 0); x < std::min(x1, w_); ++x) {
        uint8_t* p = &px_[static_cast<size_t>((y * w_ + x) * 4)];
        p[0] = Byte(c.r);
        p[1] = Byte(c.g);
        p[2] = Byte(c.b);
        p[3] = 255;
      }
  }
  // Moves the pixels out, so this must be the last call on a canvas; a later Fill would index an
  // empty buffer.
  std::shared_ptr<Texture> Make() { return std::make_shared<Texture>(w_, h_, std::move(px_)); }

 private:
  // Clamps before rounding, so a wall brightened past 1 stays at 255 and does not wrap round to
  // dark. 0.5 becomes 128.
  static uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
  int w_, h_;
  std::vector<uint8_t> px_;
};

Color Scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, 1.f}; }
// Linear blend: t = 0 gives a, t = 1 gives b, and the result is opaque.
Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.f};
}

}  // namespace

std::shared_ptr<Texture> FacadeTexture(FacadeStyle style, Color wall) {
  constexpr int kCell = 32;  // pixels a bay and a floor
  constexpr int kSide = kCell * kFacadeTileBays;
  Canvas c(kSide, kSide);
  // This stays visible round the punched windows and between the strips; the curtain style paints
  // over all of it.
  c.Fill(0, 0, kSide, kSide, wall);
  const Color pane{0.2f, 0.25f, 0.33f, 1.f}, sky{0.46f, 0.56f, 0.68f, 1.f}, lit{0.95f, 0.86f, 0.6f, 1.f};
  for (int fy = 0; fy < kFacadeTileBays; ++fy)
    for (int bx = 0; bx < kFacadeTileBays; ++bx) {
      const int x = bx * kCell, y = fy * kCell;
      // The style goes into the hash with the bay and floor, so the styles need not light the same
      // windows. Above 0.3 the value also sets the tint: 0.8 blends pane and sky half and half.
      const float r = Hash01(bx, fy, static_cast<int>(style) + 40);
      // A window catches the sky, shows a lit room or a blind.
      const Color glass = r < 0.12f ? lit : r < 0.3f ? Mix(pane, wall, 0.45f) : Mix(pane, sky, r - 0.3f);
      switch (style) {
        case FacadeStyle::Punched:
          c.Fill(x + 7, y + 6, x + 25, y + 26, Scaled(wall, 0.7f));  // the reveal
          // One pixel smaller than the reveal on each side, which leaves a dark rim round the
          // glass.
          c.Fill(x + 8, y + 7, x + 24, y + 25, glass);
          c.Fill(x + 15, y + 7, x + 17, y + 25, Scaled(wall, 0.8f));   // the frame's middle
          c.Fill(x + 6, y + 25, x + 26, y + 27, Scaled(wall, 1.15f));  // the sill
          break;
        case FacadeStyle::Curtain:
          c.Fill(x, y, x + kCell, y + kCell, Mix(glass, sky, 0.35f));
          c.Fill(x, y + 26, x + kCell, y + kCell, Scaled(wall, 0.55f));  // the floor's edge
          // Drawn after the floor's edge so that the upright runs unbroken from floor to floor.
          c.Fill(x, y, x + 2, y + kCell, wall);                          // mullions
          break;
        case FacadeStyle::Strips:
          // The glass spans the full bay, so neighbouring bays join into one band; the thin
          // uprights at 0 and 16 divide it every 16 pixels.
          c.Fill(x, y + 8, x + kCell, y + 24, glass);
          c.Fill(x, y + 8, x + 1, y + 24, Scaled(wall, 0.6f));
          c.Fill(x + 16, y + 8, x + 17, y + 24, Scaled(wall, 0.6f));
          c.Fill(x, y + 7, x + kCell, y + 8, Scaled(wall, 0.75f));
          break;
      }
    }
  return c.Make();
}

std::shared_ptr<Texture> ShopfrontTexture() {
  constexpr int kW = 32, kH = 24;  // one shop
  Canvas c(kW * 4, kH);
  const Color signs[4] = {
      {0.75f, 0.12f, 0.1f, 1.f}, {0.1f, 0.3f, 0.7f, 1.f}, {0.12f, 0.5f, 0.25f, 1.f}, {0.85f, 0.6f, 0.08f, 1.f}};
  const Color frame{0.16f, 0.16f, 0.18f, 1.f}, glass{0.32f, 0.4f, 0.48f, 1.f}, inside{0.7f, 0.62f, 0.48f, 1.f};
  for (int s = 0; s < 4; ++s) {
    const int x = s * kW;
    // Whatever the later rectangles leave uncovered remains as frame, such as the pixel round the
    // sign and the two rows under it.
    c.Fill(x, 0, x + kW, kH, frame);
    c.Fill(x + 1, 1, x + kW - 1, 6, signs[s]);                             // the sign band
    c.Fill(x + 6, 2, x + kW - 6, 5, Mix(signs[s], Color::White(), 0.8f));  // its lettering
    c.Fill(x + 2, 8, x + kW - 2, kH - 1, glass);
    c.Fill(x + 3, 14, x + kW - 3, kH - 2, Mix(glass, inside, 0.45f));  // the lit inside
    c.Fill(x + 12, 8, x + 20, kH, Scaled(frame, 1.4f));                // the door
    // Inset at the sides and top only, so the door glass reaches the ground while the shop window
    // stops a row above it.
    c.Fill(x + 13, 9, x + 19, kH, Mix(glass, inside, 0.3f));
  }
  return c.Make();
}

std::shared_ptr<Texture> StripeTexture(Color a, Color b) {
  // One full period, 16 pixels of each colour, so repeating it along x gives stripes of equal
  // width.
  Canvas c(32, 4);
  c.Fill(0, 0, 16, 4, a);
  c.Fill(16, 0, 32, 4, b);
  return c.Make();
}

}  // namespace fr::example
