#include "scenes/garage/garage_scene.h"

#include <filesystem>
#include <fstream>

#include "settings/set_language.h"
#include "garage/buy_button_holders.h"
#include "garage/car_selection.h"
#include "garage/purchase_confirmation.h"
#include "garage/purchase_effect.h"
#include "garage/tarn_ui_drag.h"
#include "garage/vehicle_roster.h"
#include "platform/input.h"
#include "platform/localization.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "scenes/scene_registry.h"
#include "tests/engine_fixture.h"
#include "tests/run_binary.h"
#include "tests/scene_fields_check.h"

namespace fr {
namespace {

class GarageSceneTest : public test::EngineTest {
 protected:
  // Both steps come before a test body runs: scenes are loaded by name, so they must be registered
  // first, and the physics system must be in the engine before a scene with physics is built.
  GarageSceneTest() {
    engine_.AddSystem(std::make_unique<PhysicsSystem>());
    RegisterAllScenes();
  }
};

// Every component of the garage that declares scene-supplied fields finds
// them filled: a field added to one and left unfilled by the builder fails here.
TEST_F(GarageSceneTest, TheBuilderFillsEverySceneSuppliedField) {
  ASSERT_TRUE(engine_.LoadSceneNow("Garage"));
  Step();
  const int owners = test::ExpectSceneFieldsFilled();
  const size_t cars = VehicleRoster().size();
  EXPECT_GE(owners, static_cast<int>(1 + 1 + 1 + 2 * cars)) << "CarSelection, the question, the effect, the panels";
  CarSelection* sel = CarSelection::Instance();
  ASSERT_NE(sel, nullptr);
  EXPECT_EQ(sel->QualityPanels.size(), cars);
  EXPECT_EQ(sel->_spawnedVehicles.size(), cars);
  ASSERT_NE(sel->dashboardDisplay.Get(), nullptr) << "found for the test drive";
  const auto* rig = sel->CFG_input.Get()->GetComponent<Tarn_UIDrag>();
  ASSERT_NE(rig, nullptr);
  EXPECT_EQ(rig->RotationCamera.Get(), sel->OrbitCamera.Get()) << "the drag surface turns the orbit camera";
}

// The back key and MENU: a test drive ends first, an open panel closes
// first, and with nothing open the garage leads to the main menu.
TEST_F(GarageSceneTest, TheBackKeyEndsATestDriveClosesAPanelThenLeadsToTheMainMenu) {
  SceneManager::RegisterScene("MainMenu", [](Scene&) {});
  ASSERT_TRUE(engine_.LoadSceneNow("Garage"));
  Step();
  const GarageObjects* garage = FindSceneHandles<GarageObjects>();
  ASSERT_NE(garage, nullptr);
  CarSelection* sel = garage->selection.Get();
  ASSERT_NE(sel, nullptr);
  EXPECT_EQ(garage->freeCash.Get(), nullptr) << "a desktop is served no videos";
  auto pressBack = [&] {
    engine_.input().SetKey(KeyCode::Escape, true);
    Step();
    engine_.input().SetKey(KeyCode::Escape, false);
    Step();
  };
  sel->SelectVehicle();
  ASSERT_TRUE(sel->DragScript.Get()->activeSelf());
  pressBack();
  EXPECT_FALSE(sel->DragScript.Get()->activeSelf()) << "the test drive ended";
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Garage");
  ASSERT_TRUE(garage->shop.Get()->Click());
  GameObject* shop = garage->shopPanel.Get();
  ASSERT_TRUE(shop && shop->activeSelf());
  pressBack();
  EXPECT_FALSE(shop->activeSelf());
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Garage");
  pressBack();
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "MainMenu");

  ASSERT_TRUE(engine_.LoadSceneNow("Garage"));
  Step();
  garage = FindSceneHandles<GarageObjects>();
  ASSERT_TRUE(garage && garage->menu.Get());
  ASSERT_TRUE(garage->menu.Get()->Click());
  Step();
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "MainMenu");
}

TEST_F(GarageSceneTest, TheParkedSelectionOfTheGameplaySceneSellsCarsToo) {
  ASSERT_TRUE(engine_.LoadSceneNow("Example"));
  PurchaseConfirmation* question = PurchaseConfirmation::Instance();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->UnsetSceneFields(), std::vector<std::string>{});
  // Exactly one listener: with none, a yes would buy nothing, and with two, one press would be
  // answered twice.
  EXPECT_EQ(question->onCashYes.listenerCount(), 1u);
  EXPECT_NE(PurchaseEffect::Instance(), nullptr);
  // The true is needed because the selection is parked here, and its inactive holders would
  // otherwise be left out of the count.
  EXPECT_EQ(FindObjectsOfType<BuyBtnHolder>(true).size(), VehicleRoster().size());
}

