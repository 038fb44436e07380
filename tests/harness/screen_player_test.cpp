// The attract mode's hands: a button is tapped only where a player could tap
// it, and a step that cannot be done, or a warning in the log, ends the run
// naming the step.
#include <gtest/gtest.h>

#include <sstream>

#include "harness/screen_player.h"
#include "platform/ui/ui_system.h"
#include "scenes/kit.h"
#include "tests/engine_fixture.h"

namespace fr {
namespace {

class ScreenPlayerTest : public test::EngineTest {
 protected:
  // The scene is registered empty and loaded first, because the canvas has to be created in a
  // loaded scene. Each test then adds its own buttons.
  ScreenPlayerTest() {
    engine_.AddSystem(std::make_unique<UiSystem>());
    SceneManager::RegisterScene("PlayerTest", [](Scene&) {});
    engine_.LoadSceneNow("PlayerTest");
    canvas_ = &kit::AddCanvas("Canvas", 0).transform();
  }

  // The failure of running ACT, or an empty one when it went through.
  StepFailed FailureOf(const std::function<void()>& act) {
    // The player reports a failed step by throwing, so catching it here lets a test compare the
    // step and the reason as plain values.
    try {
      act();
    } catch (const StepFailed& f) {
      return f;
    }
    return {};
  }

  Transform* canvas_ = nullptr;
  // Declared ahead of the player, which is handed this stream when it is constructed; members are
  // constructed in the order of their declaration.
  std::ostringstream out_;
  ScreenPlayer player_{[this] { engine_.Step(1.0 / 60.0); }, out_};
};

TEST_F(ScreenPlayerTest, OnlyAButtonAPlayerCouldTapIsTapped) {
  int taps = 0;
  // All the buttons share one counter, so a press on any of them shows up in the same total.
  auto add = [&](const char* name, const kit::Place& place) {
    return Ref<Button>(kit::AddButton(canvas_, name, place, name, {}, [&] { ++taps; }));
  };
  const Ref<Button> free = add("Free", kit::At(kit::Left, {120.f, 0.f}, {200.f, 60.f}));
  // Shifted 60 units outward from the right edge, a button 200 wide cannot fit inside the window.
  const Ref<Button> beyond = add("Beyond", kit::At(kit::Right, {60.f, 0.f}, {200.f, 60.f}));
  const Ref<Button> grey = add("Grey", kit::At(kit::Top, {0.f, -60.f}, {200.f, 60.f}));
  grey.Get()->interactable = false;
  const Ref<Button> covered = add("Covered", kit::Centered({200.f, 60.f}));
  // Added after the button and larger, 400x200 over 200x60 at the same centre, the image lies on
  // top. It must be a raycast target, or the tap would pass through it to the button.
  kit::AddImage(canvas_, "Cover", kit::Centered({400.f, 200.f}), kit::theme::kBackdrop).raycastTarget = true;
  const Ref<Button> off = add("Off", kit::At(kit::Bottom, {0.f, 60.f}, {200.f, 60.f}));
  off.Get()->gameObject().SetActive(false);
  const Ref<Button> gone = add("Gone", kit::At(kit::Bottom, {0.f, 160.f}, {200.f, 60.f}));
  // The handle outlives its button on purpose, to show that a tap through it is refused with a
  // reason.
  Destroy(gone.Get()->gameObject());
  engine_.Step(1.0 / 60.0);

  player_.Step("tapping");
  player_.Tap(free, 0.1);
  EXPECT_EQ(taps, 1);
  struct Case {
    Ref<Button> button;
    const char* why;
  };
  // One button for each reason to refuse. The last entry, a handle that never had a button, must
  // read the same as one whose button was destroyed.
  const Case refused[] = {
      {beyond, "'Canvas/Beyond' reaches outside the 1280x720 window"},
      {grey, "'Canvas/Grey' is greyed out"},
      {covered, "'Canvas/Covered' is covered by 'Canvas/Cover'"},
      {off, "'Canvas/Off' stayed hidden"},
      {gone, "a scene that is gone"},
      {Ref<Button>(), "a scene that is gone"},
  };
  for (const Case& c : refused) {
    const StepFailed f = FailureOf([&] { player_.Tap(c.button, 0.1); });
    EXPECT_EQ(f.step, "tapping") << c.why;
    EXPECT_NE(f.why.find(c.why), std::string::npos) << c.why << ": " << f.why;
  }
  // The count is still the 1 from the free button, so each refusal came before the click could
  // reach its handler.
  EXPECT_EQ(taps, 1) << "no refused button was pressed";
}

// A scene's handles are found once the game's flow has loaded it, and a copy
// taken before it went reads empty after.
TEST_F(ScreenPlayerTest, HandlesComeWithTheirSceneAndGoWithIt) {
  struct PanelObjects {
    Ref<Button> ok;
  };
  // The scene's builder puts the handles on its own canvas, so they live and die with that scene.
  SceneManager::RegisterScene("WithPanel", [](Scene&) {
    GameObject& canvas = kit::AddCanvas("Panel Canvas", 0);
    canvas.AddComponent<SceneHandles<PanelObjects>>().objects.ok =
        Ref<Button>(kit::AddButton(&canvas.transform(), "OK", kit::Centered({200.f, 60.f}), "OK", {}, {}));
  });
  player_.Step("waiting");
  // The scene is registered but not loaded yet, so waiting must give up and name what it waited
  // for.
  EXPECT_NE(
      FailureOf([&] { player_.AwaitHandles<PanelObjects>("the panel", 0.1); }).why.find("the panel did not come up"),
      std::string::npos);
  SceneManager::LoadScene("WithPanel");
  // Held by value, so the copy itself stays valid when the component goes; only the button it
  // refers to disappears.
  const PanelObjects panel = player_.AwaitHandles<PanelObjects>("the panel");
  EXPECT_TRUE(ScreenPlayer::Showing(panel.ok));
  SceneManager::LoadScene("PlayerTest");
  player_.Frame();
  // Two things are checked after the change of scene: the handles can no longer be found, and the
  // old copy neither shows as visible nor can be waited for.
  EXPECT_EQ(FindSceneHandles<PanelObjects>(), nullptr);
  EXPECT_FALSE(ScreenPlayer::Showing(panel.ok));
  EXPECT_NE(FailureOf([&] { player_.Await(panel.ok); }).why.find("gone"), std::string::npos);
}

// A warning is noticed by the next frame the player runs, and is blamed on the step named last.
// The plain line logged before it shows that the level decides, not the mere presence of output.
TEST_F(ScreenPlayerTest, AWarningInTheLogFailsTheStepItCameIn) {
  player_.Step("driving");
  player_.Frame();
  Log::Info("a plain line is no failure");
  player_.Frame();
  Log::Warning("The player vehicle fell below the world");
  const StepFailed f = FailureOf([&] { player_.Frame(); });
  EXPECT_EQ(f.step, "driving");
  EXPECT_NE(f.why.find("a warning in the log: The player vehicle fell below the world"), std::string::npos) << f.why;
  EXPECT_NE(out_.str().find("driving"), std::string::npos) << "each step is named in the output";
}

}  // namespace
}  // namespace fr
