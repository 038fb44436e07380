// Where a screen element sits in its parent, in the 1280 x 720 reference
// units every canvas is designed in. An element is either placed by its
// centre (an anchor point of the parent plus an offset) or stretched over the
// parent with a margin. Anchors at the parent's corners and edges keep
// elements in their corner at any window shape; Fitted places a designed block
// in the centre and shrinks it uniformly when the window is too narrow (4:3)
// or too low for it. Main thread only, while a scene is built.
#pragma once

#include "platform/math.h"

namespace fr {
class RectTransform;
}

namespace fr::kit {

// Anchor points of the parent's rectangle (x from the left, y from the bottom).
inline constexpr Vec2 TopLeft{0.f, 1.f}, Top{0.5f, 1.f}, TopRight{1.f, 1.f};
inline constexpr Vec2 Left{0.f, 0.5f}, Center{0.5f, 0.5f}, Right{1.f, 0.5f};
inline constexpr Vec2 BottomLeft{0.f, 0.f}, Bottom{0.5f, 0.f}, BottomRight{1.f, 0.f};

struct Place {
  Vec2 anchor = Center;  // the point of the parent the offset starts from
  Vec2 offset{0.f};      // from the anchor to the element's centre
  Vec2 size{100.f, 100.f};
  bool stretch = false;  // fill the parent, inset by MARGIN on every side
  float margin = 0.f;
  bool fit = false;  // shrink uniformly (with the contents) when the parent is smaller than SIZE
};

// The element's centre OFFSET from ANCHOR, SIZE wide and high.
constexpr Place At(Vec2 anchor, Vec2 offset, Vec2 size) { return Place{anchor, offset, size}; }
// Centred in the parent.
constexpr Place Centered(Vec2 size, Vec2 offset = {0.f, 0.f}) { return Place{Center, offset, size}; }
// The whole parent, inset by MARGIN.
constexpr Place Fill(float margin = 0.f) {
  Place p;
  p.stretch = true;
  p.margin = margin;
  return p;
}
// A block designed at SIZE, centred (plus OFFSET), that shrinks to fit the parent.
constexpr Place Fitted(Vec2 size, Vec2 offset = {0.f, 0.f}) {
  Place p{Center, offset, size};
  p.fit = true;
  return p;
}

// Writes PLACE into RT.
void ApplyPlace(RectTransform& rt, const Place& place);

}  // namespace fr::kit
