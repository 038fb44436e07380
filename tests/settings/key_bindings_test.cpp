// The driving keys: rebound through the settings' keys panel by pressing its
// built controls and a key, refused when a key is taken or kept for the game,
// stored so they drive after a restart.
#include "platform/input.h"
#include "platform/vehicle.h"
#include "scenes/kit.h"
#include "scenes/settings/settings_screen.h"
#include "tests/settings/settings_fixture.h"
#include "tests/temp_dir.h"

namespace fr::test {
namespace {

// The bindings are tested at three depths: direct Rebind calls from a table, the settings panel
// worked by hit-tested presses, and a physics car driven by a second engine that opens the first
// one's stored preferences. KeyBindings is called statically, with no binding object passed
// around, so each test has its engine running before it asks for a key. Input set on the engine is
// followed by a Step before its effect is checked.
TEST(KeyBindings, RebindingRefusesReservedAndTakenKeysAndResetBringsTheDefaultsBack) {
  Engine engine(EngineConfig::Quiet());
  EXPECT_EQ(KeyBindings::Key(DriveAction::Gas), KeyCode::W);
  EXPECT_EQ(KeyBindings::Hint(DriveAction::Gas), "W / \u2191");
  EXPECT_EQ(KeyBindings::Hint(DriveAction::Handbrake), "SPACE");
  const struct {
    DriveAction action;
    KeyCode key;
    KeyBindings::Refusal refusal;
    KeyCode after;
  } cases[] = {
      {DriveAction::Gas, KeyCode::I, KeyBindings::Refusal::None, KeyCode::I},
      {DriveAction::Gas, KeyCode::S, KeyBindings::Refusal::Taken, KeyCode::I},  // the brake's
      {DriveAction::Gas, KeyCode::Escape, KeyBindings::Refusal::Reserved, KeyCode::I},
      {DriveAction::Gas, KeyCode::DownArrow, KeyBindings::Refusal::Reserved, KeyCode::I},
      {DriveAction::Nitro, KeyCode::I, KeyBindings::Refusal::Taken, KeyCode::N},  // now the gas's
      {DriveAction::Nitro, KeyCode::W, KeyBindings::Refusal::None, KeyCode::W},   // freed by the gas
      {DriveAction::Gas, KeyCode::I, KeyBindings::Refusal::None, KeyCode::I},     // its own key again
  };
  // The rows share one set of bindings and depend on their order. Gas gives up W in the first row,
  // which is why Nitro can take W in the sixth; a refused row expects the key left by the last
  // rebind that succeeded.
  for (const auto& c : cases) {
    SCOPED_TRACE(KeyName(c.key));
    const KeyBindings::RebindResult r = KeyBindings::Rebind(c.action, c.key);
    EXPECT_EQ(r.refusal, c.refusal);
    if (c.refusal == KeyBindings::Refusal::Taken) {
      EXPECT_NE(r.takenBy, c.action);
    }
    EXPECT_EQ(KeyBindings::Key(c.action), c.after);
  }
  engine.input().SetKey(KeyCode::I, true);
  engine.Step();
  EXPECT_TRUE(KeyBindings::Held(DriveAction::Gas));
  engine.input().SetKey(KeyCode::I, false);
  engine.input().SetKey(KeyCode::UpArrow, true);
  engine.Step();
  EXPECT_TRUE(KeyBindings::Held(DriveAction::Gas)) << "the arrow always works";

  // A stored key this game cannot bind reads as the default.
  PlayerPrefs::SetString(KeyBindings::kBrakeKeyKey, "escape");
  // The text is written straight to the preference, past the checks in Rebind, and Key must answer
  // with the default at the next call, with no reload between.
  EXPECT_EQ(KeyBindings::Key(DriveAction::Brake), KeyCode::S);
  PlayerPrefs::SetString(KeyBindings::kBrakeKeyKey, "\xff\xfe not a key");
  EXPECT_EQ(KeyBindings::Key(DriveAction::Brake), KeyCode::S);

  KeyBindings::ResetToDefaults();
  EXPECT_EQ(KeyBindings::Key(DriveAction::Gas), KeyCode::W);
  EXPECT_EQ(KeyBindings::Key(DriveAction::Nitro), KeyCode::N);
}

class KeysPanelTest : public SettingsTest {
 protected:
  KeysPanelTest() {
    // The builder captures this and fills screen_ while LoadSceneNow runs, so the panel's
    // references exist only after that call.
    SceneManager::RegisterScene("Keys", [this](Scene&) {
      screen_ = settings::AddSettingsScreen(&kit::AddCanvas("Canvas", 0).transform());
    });
    engine_.LoadSceneNow("Keys");
    // kit::SetActive returns a callable; the trailing parentheses run it.
    kit::SetActive(screen_.root, true)();
    Step();
  }
  // Presses the built control at the centre of its rectangle, through the hit test.
  void Press(const Ref<Button>& b) {
    // A failed ASSERT leaves only this helper, and the calling test carries on.
    ASSERT_NE(b.Get(), nullptr);
    const std::optional<UiRect> r = ScreenRectOf(b.Get()->gameObject());
    ASSERT_TRUE(r);
    const std::vector<GameObject*> hits = EventSystem::RaycastAll(r->center());
    ASSERT_FALSE(hits.empty());
    // The front hit may be the button or something nested in it, so its path need only begin with
    // the button's path.
    EXPECT_EQ(hits.front()->Path().rfind(b.Get()->gameObject().Path(), 0), 0u) << hits.front()->Path();
    ASSERT_TRUE(EventSystem::Tap(r->center())) << b.Get()->gameObject().Path();
    Step();
  }
  void Key(KeyCode k) {
    // Down and up get a step each, so the press is seen before the release.
    engine_.input().SetKey(k, true);
    Step();
    engine_.input().SetKey(k, false);
    Step();
  }
  // The labels are indexed by the action's enum value, so their order must match DriveAction.
  std::string Shown(DriveAction a) { return screen_.keys.panel.Get()->keyLabels[static_cast<size_t>(a)].Get()->text; }
  std::string Status() { return screen_.keys.panel.Get()->status.Get()->text; }
  settings::SettingsScreen screen_;
};

TEST_F(KeysPanelTest, EveryFieldIsFilledAndThePanelRebindsByItsButtonsAndAKey) {
  ASSERT_NE(screen_.keys.panel.Get(), nullptr);
  EXPECT_EQ(screen_.keys.panel.Get()->UnsetSceneFields(), std::vector<std::string>{});
  Press(screen_.keysButton);
  ASSERT_TRUE(screen_.keys.root.Get()->activeInHierarchy());
  EXPECT_EQ(Shown(DriveAction::Gas), "W");

  Press(screen_.keys.keyButtons[static_cast<size_t>(DriveAction::Gas)]);
  EXPECT_EQ(Status(), KeyBindingsPanel::kPressAKey);
  // Escape ends the wait for a key without also closing the panel.
  Key(KeyCode::Escape);  // keeps the old key
  EXPECT_EQ(KeyBindings::Key(DriveAction::Gas), KeyCode::W);
  EXPECT_TRUE(screen_.keys.root.Get()->activeInHierarchy());

  Press(screen_.keys.keyButtons[static_cast<size_t>(DriveAction::Gas)]);
  Key(KeyCode::S);
  EXPECT_EQ(Status(), KeyBindingsPanel::kAlreadyUsed);
  // The button is pressed once for S, F3 and K: a refusal leaves the panel waiting, and only the
  // accepted K ends it and clears the status.
  Key(KeyCode::F3);
  EXPECT_EQ(Status(), KeyBindingsPanel::kKeptForTheGame);
  Key(KeyCode::K);
  EXPECT_EQ(KeyBindings::Key(DriveAction::Gas), KeyCode::K);
  EXPECT_EQ(Shown(DriveAction::Gas), "K");
  EXPECT_EQ(Status(), "");

  Press(screen_.keys.resetButton);
  EXPECT_EQ(Shown(DriveAction::Gas), "W");
  EXPECT_TRUE(screen_.keys.root.Get()->activeInHierarchy()) << "RESET KEYS keeps the panel open";

  // The rumble switch, pressed like a player would.
  const std::optional<UiRect> toggle = ScreenRectOf(screen_.keys.rumbleToggle.Get()->gameObject());
  ASSERT_TRUE(toggle);
  EventSystem::Tap(toggle->center());
  Step();
  // The fallback is 1, so a 0 can only come from a value the toggle stored.
  EXPECT_EQ(PlayerPrefs::GetInt(Input::kRumbleKey, 1), 0);
  Press(screen_.keys.closeButton);
  EXPECT_FALSE(screen_.keys.root.Get()->activeInHierarchy());
}

// The rebound key drives a car after the game is started again on the same store.
TEST(KeyBindingsOnDisk, AReboundKeyDrivesAfterARestart) {
  // Declared before the engines, so the folder is destroyed after them.
  TempDir dir;
  auto config = [&] {
    EngineConfig c = EngineConfig::Quiet();
    c.dataDir = dir.path();
    c.inMemoryPrefs = false;
    return c;
  };
  {
    // The inner scope destroys the first engine before the second opens the same folder.
    Engine first(config());
    ASSERT_EQ(KeyBindings::Rebind(DriveAction::Gas, KeyCode::K).refusal, KeyBindings::Refusal::None);
  }
  Engine engine(config());
  engine.AddSystem(std::make_unique<PhysicsSystem>());
  SceneManager::RegisterScene("Drive", [](Scene&) {});
  engine.LoadSceneNow("Drive");
  GameObject& ground = GameObject::Create("Ground");
  ground.transform().SetPosition({0.f, -0.5f, 0.f});
  ground.AddComponent<BoxCollider>().size = {400.f, 1.f, 400.f};
  VehicleController& car = SpawnVehicle(VehicleTemplate::Default(), {0, 0.5f, 0}, Quat(1, 0, 0, 0));
  car.StartEngine();
  car.SetCanControl(true);
  engine.Step(Time::kFixedStep, 50);
  // W is tried first, while the car is still at rest, and released before K, so the final speed is
  // K's doing alone.
  engine.input().SetKey(KeyCode::W, true);
  engine.Step(Time::kFixedStep, 50);
  EXPECT_LT(car.speed(), 2.f) << "W no longer drives";
  engine.input().SetKey(KeyCode::W, false);
  engine.input().SetKey(KeyCode::K, true);
  engine.Step(Time::kFixedStep, 100);
  EXPECT_GT(car.speed(), 10.f) << "K drives";
}

}  // namespace
}  // namespace fr::test
