// The OpenGL renderer behind RenderSystem in the window, on a desktop 3.3 core
// or an ES 3.0 context alike (see gl_context.h). Create it with the window's
// context current; it draws the 3D views at the quality's render scale into
// an offscreen image (opaque objects near to far, the sky last behind them),
// scales that up into the window in one copy and paints the interface over
// it at full size. GPU copies of meshes and textures that
// nothing switched on uses any more are freed after a few seconds.
// Main thread only.
#pragma once

#include <memory>

#include "platform/render/interface_layer.h"
#include "platform/render/render_system.h"

namespace fr {

// Null (with a log line) when the context lacks what the renderer needs.
// CONTEXT keeps the window's OpenGL context alive until the backend is gone;
// UI (may be null) paints the interface over each frame.
std::unique_ptr<RenderBackend> MakeGlBackend(std::shared_ptr<void> context, std::unique_ptr<InterfaceLayer> ui);

}  // namespace fr
