/*
 * Lays a set of picture files out in a captioned grid and writes the result as one PNG.
 * WriteContactSheet decodes all the pictures before it sizes anything, because row heights depend
 * on their proportions. It then fills a Canvas tile by tile: DrawScaled shrinks or enlarges each
 * picture to the tile width, and CaptionFont draws the text beneath. Both put their pixels down
 * through Canvas::Blend, which does the clipping. The first failure ends the work with a reason in
 * the caller's string, and the PNG is written only once the whole sheet is drawn.
 */
#include "platform/render/contact_sheet.h"

#include <imgui.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/engine/bounded_file.h"
#include "platform/render/texture.h"

namespace fr {

namespace {

constexpr int kGap = 16;            // pixels between tiles and round the sheet
constexpr int kCaptionHeight = 34;  // the strip under each tile
constexpr float kCaptionSize = 22.f;
constexpr uint8_t kBackground[3] = {18, 20, 26};
constexpr uint8_t kCaptionColour[3] = {235, 235, 240};

// An RGB image being drawn into, top row first.
struct Canvas {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;

  // Starts as opaque background. Blend leaves the fourth byte alone, so alpha stays 255 over the
  // whole sheet.
  Canvas(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4) {
    for (size_t i = 0; i < rgba.size(); i += 4) {
      rgba[i] = kBackground[0];
      rgba[i + 1] = kBackground[1];
      rgba[i + 2] = kBackground[2];
      rgba[i + 3] = 255;
    }
  }
  // Blends COLOUR over pixel (X, Y) by COVER (0..255); outside is ignored.
  void Blend(int x, int y, const uint8_t* colour, int cover) {
    if (x < 0 || y < 0 || x >= width || y >= height || cover <= 0) return;
    uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    // Cover 255 replaces the pixel exactly. Cover 128 of 235 over 18 gives (235 * 128 + 18 * 127)
    // / 255 = 126.
    for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>((colour[c] * cover + p[c] * (255 - cover)) / 255);
  }
};

// PICTURE scaled to W x H by averaging the source pixels under each target one, at (X, Y).
void DrawScaled(Canvas& sheet, const Texture& picture, int x, int y, int w, int h) {
  const int sw = picture.width(), sh = picture.height();
  const std::vector<uint8_t>& src = picture.pixels();
  for (int ty = 0; ty < h; ++ty) {
    // Source rows [y0, y1) feed this target row: with 100 rows shrunk to 40, row 1 averages rows 2
    // to 4. When enlarging, both divisions can give the same row, so the max keeps at least one;
    // otherwise n would be 0 in the division below.
    const int y0 = ty * sh / h, y1 = std::max(y0 + 1, (ty + 1) * sh / h);
    for (int tx = 0; tx < w; ++tx) {
      const int x0 = tx * sw / w, x1 = std::max(x0 + 1, (tx + 1) * sw / w);
      unsigned sum[3] = {0, 0, 0};
      unsigned n = 0;
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx) {
          const uint8_t* p = &src[(static_cast<size_t>(sy) * static_cast<size_t>(sw) + static_cast<size_t>(sx)) * 4];
          for (int c = 0; c < 3; ++c) sum[c] += p[c];
          ++n;
        }
      const uint8_t colour[3] = {static_cast<uint8_t>(sum[0] / n), static_cast<uint8_t>(sum[1] / n),
                                 static_cast<uint8_t>(sum[2] / n)};
      sheet.Blend(x + tx, y + ty, colour, 255);
    }
  }
}

// The code point of the UTF-8 sequence at AT, which moves past it; a byte
// that starts no valid sequence reads as '?'.
unsigned NextCodePoint(const std::string& s, size_t& at) {
  // Reading past the end yields 0, which is no continuation byte, so a sequence cut off by the end
  // of the string fails the check below.
  const auto byte = [&](size_t i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0u; };
  const unsigned b = byte(at);
  // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that can't
  // lead.
  const int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
  if (extra < 0) {
    ++at;
    return '?';
  }
  // Keeps the lead byte's payload bits: 5, 4 or 3 of them for 1, 2 or 3 extra bytes. C3 A9 starts
  // as 3, then becomes (3 << 6) | 0x29 = 0xE9.
  unsigned c = extra == 0 ? b : b & (0x3Fu >> extra);
  for (int k = 1; k <= extra; ++k) {
    if ((byte(at + static_cast<size_t>(k)) & 0xC0) != 0x80) {
      // Skips only the lead byte, so the bytes after it are decoded afresh. Every path moves AT on
      // by at least one, which Draw's loop relies on to end.
      ++at;
      return '?';
    }
    c = (c << 6) | (byte(at + static_cast<size_t>(k)) & 0x3F);
  }
  at += static_cast<size_t>(extra) + 1;
  return c <= 0xFFFF ? c : '?';  // the atlas holds the basic plane
}

// The interface's bold face, baked on the processor for the captions.
class CaptionFont {
 public:
  CaptionFont() {
    ImFontConfig cfg;
    cfg.OversampleH = 1;  // one atlas pixel to one sheet pixel
    cfg.OversampleV = 1;
    cfg.PixelSnapH = true;
    const std::string bold = (std::filesystem::path(FR_FONT_PATH).parent_path() / "DejaVuSans-Bold.ttf").string();
    // The bold face is tried first and the regular one only if that gave no font; ImGui's built-in
    // font is the last resort.
    for (const std::string& path : {bold, std::string(FR_FONT_PATH)})
      if (!font_ && std::filesystem::exists(path)) font_ = atlas_.AddFontFromFileTTF(path.c_str(), kCaptionSize, &cfg);
    if (!font_) font_ = atlas_.AddFontDefault();
    atlas_.Build();
    // The pixels belong to atlas_ and are valid only as long as it is, one coverage byte each.
    atlas_.GetTexDataAsAlpha8(&pixels_, &width_, &height_);
  }

