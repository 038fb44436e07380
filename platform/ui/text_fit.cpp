/*
 * Fits translated interface text into a box by choosing a font size and line breaks. The text is
 * cut at its newlines and measured. A box too low for two lines tries shrinking the given lines
 * first, while a taller one tries wrapping at full size and then at smaller sizes. If nothing
 * fits, the wrap at the smallest size is returned and marked as not fitting. TextMetrics runs the
 * same fitting on an atlas of its own, built in its constructor before the first measurement.
 */
#include "platform/ui/text_fit.h"

#include <algorithm>
#include <cfloat>
#include <filesystem>

#include "platform/engine/log.h"
#include "platform/localization.h"

namespace fr {

namespace {

constexpr float kBakedFontSize = 48.f;
// Measured widths are sums of glyph advances; rounding where the glyphs land
// may add a fraction of a pixel.
constexpr float kSlack = 0.5f;

// Inclusive first/last pairs ended by a zero. The array is static because ImGui keeps the pointer
// and reads it when the atlas is built.
const ImWchar* GlyphRanges() {
  static const ImWchar ranges[] = {
      0x0020, 0x00FF,  // Basic Latin, Latin-1
      0x0100, 0x024F,  // Latin Extended-A and -B
      0x0370, 0x03FF,  // Greek
      0x0400, 0x052F,  // Cyrillic
      0x2000, 0x206F,  // punctuation
      0x20A0, 0x20CF,  // currency signs
      0x2190, 0x21FF,  // arrows
      0x2605, 0x2606,  // stars
      0x2713, 0x2714,  // check marks
      0,
  };
  return ranges;
}

float Width(const ImFont& font, float size, std::string_view s) {
  // An empty view may hold a null pointer, so it never reaches ImGui.
  if (s.empty()) return 0.f;
  return const_cast<ImFont&>(font).CalcTextSizeA(size, FLT_MAX, 0.f, s.data(), s.data() + s.size()).x;
}

// Yields at least one line, even for empty text, and "a\n" gives "a" and an empty line. The views
// point into SHOWN, which must outlive them.
std::vector<std::string_view> SplitLines(std::string_view shown) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (true) {
    const size_t nl = shown.find('\n', start);
    out.push_back(shown.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return out;
}

// LINES wrapped between words at WIDTH pixels at SIZE; false when a word alone is wider.
bool WrapWords(const ImFont& font, float size, const std::vector<std::string_view>& lines, float width,
               std::vector<std::string>& out) {
  out.clear();
  bool fits = true;
  const float space = Width(font, size, " ");
  for (std::string_view line : lines) {
    std::string current;
    float currentW = 0.f;
    size_t i = 0;
    bool any = false;
    while (i <= line.size()) {
      while (i < line.size() && line[i] == ' ') ++i;
      // Reached on blank lines and after trailing spaces; a blank line still adds an empty entry
      // below, so it keeps its height.
      if (i >= line.size()) break;
      const size_t end = std::min(line.find(' ', i), line.size());
      const std::string_view word = line.substr(i, end - i);
      const float w = Width(font, size, word);
      // The wrap carries on after a word that is too wide, so OUT is complete even when the result
      // is false.
      if (w > width + kSlack) fits = false;
      // With width 100, a space of 5 and words of 60, 30 and 20, the first two share a line (95)
      // and the third, reaching 120, starts the next.
      if (any && currentW + space + w > width + kSlack) {
        out.push_back(std::move(current));
        current.clear();
        currentW = 0.f;
        any = false;
      }
      if (any) {
        current += ' ';
        currentW += space;
      }
      current += word;
      currentW += w;
      any = true;
      i = end;
    }
    out.push_back(std::move(current));
  }
  return fits;
}

float Widest(const ImFont& font, float size, const std::vector<std::string>& lines) {
  float w = 0.f;
  for (const std::string& l : lines) w = std::max(w, Width(font, size, l));
  return w;
}

}  // namespace

InterfaceFonts AddInterfaceFonts(ImFontAtlas& atlas) {
  InterfaceFonts out;
  ImFontConfig cfg;
  cfg.OversampleH = 2;
  cfg.OversampleV = 1;
  const char* regularPath = FR_FONT_PATH;
  const std::string boldPath = (std::filesystem::path(FR_FONT_PATH).parent_path() / "DejaVuSans-Bold.ttf").string();
  // ImGui asserts on a font file it cannot open, hence the check beforehand.
  if (std::filesystem::exists(regularPath))
    out.regular = atlas.AddFontFromFileTTF(regularPath, kBakedFontSize, &cfg, GlyphRanges());
  if (!out.regular) {
    Log::Warning(std::string("Interface font not found at ") + regularPath +
                 "; using the built-in font (install fonts-dejavu-core)");
    ImFontConfig def;
    def.SizePixels = 13.f;
    out.regular = atlas.AddFontDefault(&def);
  }
  if (std::filesystem::exists(boldPath))
    out.bold = atlas.AddFontFromFileTTF(boldPath.c_str(), kBakedFontSize, &cfg, GlyphRanges());
  // Both faces are non-null from here on, so callers can pick either without a test.
  if (!out.bold) out.bold = out.regular;
  return out;
}

TextFit FitText(const ImFont& font, std::string_view shown, float size, Vec2 box) {
  TextFit fit;
  const std::vector<std::string_view> given = SplitLines(shown);
  const int n = static_cast<int>(given.size());
  // At least one pixel, which with at least one line keeps the block height divided by below above
  // zero.
  const float full = std::max(size, 1.f);
  const float smallest = full * kMinTextShrink;
  // Its own lines at full size; widths and heights grow in proportion to the size.
  float widest = 0.f;
  for (std::string_view l : given) widest = std::max(widest, Width(font, full, l));
  const float byWidth = widest > 0.f ? full * std::max(box.x - kSlack, 0.f) / widest : full;
  const float byHeight = full * (box.y + kSlack) / TextBlockHeight(n, full);
  const float unwrapped = std::min({full, byWidth, byHeight});
  auto finish = [&](float s, std::vector<std::string> lines, bool fits) {
    fit.size = s;
    // Measured before the lines are moved away on the next statement.
    fit.extent = {Widest(font, s, lines), TextBlockHeight(static_cast<int>(lines.size()), s)};
    fit.lines = std::move(lines);
    fit.fits = fits;
    return fit;
  };
  // A box two lines high or more holds a paragraph, which wraps at its own
  // size first; a one-line box shrinks its label first.
  const bool paragraph = box.y + kSlack >= TextBlockHeight(2, full);
  auto asGiven = [&] { return std::vector<std::string>(given.begin(), given.end()); };
  if (!paragraph && unwrapped >= smallest) return finish(unwrapped, asGiven(), true);
  // Wrapped between words, from the full size down in small steps.
  std::vector<std::string> lines;
  constexpr int kSteps = 10;
  for (int i = 0; i <= kSteps; ++i) {
    // Eleven sizes, both ends included: from 20 down to 10 each step would take off 1.
    const float s = full - (full - smallest) * static_cast<float>(i) / kSteps;
    const bool wordsFit = WrapWords(font, s, given, box.x, lines);
    if (wordsFit && TextBlockHeight(static_cast<int>(lines.size()), s) <= box.y + kSlack)
      return finish(s, std::move(lines), true);
  }
  if (unwrapped >= smallest) return finish(unwrapped, asGiven(), true);
  // The last pass ran at the smallest size, so LINES already holds that wrap.
  return finish(smallest, std::move(lines), false);
}

// The atlas owns the fonts that the faces point to, so the two live and die together.
struct TextMetrics::Fonts {
  ImFontAtlas atlas;
  InterfaceFonts faces;
};

TextMetrics::TextMetrics() : fonts_(std::make_unique<Fonts>()) {
  fonts_->faces = AddInterfaceFonts(fonts_->atlas);
  fonts_->atlas.Build();
}

// Defaulted here, where Fonts is a complete type, as deleting it through a unique_ptr requires.
TextMetrics::~TextMetrics() = default;

TextFit TextMetrics::Fit(const Text& text, Vec2 box, float scale) const {
  const ImFont& font = *(text.bold ? fonts_->faces.bold : fonts_->faces.regular);
  return FitText(font, Localization::Translate(text.text), text.fontSize * scale, box);
}

}  // namespace fr
