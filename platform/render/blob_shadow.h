// A soft dark patch on the ground under a car, standing in for its shadow
// where no shadow map is drawn (LOW): a flat quad a few centimetres above
// the ground under its parent, drawn see-through and unlit, skipped by the
// renderer wherever the sun casts real shadows. Main thread only.
#pragma once

#include <memory>

#include "platform/engine.h"
#include "platform/render/material.h"

namespace fr {

// Adds a child "Blob Shadow" under PARENT (whose origin is on the ground)
// covering FOOTPRINT metres (width along X, length along Z), LIFT above the
// origin. Returns it.
GameObject& AddBlobShadow(Transform& parent, Vec2 footprint, float lift = 0.04f);

// The material every blob shares: a radial fade to clear, drawn only without
// a shadow map. Made once for the renderer (a fresh one without a renderer).
std::shared_ptr<Material> BlobShadowMaterial();

}  // namespace fr
