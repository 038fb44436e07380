// Every screen of the world fits the window shapes a player may have (the
// desktop's 4:3, 16:9, 16:10, full HD and 21:9, and the landscape phones'
// 19.5:9 and 20:9, those also with a notch and rounded corners): no control,
// label or map leaves the window or the safe area, and no two controls or
// fixed HUD pieces lie over each other. At twice the density every piece is
// laid out at twice the pixels, so it keeps its physical size.
#include <cmath>
#include <string>
#include <vector>

#include "ads/daily_prize_screen.h"
#include "garage/car_selection.h"
#include "garage/customize_panel.h"
#include "garage/gameplay_car_selection.h"
#include "missions/hudscript.h"
#include "platform/physics.h"
#include "platform/ui.h"
#include "platform/vehicle.h"
#include "progress/game_data.h"
#include "scenes/garage/garage_scene.h"
#include "scenes/scene_registry.h"
#include "settings/pause_settings.h"
#include "tests/engine_fixture.h"
#include "tests/phone_game_fixture.h"

namespace fr::test {
namespace {

constexpr Vec2 kWindowSizes[] = {{1024.f, 768.f},  {1280.f, 720.f},  {1280.f, 800.f}, {1920.f, 1080.f},
                                 {2560.f, 1080.f}, {2340.f, 1080.f}, {2400.f, 1080.f}};

// A landscape phone's notch on the left, rounded corners all round (pixels).
struct Notched {
  Vec2 size;
  Screen::Insets insets;
};
constexpr Notched kNotchedPhones[] = {{{2340.f, 1080.f}, {110.f, 48.f, 0.f, 36.f}},
                                      {{2400.f, 1080.f}, {48.f, 120.f, 0.f, 40.f}}};

bool Apart(const UiRect& a, const UiRect& b) {
  return a.max.x <= b.min.x + 1.f || b.max.x <= a.min.x + 1.f || a.max.y <= b.min.y + 1.f || b.max.y <= a.min.y + 1.f;
}

std::string SizeName(Vec2 size) { return std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)); }

// Twice the pixels on the same screen: every element at exactly twice its rectangle.
void CheckDensity(const std::string& what) {
  const std::vector<UiElement> one = LayoutInterface({1280.f, 720.f});
  const std::vector<UiElement> two = LayoutInterface({2560.f, 1440.f});
  ASSERT_EQ(one.size(), two.size()) << what;
  for (size_t i = 0; i < one.size(); ++i) {
    ASSERT_EQ(one[i].object, two[i].object) << what;
    const UiRect a = one[i].rect, b = two[i].rect;
    EXPECT_TRUE(std::abs(b.min.x - 2.f * a.min.x) < 1.f && std::abs(b.min.y - 2.f * a.min.y) < 1.f &&
                std::abs(b.max.x - 2.f * a.max.x) < 1.f && std::abs(b.max.y - 2.f * a.max.y) < 1.f)
        << what << ": '" << one[i].object->Path() << "' does not keep its size at twice the density";
  }
}

void CheckAt(const std::string& what, Vec2 size, Screen::Insets insets) {
  Screen::SetSafeAreaInsets(insets);
  const UiRect safe{{insets.left, insets.bottom}, {size.x - insets.right, size.y - insets.top}};
  {
    const std::string at = what + " at " + SizeName(size);
    std::vector<UiElement> pieces;
    for (const UiElement& e : LayoutInterface(size)) {
      const GameObject& o = *e.object;
      const Text* t = o.GetComponent<Text>();
      const bool control = o.GetComponent<Button>() || o.GetComponent<HoldButton>();
      const bool fixed = o.GetComponent<MiniMap>() || o.GetComponent<Dashboard>();
      if (!control && !fixed && !(t && !t->text.empty())) continue;
      if (e.rect.size().x >= size.x * 0.9f && e.rect.size().y >= size.y * 0.9f) continue;  // full-screen surfaces
      EXPECT_TRUE(e.rect.min.x >= safe.min.x - 0.5f && e.rect.min.y >= safe.min.y - 0.5f &&
                  e.rect.max.x <= safe.max.x + 0.5f && e.rect.max.y <= safe.max.y + 0.5f)
          << at << ": '" << o.Path() << "' leaves the " << (insets.left + insets.right > 0.f ? "safe area" : "window");
      if (control || fixed) pieces.push_back(e);
    }
    for (size_t i = 0; i < pieces.size(); ++i)
      for (size_t j = i + 1; j < pieces.size(); ++j) {
        const UiRect& a = pieces[i].rect;
        const UiRect& b = pieces[j].rect;
        const Transform& ta = pieces[i].object->transform();
        const Transform& tb = pieces[j].object->transform();
        if (ta.IsChildOf(tb) || tb.IsChildOf(ta)) continue;
        EXPECT_TRUE(Apart(a, b)) << at << ": '" << pieces[i].object->Path() << "' lies over '"
                                 << pieces[j].object->Path() << "'";
      }
  }
  Screen::SetSafeAreaInsets({});
}

