// A check of what the loaded scenes' builders filled: every component that
// declares scene-supplied fields (SceneFieldOwner) has each one set. A field
// added to a component and left unfilled by its scene's builder fails here,
// naming the object. Main thread; call it once the scenes have run a frame.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/engine/scene_fields.h"

namespace fr::test {

// The number of components that declare such fields (a caller expects some).
inline int ExpectSceneFieldsFilled() {
  int owners = 0;
  detail::ForEachLoadedComponent(true, [&](Component& c) {
    if (const auto* owner = dynamic_cast<const SceneFieldOwner*>(&c)) {
      ++owners;
      EXPECT_EQ(owner->UnsetSceneFields(), std::vector<std::string>{}) << c.gameObject().Path();
    }
    return false;
  });
  return owners;
}

}  // namespace fr::test
