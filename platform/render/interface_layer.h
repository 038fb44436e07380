// What the renderer paints over the 3D picture: Dear ImGui draw lists that
// someone else makes (the window hands the interface painter in). The
// renderer turns them into pixels and knows nothing of what they show.
// Main thread only; called once a frame from the renderer's Draw.
#pragma once

#include <imgui.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/render/texture.h"

namespace fr {

class InterfaceLayer {
 public:
  using TextureLookup = std::function<ImTextureID(const std::shared_ptr<Texture>&)>;

  virtual ~InterfaceLayer() = default;
  // The font atlas to upload once; then SetFontTexture with the uploaded texture.
  virtual ImFontAtlas& fonts() = 0;
  virtual void SetFontTexture(ImTextureID id) = 0;
  // The draw lists for a window of SCREEN pixels, with the OVERLAY lines
  // (empty: none) at the top left; valid until the next call.
  virtual ImDrawData* Paint(Vec2 screen, float dt, const TextureLookup& lookup, const std::string& overlay) = 0;
};

}  // namespace fr