// Checks the interface as it is now at every size; WHAT names the screen.
void CheckEverySize(const std::string& what) {
  for (const Vec2 size : kWindowSizes) CheckAt(what, size, {});
  for (const Notched& phone : kNotchedPhones) CheckAt(what + " under a notch", phone.size, phone.insets);
  CheckDensity(what);
}

// The garage's selection once the privacy question is answered and the tap
// hint gone, as a returning player sees it; null when the scene has none.
// The caller's engine has loaded the scene and runs a frame after this.
CarSelection* ShowroomAsReturningPlayerSeesIt() {
  CarSelection* sel = CarSelection::Instance();
  if (!sel) return nullptr;
  sel->OnPrivacyoff();
  sel->TabClose();
  return sel;
}

class LayoutSizesTest : public EngineTest {
 protected:
  LayoutSizesTest() {
    engine_.AddSystem(std::make_unique<PhysicsSystem>());
    RegisterAllScenes();
  }

  ~LayoutSizesTest() override { Screen::SetSafeAreaInsets({}); }
};

TEST_F(LayoutSizesTest, EveryScreenOfTheWorldFitsEveryWindowShape) {
  ASSERT_TRUE(engine_.LoadSceneNow("Example"));
  Step(5);
  Hudscript* hud = Hudscript::Instance();
  GameplayCarSelection* sel = GameplayCarSelection::Instance();
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(sel, nullptr);
  CheckEverySize("the driving screen");
  // The right-hand layout (the pause menu's hand side) with a mission's readouts.
  PauseSettings* hands = FindObjectOfType<PauseSettings>(true);
  ASSERT_NE(hands, nullptr);
  hands->RightSideSelect();
  Step(2);
  CheckEverySize("the right-hand controls");
  hud->StartDriftMission(0);
  Step(2);
  CheckEverySize("the right-hand controls in a drift mission");
  hud->SkipMission();
  Step(2);
  hands->LeftSideSelect();
  Step(2);

  hud->MissionStartPanels[0].Get()->SetActive(true);
  CheckEverySize("a start prompt");
  // Its plate covers no control of the driving screen either (at 4:3 it once
  // lay over DRIFT).
  const GameObject& prompt = *hud->MissionStartPanels[0].Get();
  for (const Vec2 size : kWindowSizes) {
    const std::vector<UiElement> layout = LayoutInterface(size);
    const UiElement* plate = nullptr;
    for (const UiElement& e : layout)
      if (e.object == &prompt) plate = &e;
    ASSERT_NE(plate, nullptr) << SizeName(size);
    for (const UiElement& e : layout) {
      if (!e.object->GetComponent<Button>() && !e.object->GetComponent<HoldButton>()) continue;
      if (e.object->transform().IsChildOf(prompt.transform())) continue;
      if (e.rect.size().x >= size.x * 0.9f && e.rect.size().y >= size.y * 0.9f) continue;  // full-screen surfaces
      EXPECT_TRUE(Apart(plate->rect, e.rect))
          << "at " << SizeName(size) << " the start prompt lies over '" << e.object->Path() << "'";
    }
  }
  hud->MissionStartPanels[0].Get()->SetActive(false);

  const struct {
    const char* what;
    void (Hudscript::*start)(int);
  } missions[] = {{"a stunt", &Hudscript::StartMission},
                  {"a drift mission", &Hudscript::StartDriftMission},
                  {"a time attack", &Hudscript::StartTimeMission}};
  for (const auto& m : missions) {
    (hud->*m.start)(0);
    Step(2);
    CheckEverySize(m.what);
    hud->SkipMission();
    Step(2);
  }
  hud->MissionCompletePanel.Get()->SetActive(true);
  CheckEverySize("the completion panel");
  hud->MissionCompletePanel.Get()->SetActive(false);

  // The parked selection, then its customise panel.
  hud->ControlsCanvas.Get()->SetActive(false);
  sel->DeSelectVehicle();
  Step(2);
  CheckEverySize("the parked selection");
  CustomizeController* custom = CustomizeController::Instance();
  ASSERT_NE(custom, nullptr);
  GameData::SetCarPurchaseStatus(sel->selectedIndex + 1);  // only an owned car is customised
  custom->OpenCustomize();
  Step(2);
  ASSERT_TRUE(custom->CustomizePanel.Get()->activeInHierarchy());
  CheckEverySize("the customise panel");
  custom->ShowVinylePicker();
  Step(2);
  CheckEverySize("the vinyl picker");
}

