// Sets a label's text in its box, for the painter and for TextMetrics alike,
// so what a test measures is what the player sees. Main thread only.
#pragma once

#include <imgui.h>

#include <string_view>

#include "platform/ui.h"

namespace fr {

// The interface's two faces, baked into ATLAS (not built yet): DejaVu Sans
// and its bold, or ImGui's own font (with a log line) when they are missing.
struct InterfaceFonts {
  ImFont* regular = nullptr;
  ImFont* bold = nullptr;
};
InterfaceFonts AddInterfaceFonts(ImFontAtlas& atlas);

// SHOWN (the text as the player reads it) set with FONT in a box of BOX
// pixels, starting at SIZE pixels: see TextFit for the rule.
TextFit FitText(const ImFont& font, std::string_view shown, float size, Vec2 box);

// The height of LINES lines of text at SIZE pixels as the painter stacks them.
inline float TextBlockHeight(int lines, float size) {
  return lines <= 0 ? 0.f : size * (1.15f * static_cast<float>(lines - 1) + 1.f);
}

}  // namespace fr
