// The OpenGL 3.3 core renderer behind RenderSystem in the window. Create it
// with the window's context current; it draws the 3D views at the quality's
// render scale into an offscreen image, scales that up, paints the interface
// over it at full size and copies the result to the window.
// Main thread only.
#pragma once

#include <memory>

#include "platform/render/render_system.h"

namespace fr {

// Null (with a log line) when the context lacks what the renderer needs.
// CONTEXT keeps the window's OpenGL context alive until the backend is gone.
std::unique_ptr<RenderBackend> MakeGlBackend(std::shared_ptr<void> context);

}  // namespace fr
