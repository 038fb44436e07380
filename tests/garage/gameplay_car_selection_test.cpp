/*
 * Tests the vehicle selection used in the gameplay scene: which car it picks from the stored
 * index, how stepping moves through the roster, and how a car goes from display to driving and
 * back. Build places the real roster with its panels in a small physics world, and the first Step
 * makes the selection ready to be stepped or driven. Ownership comes from GameData, where car
 * numbers are one higher than roster indices, and decides between the buy and the customise
 * control.
 */
#include "garage/gameplay_car_selection.h"

#include "garage/vehicle_roster.h"
#include "platform/prefs.h"
#include "progress/game_data.h"
#include "tests/engine_fixture.h"

namespace fr {
namespace {

class SelectionTest : public test::EngineTest {
 protected:
  // Added before any test builds its scene, because the driving test needs simulated cars on solid
  // ground.
  SelectionTest() { engine_.AddSystem(std::make_unique<PhysicsSystem>()); }

  // A flat ground, the two spots, the interface pieces and the selection with the real roster.
  GameplayCarSelection& Build() {
    GameObject& ground = GameObject::Create("Ground");
    auto& box = ground.AddComponent<BoxCollider>();
    box.size = {400.f, 2.f, 400.f};
    // A box 2 m high centred at y = -1 has its top at y = 0, level with both spots.
    box.center = {0.f, -1.f, 0.f};
    GameObject& spot = GameObject::Create("Spot");
    spot.transform().SetPosition({0.f, 0.f, 0.f});
    GameObject& start = GameObject::Create("Start");
    start.transform().SetPosition({50.f, 0.f, 20.f});
    start.transform().SetEulerAngles({0.f, 90.f, 0.f});
    ui_ = &GameObject::Create("SelectionUI");
    // Starts hidden so that the driving test can see DeSelectVehicle switch it on.
    ui_->SetActive(false);
    customize_ = &GameObject::Create("CustomizeCarBtn");
    GameObject& go = GameObject::Create("Selection");
    go.AddComponent<CarSelectionManager>();
    auto& sel = go.AddComponent<GameplayCarSelection>();
    sel.spawnableVehicles = VehicleRosterPrefabs();
    sel.spawnPosition = Ref<GameObject>(spot);
    sel.SpawnPointInEnv = Ref<GameObject>(start);
    sel.SelectionUI = Ref<GameObject>(ui_);
    sel.CustomizeCarBtn = Ref<GameObject>(customize_);
    for (size_t i = 0; i < sel.spawnableVehicles.size(); ++i) {
      GameObject& panel = GameObject::Create("Panel" + std::to_string(i));
      // Found by this exact name under the panel; no holder component refers to it here.
      GameObject::Create("BuyVehicle", &panel.transform());
      sel.QualityPanels.emplace_back(panel);
    }
    return sel;
  }

  // Lists every active vehicle, so a second car left visible makes the comparison fail.
  std::vector<int> Shown(const GameplayCarSelection& sel) const {
    std::vector<int> out;
    for (size_t i = 0; i < sel._spawnedVehicles.size(); ++i)
      if (sel._spawnedVehicles[i].Get()->activeSelf()) out.push_back(static_cast<int>(i));
    return out;
  }

