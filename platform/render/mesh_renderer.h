// Draws a mesh with a material at its object's transform. Only enabled
// renderers on active objects are known to the renderer at all, so switched-off
// objects cost nothing per frame. Main thread only.
#pragma once

#include <memory>

#include "platform/engine.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace fr {

class MeshRenderer : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
  // The material as the scene set it; several renderers may hold the same one.
  std::shared_ptr<Material> sharedMaterial;
  bool castShadows = true;
  // False: drawn without looking up the sun's shadow map (a surface no
  // shadow can reach, such as walls and ceilings away from every caster),
  // which saves the software rasterizer the look-up on every pixel of it.
  bool receiveShadows = true;

  // This renderer's own material: on first use a copy of sharedMaterial (or of
  // a plain white one) is made and becomes sharedMaterial from then on, so
  // changing it leaves other renderers alone.
  Material& material();
  bool hasOwnMaterial() const { return ownMaterial_ != nullptr; }

  // World-space box around the mesh at the current pose (empty mesh: the position).
  Bounds worldBounds() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderSystem;
  std::shared_ptr<Material> ownMaterial_;
  int slot_ = -1;
};

}  // namespace fr
