// The interface's full-window black dims (a modal dialog's backdrop, a veil
// over a screen) taken out of its draw lists and folded into the copy of the
// picture under them. Each such dim blends every pixel of the window; two
// stacked dialogs cost two screens of blending a frame, which a software
// rasterizer feels. Folding is exact up to rounding: what the interface drew
// before a dim is darkened in its vertex colours as the dim would have
// darkened it, and the picture under everything is darkened by all the dims
// together. Main thread only; pure arithmetic on the lists, no OpenGL.
#pragma once

#include <imgui.h>

namespace fr::gl {

// Finds in DATA (drawn in order over its display rectangle) every plain black
// rectangle that covers the whole display, inside a clip rectangle that does
// too, drawn as one quad of the atlas's white texel WHITE_UV with the texture
// ATLAS; turns its triangles into nothing and darkens the colours of all that
// was drawn before it. Returns how much the picture under the interface is to
// be darkened (0: not at all, nothing changed; below 1). Lists are changed in
// place: they are made afresh for every frame.
float FoldFullWindowDims(ImDrawData& data, ImTextureID atlas, ImVec2 whiteUv);

}  // namespace fr::gl
