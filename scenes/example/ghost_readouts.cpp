/*
 * Adds the ghost run's labels and buttons to an already built HUD and hands them to the recorder
 * and the replay through Ref fields. The result panels come from the Hudscript, so they must exist
 * before the call; a missing one is skipped and its button in the result stays empty. Clicks go
 * from the buttons straight to GhostReplay.
 */
#include "scenes/example/ghost_readouts.h"

#include "scenes/kit.h"

namespace fr::example {

namespace {

// REPLAY in the top right corner of a result panel.
Ref<Button> AddReplayButton(GameObject& panel, GhostReplay& replay) {
  const RectTransform* rt = panel.GetComponent<RectTransform>();
  // The offsets run from the panel's centre: 520 x 340 puts the button at (182, 140), its right
  // edge 12 inside the panel's and its top 8 below.
  const Vec2 size = rt ? rt->sizeDelta : Vec2{520.f, 340.f};
  const Ref<GhostReplay> ref(replay);
  const Ref<GameObject> shown(panel);
  return Ref<Button>(kit::AddButton(&panel.transform(), "Replay",
                                    kit::At(kit::Center, {size.x * 0.5f - 78.f, size.y * 0.5f - 30.f}, {132.f, 44.f}),
                                    "REPLAY", kit::Styled(kit::theme::kInfo, 20.f), [ref, shown] {
                                      // Looked up at click time, so a replay that is gone makes
                                      // the click do nothing.
                                      if (GhostReplay* r = ref.Get()) r->Play(shown.Get());
                                    }));
}

}  // namespace

GhostReadouts BuildGhostReadouts(Hudscript& hud, Transform* hudCanvas, GhostRecorder& ghost, GhostReplay& replay) {
  GhostReadouts out;
  Text& split = kit::AddLabel(hudCanvas, "Ghost Split", kit::At(kit::Top, {0.f, -200.f}, {260.f, 56.f}), "-0.0 s",
                              kit::Bold(44.f));
  split.gameObject().SetActive(false);
  ghost.splitLabel = Ref<Text>(split);
  if (GameObject* complete = hud.MissionCompletePanel.Get()) {
    // Spans y 53 to 87, just above the reward row, which ends at 51.
    Text& best = kit::AddLabel(&complete->transform(), "Best", kit::At(kit::Center, {0.f, 70.f}, {500.f, 34.f}), "",
                               {kit::theme::kSmallSize, TextAnchor::MiddleCenter, true, kit::theme::kText});
    ghost.bestLabel = Ref<Text>(best);
    out.completeReplay = AddReplayButton(*complete, replay);
  }
  if (GameObject* failed = hud.MissionFailedPanel.Get()) out.failedReplay = AddReplayButton(*failed, replay);

  GameObject& overlay = kit::AddNode(hudCanvas, "Replay Overlay", kit::Fill());
  kit::AddLabel(&overlay.transform(), "Replay Title", kit::At(kit::TopLeft, {150.f, -50.f}, {260.f, 56.f}), "REPLAY",
                kit::Bold(40.f, kit::theme::kAccent));
  const Ref<GhostReplay> ref(replay);
  out.skip = Ref<Button>(kit::AddButton(&overlay.transform(), "Skip",
                                        kit::At(kit::BottomRight, {-110.f, 60.f}, {180.f, 64.f}), "SKIP",
                                        kit::Styled(kit::theme::kButton), kit::Call(ref, &GhostReplay::Skip)));
  overlay.SetActive(false);
  replay.overlay = Ref<GameObject>(overlay);
  // Taken once here, so hud.Oncam must be set beforehand.
  replay.camera = hud.Oncam;
  return out;
}

}  // namespace fr::example
