#include "scenes/example/ghost_readouts.h"

#include "scenes/kit.h"

namespace fr::example {

void BuildGhostReadouts(Hudscript& hud, Transform* hudCanvas, GhostRecorder& ghost) {
  Text& split = kit::AddLabel(hudCanvas, "Ghost Split", kit::At(kit::Top, {0.f, -200.f}, {260.f, 56.f}), "-0.0 s",
                              kit::Bold(44.f));
  split.gameObject().SetActive(false);
  ghost.splitLabel = Ref<Text>(split);
  if (GameObject* complete = hud.MissionCompletePanel.Get()) {
    Text& best = kit::AddLabel(&complete->transform(), "Best", kit::At(kit::Center, {0.f, 70.f}, {500.f, 34.f}), "",
                               {kit::theme::kSmallSize, TextAnchor::MiddleCenter, true, kit::theme::kText});
    ghost.bestLabel = Ref<Text>(best);
  }
}

}  // namespace fr::example