  GameObject* ui_ = nullptr;
  GameObject* customize_ = nullptr;
};

TEST_F(SelectionTest, NoStoredVehicleSelectsTheFirstAndMarksTheScene) {
  GameplayCarSelection& sel = Build();
  // Checked before any Step, so the mark must be written while the selection is created. The
  // garage's own selection is expected to leave 0 under its key.
  EXPECT_EQ(PlayerPrefs::GetInt("FunctionCall"), 1);
  Step();
  EXPECT_EQ(sel.selectedIndex, 0);
  ASSERT_GE(sel._spawnedVehicles.size(), 6u);
  EXPECT_EQ(Shown(sel), std::vector<int>{0});
  EXPECT_EQ(VehicleRegistry::activePlayerVehicle(), sel.PlayerController());
}

TEST_F(SelectionTest, SteppingWrapsBothWaysAndShowsOnlyTheChosenVehicle) {
  // Car number 1 is roster index 0. It is made owned before Build so that index 0 and its
  // neighbours on both sides differ in their controls.
  GameData::SetCarPurchaseStatus(1);
  GameplayCarSelection& sel = Build();
  Step();
  const int last = static_cast<int>(sel._spawnedVehicles.size()) - 1;
  sel.PreviousVehicle();
  EXPECT_EQ(sel.selectedIndex, last);
  EXPECT_EQ(Shown(sel), std::vector<int>{last});
  EXPECT_FALSE(customize_->activeSelf()) << "the last car is not owned: its buy control stands for CUSTOMISE";
  EXPECT_TRUE(
      sel.QualityPanels[static_cast<size_t>(last)].Get()->transform().Find("BuyVehicle")->gameObject().activeSelf());
  sel.NextVehicle();
  EXPECT_EQ(sel.selectedIndex, 0);
  EXPECT_EQ(Shown(sel), std::vector<int>{0});
  EXPECT_TRUE(customize_->activeSelf()) << "next: shown for an owned vehicle";
  EXPECT_FALSE(sel.QualityPanels[0].Get()->transform().Find("BuyVehicle")->gameObject().activeSelf());
  EXPECT_FALSE(sel.QualityPanels[static_cast<size_t>(last)].Get()->activeSelf());
  sel.NextVehicle();
  EXPECT_EQ(sel.selectedIndex, 1);
  EXPECT_FALSE(customize_->activeSelf()) << "vehicle 2 is not owned";
}

TEST_F(SelectionTest, DrivingStartsAtTheStartPointAndParkingStandsStillRepaired) {
  GameplayCarSelection& sel = Build();
  Step();
  sel.SelectVehicle();
  VehicleController* car = sel.PlayerController();
  ASSERT_NE(car, nullptr);
  EXPECT_TRUE(car->engineRunning());
  EXPECT_TRUE(car->canControl());
  EXPECT_NEAR(car->transform().position().x, 50.f, 1e-3);
  // One SetInputs with full throttle feeds the whole run, and the speed check makes sure that the
  // parking below has motion to remove.
  car->externalInputs = true;
  car->SetInputs({1.f, 0.f, 0.f, false});
  RunFor(2.0);
  EXPECT_GT(car->speed(), 10.f);

  sel.DeSelectVehicle();
  EXPECT_FALSE(car->engineRunning());
  EXPECT_FALSE(car->canControl());
  EXPECT_TRUE(car->repairNow);
  // Read straight after DeSelectVehicle without a step, so the call itself must clear both
  // velocities.
  EXPECT_EQ(glm::length(car->rigid()->velocity()), 0.f);
  EXPECT_EQ(glm::length(car->rigid()->angularVelocity()), 0.f);
  EXPECT_NEAR(glm::length(car->transform().position() - Vec3{0.f}), 0.f, 1e-3);
  EXPECT_TRUE(ui_->activeSelf());

  // A second start must place the car again, since parking has moved it back to the display spot
  // at the origin.
  sel.SelectVehicle();
  EXPECT_NEAR(car->transform().position().x, 50.f, 1e-3) << "drives again from the start point";
}

TEST_F(SelectionTest, AStoredVehicleOutsideTheRosterFallsBackToTheFirst) {
  // Far above the last index; using it unchecked would reach past the end of the vehicle list.
  PlayerPrefs::SetInt("Vehicle", 42);
  GameplayCarSelection& sel = Build();
  Step();
  EXPECT_EQ(sel.selectedIndex, 0);
  EXPECT_EQ(Shown(sel), std::vector<int>{0});
}

}  // namespace
}  // namespace fr