TEST_F(LayoutSizesTest, TheGarageAndItsDailyPrizeFitEveryWindowShape) {
  ASSERT_TRUE(engine_.LoadSceneNow("Garage"));
  Step(2);
  CarSelection* sel = ShowroomAsReturningPlayerSeesIt();
  ASSERT_NE(sel, nullptr);
  Step();
  CheckEverySize("the garage");
  // The modal screen covers the selection, which is left out of the check.
  DailyPrizeScreen* daily = FindObjectOfType<DailyPrizeScreen>();
  ASSERT_NE(daily, nullptr);
  daily->Open();
  sel->SelectionUI.Get()->SetActive(false);
  RunFor(DailyPrizeScreen::kSlideSeconds + 0.1);
  CheckEverySize("the daily prize");
}

// On a phone the garage also shows FREE CASH (videos play there), under the
// wallet in the top right corner; the arrow at the right side keeps clear of it.
class PhoneLayoutSizesTest : public PhoneGameTest {
 protected:
  PhoneLayoutSizesTest() { StartAds(); }
  ~PhoneLayoutSizesTest() override { Screen::SetSafeAreaInsets({}); }
};

TEST_F(PhoneLayoutSizesTest, ThePhonesGarageFitsEveryWindowShape) {
  ASSERT_TRUE(engine_.LoadSceneNow("Garage"));
  Step(2);
  CarSelection* sel = ShowroomAsReturningPlayerSeesIt();
  ASSERT_NE(sel, nullptr);
  Step();
  const GarageObjects* garage = FindSceneHandles<GarageObjects>();
  ASSERT_NE(garage, nullptr);
  ASSERT_TRUE(garage->freeCash.Get() && garage->freeCash.Get()->gameObject().activeInHierarchy())
      << "a phone's garage offers free cash";
  CheckEverySize("the phone's garage");
}

// The mode selection's title stays clear of the top bar's row (on low wide
// windows it once ran under the wallet).
TEST_F(LayoutSizesTest, TheModeSelectionFitsEveryWindowShapeWithItsTitleClearOfTheTopBar) {
  ASSERT_TRUE(engine_.LoadSceneNow("ModeSelect"));
  RunFor(1.5);  // the cards have sprung in
  CheckEverySize("the mode selection");
  for (const Vec2 size : kWindowSizes) {
    const std::vector<UiElement> layout = LayoutInterface(size);
    auto rectOf = [&](const char* path) {
      for (const UiElement& e : layout)
        if (e.object->Path() == path) return e.rect;
      ADD_FAILURE() << path << " is not laid out at " << SizeName(size);
      return UiRect{};
    };
    const UiRect title = rectOf("ModeSelectCanvas/Cards/Title");
    // (SHOP shows only where videos play, and these windows are a desktop's.)
    for (const char* bar : {"ModeSelectCanvas/Safe Area/Back", "ModeSelectCanvas/Safe Area/Wallet",
                            "ModeSelectCanvas/Safe Area/SettingsButton"})
      EXPECT_TRUE(Apart(title, rectOf(bar))) << "the title lies over " << bar << " at " << SizeName(size);
  }
}

}  // namespace
}  // namespace fr::test
