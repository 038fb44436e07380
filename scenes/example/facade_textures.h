// The pictures the world's surfaces wear that are the world's own: window
// grids for the facades (punched windows, curtain glass, strip windows), a
// row of shopfronts with their signs, and two-colour stripes for barriers
// and kerbs. Each is made by code in a few hundred microseconds, once per
// world. Main thread only.
#pragma once

#include <memory>

#include "platform/render.h"

namespace fr::example {

enum class FacadeStyle { Punched, Curtain, Strips };

// How many window bays and floors one texture spans across and up; the
// facades' texture coordinates count in these.
inline constexpr int kFacadeTileBays = 4;
inline constexpr float kBayWidth = 3.2f, kFloorHeight = 3.5f;
// A wall of colour WALL with STYLE's windows, kFacadeTileBays bays a side,
// each window a little different (lights on, blinds down).
std::shared_ptr<Texture> FacadeTexture(FacadeStyle style, Color wall);
// Four shopfronts side by side, kShopWidth each: glass, a door, a sign band above.
inline constexpr float kShopWidth = 6.f, kShopHeight = 4.5f;
std::shared_ptr<Texture> ShopfrontTexture();
// A stripe of A then one of B across the texture's width (repeat it along).
std::shared_ptr<Texture> StripeTexture(Color a, Color b);

}  // namespace fr::example