  // TEXT centred across [X, X + W), its line's top at Y.
  void Draw(Canvas& sheet, const std::string& text, int x, int w, int y) const {
    const ImVec2 size = font_->CalcTextSizeA(font_->FontSize, FLT_MAX, 0.f, text.c_str());
    // Text wider than the tile starts at its left edge instead of spilling out to the left, and is
    // cut at the right edge below.
    float pen = static_cast<float>(x) + std::max(0.f, (static_cast<float>(w) - size.x) * 0.5f);
    const float right = static_cast<float>(x + w);
    for (size_t at = 0; at < text.size();) {
      const ImFontGlyph* g = font_->FindGlyph(static_cast<ImWchar>(NextCodePoint(text, at)));
      if (!g) continue;
      if (pen + g->AdvanceX > right) break;  // a caption never runs into the next tile
      const int gx = static_cast<int>(pen + g->X0), gy = y + static_cast<int>(g->Y0);
      // Glyph corners are stored as fractions of the atlas size; scaling back and adding a half
      // rounds to the whole pixel.
      const int ax = static_cast<int>(g->U0 * static_cast<float>(width_) + 0.5f);
      const int ay = static_cast<int>(g->V0 * static_cast<float>(height_) + 0.5f);
      const int gw = static_cast<int>(g->X1 - g->X0 + 0.5f), gh = static_cast<int>(g->Y1 - g->Y0 + 0.5f);
      for (int j = 0; j < gh; ++j)
        for (int i = 0; i < gw; ++i)
          if (ax + i < width_ && ay + j < height_)
            sheet.Blend(gx + i, gy + j, kCaptionColour, pixels_[(ay + j) * width_ + ax + i]);
      pen += g->AdvanceX;
    }
  }

 private:
  ImFontAtlas atlas_;
  ImFont* font_ = nullptr;
  unsigned char* pixels_ = nullptr;
  int width_ = 0, height_ = 0;
};

}  // namespace

// WHY must not be null: each failure writes to it unchecked. It is left untouched on success.
bool WriteContactSheet(const std::vector<ContactSheetPicture>& pictures, const std::filesystem::path& out,
                       const ContactSheetLayout& layout, std::string* why) {
  if (pictures.empty()) {
    *why = "there are no pictures to put on the sheet";
    return false;
  }
  std::vector<std::shared_ptr<Texture>> images;
  for (const ContactSheetPicture& p : pictures) {
    const BoundedRead read = ReadBoundedFile(p.file, Texture::kMaxFileBytes);
    std::string problem = read.bytes ? std::string() : read.why;
    std::shared_ptr<Texture> image =
        read.bytes ? Texture::DecodeOrExplain(
                         std::span(reinterpret_cast<const uint8_t*>(read.bytes->data()), read.bytes->size()), &problem)
                   : nullptr;
    // Sizes must be positive because tileHeight divides by the width.
    if (!image || image->width() <= 0 || image->height() <= 0) {
      *why = p.file.string() + " cannot be read" + (problem.empty() ? "" : ": " + problem);
      return false;
    }
    images.push_back(std::move(image));
  }
  // The upper bound is at least 1 only because an empty list has already returned. Fewer pictures
  // than columns narrows the sheet.
  const int columns = std::clamp(layout.columns, 1, static_cast<int>(pictures.size()));
  const int tileW = std::clamp(layout.tileWidth, 32, Texture::kMaxTextureSide);
  // Keeps the proportions: 1920 x 1080 at a tile width of 320 gives 180. Very wide pictures still
  // get one row of pixels.
  auto tileHeight = [&](size_t i) { return std::max(1, tileW * images[i]->height() / images[i]->width()); };
  // Each row is as tall as its tallest picture.
  std::vector<int> rowTop;
  // Runs down the sheet as the next row's top. With two rows 180 tall, the tops are 16 and 246 and
  // the final height is 476, bottom gap included.
  int height = kGap;
  for (size_t first = 0; first < images.size(); first += static_cast<size_t>(columns)) {
    int tallest = 0;
    for (size_t i = first; i < std::min(images.size(), first + static_cast<size_t>(columns)); ++i)
      tallest = std::max(tallest, tileHeight(i));
    rowTop.push_back(height);
    height += tallest + kCaptionHeight + kGap;
  }
  const int width = kGap + columns * (tileW + kGap);
  Canvas sheet(width, height);
  const CaptionFont font;
  for (size_t i = 0; i < images.size(); ++i) {
    const int x = kGap + static_cast<int>(i % static_cast<size_t>(columns)) * (tileW + kGap);
    const int row = static_cast<int>(i / static_cast<size_t>(columns));
    const int top = rowTop[static_cast<size_t>(row)];
    const int h = tileHeight(i);
    DrawScaled(sheet, *images[i], x, top, tileW, h);
    // The caption hangs under its own picture, not under the row's tallest, with (34 - 22) / 2 = 6
    // pixels above it.
    font.Draw(sheet, pictures[i].caption, x, tileW, top + h + (kCaptionHeight - static_cast<int>(kCaptionSize)) / 2);
  }
  if (!WritePng(out, sheet.width, sheet.height, sheet.rgba)) {
    *why = "the sheet could not be written to " + out.string();
    return false;
  }
  return true;
}

}  // namespace fr