// A fresh store, the garage's gift, Play; a car bought in the garage and one
// in the gameplay scene, each driven; a short wallet turned away in both.
// Then the game starts again on the same data folder: the cars stay bought.
TEST(GaragePurchaseScript, TheGiftAndTwoPurchasesOutliveARestart) {
  test::TempDir dir;
  const std::string data = (dir.path() / "data").string();
  const auto r = test::RunFreeroam("--headless --scene Garage --data-dir " + data + " --script " +
                                   std::string(FR_SOURCE_DIR) + "/assets/scripts/garage_purchase.txt");
  // Stops here on failure, since the second run has nothing to prove unless the first one made its
  // purchases.
  ASSERT_EQ(r.status, 0) << r.out;
  // The exit status alone does not tell how far the script came; these lines in its output show
  // that each stage was reached.
  for (const char* line : {"the gift car is owned and Play stored it", "the second car was bought in the garage",
                           "the third car was bought in the parked selection and driven"})
    EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;

  const std::filesystem::path again = dir.path() / "again.txt";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the game reads it. The car keys count from 1 and the panels from 0: one press of
  // NextVehicle reaches QualityPanel1, the car of key Car2, which is owned and can be selected.
  // Two more presses reach QualityPanel3, the fourth car, which was not bought and must still
  // offer its buy button.
  std::ofstream(again) << "frames 3\n"
                          "expect-pref Car2 1\n"
                          "expect-pref Car3 1\n"
                          "expect-active \"Garage Canvas/Privacy Panel\" false\n"
                          "expect-active \"Garage Canvas/TapToContinue\" false\n"
                          "click \"Garage Canvas/SelectionUI/Safe Area/NextVehicle\"\n"
                          "frames 1\n"
                          "expect-active \"Garage Canvas/SelectionUI/Safe Area/QualityPanel1/BuyVehicle\" false\n"
                          "expect-active \"Garage Canvas/SelectionUI/Safe Area/SelectBtn\" true\n"
                          "click \"Garage Canvas/SelectionUI/Safe Area/NextVehicle\"\n"
                          "click \"Garage Canvas/SelectionUI/Safe Area/NextVehicle\"\n"
                          "frames 1\n"
                          "expect-active \"Garage Canvas/SelectionUI/Safe Area/QualityPanel3/BuyVehicle\" true\n"
                          "expect-active \"Garage Canvas/SelectionUI/Safe Area/SelectBtn\" false\n";
  const auto second = test::RunFreeroam("--headless --scene Garage --data-dir " + data + " --script " + again.string());
  EXPECT_EQ(second.status, 0) << second.out;
}

}  // namespace
}  // namespace fr

namespace fr {
namespace {

// The garage's settings screen is the main menu's: its language row opens the
// language panel, which on a fresh store waits to be asked for (the main menu
// opens its own) and saves the language picked in it.
TEST_F(GarageSceneTest, TheSettingsLanguageRowOpensTheLanguagePanel) {
  ASSERT_TRUE(engine_.LoadSceneNow("Garage"));
  Step();
  const GarageObjects* garage = FindSceneHandles<GarageObjects>();
  ASSERT_NE(garage, nullptr);
  GameObject* panel = garage->languages.root.Get();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->activeSelf()) << "a fresh store: not open by itself";
  EXPECT_FALSE(PlayerPrefs::HasKey(SetLanguage::kIsLanguageSelectedKey)) << "and nothing saved";
  ASSERT_TRUE(garage->settingsButton.Get()->Click());
  ASSERT_TRUE(garage->settings.languageButton.Get()->Click());
  EXPECT_TRUE(panel->activeSelf());
  garage->languages.panel.Get()->ChangeLanguage(2);
  ASSERT_TRUE(garage->languages.ok.Get()->Click());
  EXPECT_EQ(PlayerPrefs::GetInt(SetLanguage::kSelectedLanguageKey, 0), 2);
  EXPECT_EQ(Localization::CurrentLanguage(), Localization::Languages()[2]);
}

}  // namespace
}  // namespace fr
