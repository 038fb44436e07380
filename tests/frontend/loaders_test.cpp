// The loaders: held, free, garage and the bar-only overlays, on the screens
// the scene builders make.
#include <gtest/gtest.h>

#include "frontend/loading_display.h"
#include "frontend/scene_switch.h"
#include "platform/audio.h"
#include "platform/prefs.h"
#include "scenes/frontend/loader_screens.h"
#include "scenes/frontend/start_scene.h"
#include "tests/engine_fixture.h"

namespace fr {
namespace {

// The share is the engine progress over 0.9, held between 0 and 1: 0.45 / 0.9 gives 50 %, 0.1 /
// 0.9 = 0.111 gives 11 %, while 1 and -1 stop at 100 % and 0 %.
TEST(LoadProgressText, FollowsTheEngineProgressUpToItsHoldAt09) {
  struct Case {
    float engineProgress;
    const char* text;
  };
  const Case cases[] = {{0.f, "0 %"}, {0.45f, "50 %"}, {0.9f, "100 %"}, {1.f, "100 %"}, {-1.f, "0 %"}, {0.1f, "11 %"}};
  for (const Case& c : cases) EXPECT_EQ(PercentText(LoadShare(c.engineProgress)), c.text) << c.engineProgress;
  // Halves go to the even neighbour.
  EXPECT_EQ(PercentText(0.125f), "12 %");
  // Both inputs are exact in binary, so 12.5 and 37.5 are true ties: one goes down to 12, the
  // other up to 38. Rounding halves up would give 13 for the first.
  EXPECT_EQ(PercentText(0.375f), "38 %");
}

// The two target scenes each create a marker object, so a test can check that a scene's builder
// ran as well as that its name is active.
class LoadersTest : public test::EngineTest {
 protected:
  LoadersTest() {
    engine_.AddSystem(std::make_unique<AudioSystem>());
    SceneManager::RegisterScene("Next", [](Scene&) { GameObject::Create("NextMarker"); });
    SceneManager::RegisterScene("Garage", [](Scene&) { GameObject::Create("GarageMarker"); });
  }
  // Builds a scene with BUILD under a canvas and makes it active.
  void Enter(std::function<void(Transform*)> build) {
    // The callers' builders fill local variables by reference. That works because LoadSceneNow
    // runs the builder before Enter returns; a deferred load would leave those handles empty at
    // their first use.
    SceneManager::RegisterScene("Here", [build](Scene&) { build(&kit::AddCanvas("Canvas", 0).transform()); });
    engine_.LoadSceneNow("Here");
  }
  std::string Active() const { return SceneManager::GetActiveScene()->name(); }
};

TEST_F(LoadersTest, AHeldLoadShowsFullProgressAndWaitsForItsButton) {
  frontend::HeldLoaderScreen screen;
  Enter([&](Transform* c) { screen = frontend::AddHeldLoaderScreen(c); });
  LoadingManager& lm = *screen.loader.Get();
  EXPECT_TRUE(lm.UnsetSceneFields().empty());
  EXPECT_FALSE(screen.loadButton.Get()->gameObject().activeSelf()) << "hidden until the scene is ready";
  lm.SwitchScene();  // nothing under way: nothing happens
  Step(2);
  EXPECT_EQ(Active(), "Here");

  // One call shows the panel, makes its loader the current instance and starts the load, all
  // before the next frame.
  ASSERT_TRUE(LoadingManager::ShowAndLoad(screen.panel, "Next"));
  EXPECT_TRUE(screen.panel.Get()->activeSelf());
  EXPECT_EQ(LoadingManager::instance.Get(), &lm);
  Step(3);
  // The held scene is not active yet, but the text already reads 100 %, because the engine's hold
  // at 0.9 counts as a full share.
  EXPECT_EQ(lm.loadingText.Get()->text, "100 %");
  EXPECT_FLOAT_EQ(lm.loadingBar.Get()->value(), 1.f);
  EXPECT_TRUE(screen.loadButton.Get()->gameObject().activeInHierarchy());
  EXPECT_FALSE(lm.loadImage.Get()->activeSelf());
  RunFor(30.0);
  EXPECT_EQ(Active(), "Here") << "a held load waits for the player however long it takes";

  // The click releases the held load, and one frame is enough for the switch. The marker then
  // shows that the new scene was really built.
  EXPECT_TRUE(screen.loadButton.Get()->Click());
  Step();
  EXPECT_EQ(Active(), "Next");
  EXPECT_NE(GameObject::Find("NextMarker"), nullptr);
}

TEST_F(LoadersTest, ShowAndLoadWithoutALoaderSaysSoAndStays) {
  Enter([](Transform*) {});
  // Has to exist before the call, or the message would be logged with nothing to catch it.
  LogCapture log;
  EXPECT_FALSE(LoadingManager::ShowAndLoad(nullptr, "Next"));
  EXPECT_TRUE(log.Contains("No loading screen"));
  Step(3);
  EXPECT_EQ(Active(), "Here");
}

TEST_F(LoadersTest, AFreeLoadSwitchesWithoutInputEvenWithNoAnimationFrames) {
  frontend::FreeLoaderScreen screen;
  Enter([&](Transform* c) { screen = frontend::AddFreeLoaderDisplay(c, kit::Fill()); });
  NewLoading& nl = *screen.loader.Get();
  EXPECT_TRUE(nl.UnsetSceneFields().empty());
  // Leaves the animation with no frames to light. Neither its restart nor the load may depend on
  // there being one.
  nl.loadingImages.clear();
  Step(3);  // the animation's first restart has run, with nothing to show
  // No empty bar before the load: the bar and the percentage come with it.
  EXPECT_FALSE(nl.loadingBar.Get()->gameObject().activeSelf());
  EXPECT_FALSE(nl.loadingText.Get()->gameObject().activeSelf());
  nl.LoadLevel("Next");
  EXPECT_TRUE(nl.loadingBar.Get()->gameObject().activeSelf());
  EXPECT_TRUE(nl.loadingText.Get()->gameObject().activeSelf());
  // Checked before any frame has run: LoadLevel itself writes the first percentage, the one that a
  // progress of 0.1 gives.
  EXPECT_EQ(nl.loadingText.Get()->text, "11 %");
  Step(3);
  EXPECT_EQ(Active(), "Next");
}

// One frame lights every half second after a restart: at 0.52, 1.02 and 1.52 s. The fourth falls
// due at 2.02 s together with the next restart, which clears the row, so no check here sees four
// lit.
TEST_F(LoadersTest, TheAnimationLightsItsFramesInTurnAndRestartsEveryTwoSeconds) {
  frontend::FreeLoaderScreen screen;
  Enter([&](Transform* c) { screen = frontend::AddFreeLoaderDisplay(c, kit::Fill()); });
  const auto& frames = screen.loader.Get()->loadingImages;
  ASSERT_EQ(frames.size(), 4u);
  // One character per frame in order, '#' for lit and '.' for dark, so a failure prints the whole
  // row.
  auto lit = [&] {
    std::string s;
    for (const auto& f : frames) s += f.Get()->gameObject().activeSelf() ? '#' : '.';
    return s;
  };
  // Steps of 0.01 s let the checks land just before and just after each change; the default 1/60 s
  // would be too coarse for the gap between 1.98 and 2.04 s.
  const double dt = 0.01;
  RunFor(0.03, dt);  // the first restart at 0.02 s
  EXPECT_EQ(lit(), "....");
  RunFor(0.5, dt);  // 0.53
  EXPECT_EQ(lit(), "#...");
  RunFor(1.0, dt);  // 1.53
  EXPECT_EQ(lit(), "###.");
  RunFor(0.45, dt);  // 1.98
  EXPECT_EQ(lit(), "###.");
  RunFor(0.06, dt);  // 2.04: the last frame and the restart at 2.02
  EXPECT_EQ(lit(), "....");
  // Now at 2.54 s, just past 2.52 s, when the first frame lights again in the second round.
  RunFor(0.5, dt);
  EXPECT_EQ(lit(), "#...");
}

TEST_F(LoadersTest, TheStartSceneLoadsTheGarageAfterThreeRealSecondsEvenWhenPaused) {
  RegisterStartScene();
  engine_.LoadSceneNow(kStartScene);
  // Set to 1 beforehand so that the 0 read later must have been written by the scene; the default
  // of -1 there tells a stored 0 from a missing key.
  PlayerPrefs::SetInt(SceneSwitch::kTabToContinueKey, 1);
  Time::SetTimeScale(0.f);
  RunFor(2.9);
  EXPECT_EQ(Active(), kStartScene);
  // 2.9 s and 0.2 s put the two checks on either side of the three-second mark, with the time
  // scale at 0 throughout.
  RunFor(0.2);
  EXPECT_EQ(PlayerPrefs::GetInt(SceneSwitch::kTabToContinueKey, -1), 0);
  Step(3);
  EXPECT_EQ(Active(), "Garage");
}

TEST_F(LoadersTest, TheGarageLoaderLeavesTheGarageSilent) {
  Ref<GameObject> panel;
  Enter([&](Transform* c) { panel = frontend::AddGarageLoaderScreen(c); });
  EXPECT_TRUE(panel.Get()->GetComponent<LoadingToSelection>()->UnsetSceneFields().empty());
  Time::SetTimeScale(0.f);
  AudioListener::SetVolume(1.f);
  // Activating the panel is the trigger: it sets the time scale back to 1 at once and starts the
  // load without further input.
  panel.Get()->SetActive(true);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
  Step(3);
  EXPECT_EQ(Active(), "Garage");
  // Half a second more in the garage, to catch anything that would turn the sound up again after
  // the switch.
  Step(30);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.f);
}

// The bar fills by 0.3 a second, so it is full after 1 / 0.3 = 3.33 s. The overlay then stays for
// hideAfterFull seconds: Park hides at about 5.33 s and Drive at about 4.33 s.
TEST_F(LoadersTest, AnOverlayShownWhilePausedFillsItsBarThenHidesAndRestoresTheSound) {
  struct Case {
    frontend::OverlayKind kind;
    double hideAfterFull;
  };
  for (const Case c : {Case{frontend::OverlayKind::Park, 2.0}, Case{frontend::OverlayKind::Drive, 1.0}}) {
    SCOPED_TRACE(c.hideAfterFull);
    Ref<GameObject> overlay;
    Enter([&](Transform* canvas) { overlay = frontend::AddOverlayScreen(canvas, c.kind, "Overlay"); });
    LoadingOverlay& o = *overlay.Get()->GetComponent<LoadingOverlay>();
    EXPECT_TRUE(o.UnsetSceneFields().empty());
    Time::SetTimeScale(0.f);
    overlay.Get()->SetActive(true);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.f);
    RunFor(1.0);
    EXPECT_NEAR(o.LoadingBar.Get()->fillAmount, 0.3f, 0.02f);
    RunFor(2.4);  // full at about 3.33 s
    EXPECT_GE(o.LoadingBar.Get()->fillAmount, 1.f);
    // The clock stood at 3.4 s. Park is now checked at 5.2 s and again at 5.5 s, Drive at 4.2 s
    // and 4.5 s, so each hiding time falls between its two checks.
    RunFor(c.hideAfterFull - 0.2);
    EXPECT_TRUE(overlay.Get()->activeSelf());
    RunFor(0.3);
    EXPECT_FALSE(overlay.Get()->activeSelf());
    // The bar is emptied on hiding, so that the next showing starts from zero.
    EXPECT_FLOAT_EQ(o.LoadingBar.Get()->fillAmount, 0.f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.f);
  }
}

}  // namespace
}  // namespace fr
