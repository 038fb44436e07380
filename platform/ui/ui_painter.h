// Paints the interface components (ui.h) and the window's overlays into Dear
// ImGui draw lists. Owns its ImGui context and the DejaVu Sans font atlas.
// Needs no GL itself: the window hands it to the renderer as its interface
// layer, and the renderer turns the draw data into pixels.
// Main thread only.
#pragma once

#include <imgui.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/render/interface_layer.h"
#include "platform/render/texture.h"
#include "platform/ui.h"

namespace fr {

class WheelGraphic;

class UiPainter final : public InterfaceLayer {
 public:
  UiPainter();
  ~UiPainter();
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  // The atlas to upload; call SetFontTexture with the uploaded texture.
  ImFontAtlas& fonts() override;
  void SetFontTexture(ImTextureID id) override;

  // Lays out and paints every canvas for a window of SCREEN pixels, then the
  // OVERLAY lines (empty: none) at the top left. The result lives until the next call.
  ImDrawData* Paint(Vec2 screen, float dt, const TextureLookup& lookup, const std::string& overlay) override;

 private:
  void PaintElement(ImDrawList& dl, const UiElement& e, float screenH, const TextureLookup& lookup, Vec2 pointer);
  // ALPHA scales the text's own opacity (a disabled button's caption).
  void PaintText(ImDrawList& dl, const Text& t, const UiRect& r, float scale, float screenH, float alpha = 1.f);
  void PaintSteeringWheel(ImDrawList& dl, const WheelGraphic& wheel, ImVec2 center, float radius);
  void PaintMiniMap(ImDrawList& dl, const MiniMap& map, ImVec2 tl, ImVec2 br, float scale);

  ImGuiContext* context_ = nullptr;
  ImFont* regular_ = nullptr;
  ImFont* bold_ = nullptr;
};

}  // namespace fr
