// The driving screen's wiring, pressed as a player presses it: each built
// control is tapped or held where it is drawn (through the interface's hit
// test, so a covered or hidden control fails), and the table names the
// effect the press must have. A control wired to the wrong operation, or a
// press and a release swapped, fails its row.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "frontend/loading_manager.h"
#include "garage/car_body_holder.h"
#include "garage/gameplay_car_selection.h"
#include "harness/screen_player.h"
#include "missions/hud_controls.h"
#include "missions/hudscript.h"
#include "missions/nos_holder.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "scenes/scene_registry.h"
#include "settings/touch_controls.h"
#include "tests/settings/settings_fixture.h"

namespace fr {
namespace {

class DrivingWiringTest : public test::SettingsTest {
 protected:
  DrivingWiringTest() {
    RegisterAllScenes();
    SceneManager::RegisterScene(Hudscript::kMainMenuScene, [](Scene&) {});
    EXPECT_TRUE(engine_.LoadSceneNow(Hudscript::kGameplayScene));
    Step(3);
    hud = Hudscript::Instance();
    EXPECT_NE(hud, nullptr);
  }
  static const HudObjects& Hud() { return FindObjectOfType<HudControls>()->objects; }

  // Taps OBJECT's centre; fails when it cannot be tapped there.
  void Press(const GameObject* object) {
    ASSERT_NE(object, nullptr);
    const std::string why = ScreenPlayer::Untappable(*object);
    ASSERT_TRUE(why.empty()) << why;
    ASSERT_TRUE(EventSystem::Tap(ScreenRectOf(*object)->center())) << object->name() << " took no tap";
    Step();
  }
  void Press(const Ref<GameObject>& object) { Press(object.Get()); }
  template <class C>
  void Press(const Ref<C>& control) {
    Press(control.Get() ? &control.Get()->gameObject() : nullptr);
  }
  // Holds CONTROL down for a few frames, checks WHILEHELD, lets go and checks AFTER.
  void Hold(const Ref<HoldButton>& control, const std::function<void()>& whileHeld,
            const std::function<void()>& after) {
    ASSERT_NE(control.Get(), nullptr);
    const GameObject& o = control.Get()->gameObject();
    ASSERT_TRUE(ScreenPlayer::Untappable(o).empty()) << ScreenPlayer::Untappable(o);
    const Vec2 at = ScreenRectOf(o)->center();
    EventSystem::PointerDown(at);
    Step(3);
    whileHeld();
    EventSystem::PointerUp(at);
    Step(3);
    after();
  }
  static bool BrakeLightsOn() {
    const CarBodyHolder* body = FindObjectOfType<CarBodyHolder>();
    return body && body->brakeMat && body->brakeMat->IsKeywordEnabled("_EMISSION");
  }
  static bool NitroBurning() {
    GameObject* car = GameplayCarSelection::Instance()->PlayerVehicle();
    const NosHolder* nos = car ? car->GetComponent<NosHolder>() : nullptr;
    return nos && nos->IsNosRun;
  }
  static std::string HeldLoad() {
    const LoadingManager* loader = LoadingManager::instance.Get();
    return loader && loader->operation ? loader->operation->sceneName() : "";
  }

  Hudscript* hud = nullptr;
};

// Each pause-menu button from a fresh pause: what it must do, and nothing a
// neighbour does instead.
TEST_F(DrivingWiringTest, EachPauseMenuButtonDoesItsOwnOperation) {
  using Menu = HudObjects::PauseMenu;
  struct Row {
    const char* button;
    Ref<Button> Menu::*control;
    bool inMission;  // SKIP MISSION shows only while a mission runs
    std::function<void()> expect;
  };
  const Row rows[] = {
      {"RESUME", &Menu::resume, false,
       [this] {
         EXPECT_FALSE(hud->paused());
         EXPECT_EQ(Time::timeScale(), 1.f);
       }},
      {"RESTART", &Menu::restart, false, [] { EXPECT_EQ(HeldLoad(), Hudscript::kGameplayScene); }},
      {"GARAGE", &Menu::garage, false, [] { EXPECT_EQ(HeldLoad(), "Garage"); }},
      {"HOME", &Menu::home, false,
       [this] {
         EXPECT_TRUE(hud->LoadingScreen.Get()->activeSelf());
         EXPECT_FALSE(hud->ControlsCanvas.Get()->activeSelf());
         EXPECT_EQ(HeldLoad(), "");
       }},
      {"MAIN MENU", &Menu::mainMenu, false,
       [this] {
         Step();
         EXPECT_EQ(engine_.activeScene()->name(), Hudscript::kMainMenuScene);
       }},
      {"SKIP MISSION", &Menu::skipMission, true,
       [this] {
         EXPECT_FALSE(hud->MissionRunning());
         EXPECT_EQ(HeldLoad(), "");
       }},
      // The touch controls' choice, stored at once; the menu stays open.
      {"TOUCH CONTROLS: NEVER", &Menu::touchNever, false,
       [this] {
         EXPECT_EQ(PlayerPrefs::GetInt(TouchControls::kTouchControlsKey, -1), TouchControls::kNever);
         EXPECT_TRUE(hud->paused());
       }},
      {"TOUCH CONTROLS: ALWAYS", &Menu::touchAlways, false,
       [] { EXPECT_EQ(PlayerPrefs::GetInt(TouchControls::kTouchControlsKey, -1), TouchControls::kAlways); }},
      {"TOUCH CONTROLS: AUTO", &Menu::touchAuto, false,
       [] { EXPECT_EQ(PlayerPrefs::GetInt(TouchControls::kTouchControlsKey, -1), TouchControls::kAuto); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.button);
    ASSERT_TRUE(engine_.LoadSceneNow(Hudscript::kGameplayScene));
    Step(3);
    hud = Hudscript::Instance();
    if (row.inMission) {
      hud->StartTimeMission(0);
      RunFor(6.0);
    }
    Press(Hud().pauseButton);
    ASSERT_TRUE(hud->paused());
    Press(Hud().pauseMenu.*row.control);
    row.expect();
  }
}

// The pedals and the nitro of both hand-side layouts: held, the effect is on;
// let go, it is off again.
TEST_F(DrivingWiringTest, TheHeldControlsActWhileHeldAndStopWhenLetGo) {
  for (int side : {0, 1}) {
    SCOPED_TRACE(side == 0 ? "left-hand layout" : "right-hand layout");
    for (int other : {0, 1}) Hud().layouts[size_t(other)].panel.Get()->SetActive(other == side);
    const DrivingLayout& layout = Hud().layouts[size_t(side)];
    Hold(
        layout.brake, [] { EXPECT_TRUE(BrakeLightsOn()) << "brake held"; },
        [] { EXPECT_FALSE(BrakeLightsOn()) << "brake let go"; });
    Hold(
        layout.nitro, [] { EXPECT_TRUE(NitroBurning()) << "nitro held"; },
        [] { EXPECT_FALSE(NitroBurning()) << "nitro let go"; });
  }
}

}  // namespace
}  // namespace fr
