/*
 * Runs the garage screen in a hand-built scene with physics and checks both what is shown and what
 * is stored. Build wires the objects, the first Step lets CarSelection show its car, settle the
 * gift and set the panels, and the tests then call the handlers that the buttons stand for.
 * PlayerPrefs marks outlast a scene load, so a repeated visit is made by loading an empty scene
 * and building again. Roster positions count from 0 while GameData numbers cars from 1, so index 2
 * is car 3.
 */
#include "garage/car_selection.h"

#include "frontend/scene_switch.h"
#include "garage/buy_button_holders.h"
#include "garage/camera_rotate.h"
#include "garage/gameplay_car_selection.h"
#include "garage/purchase_effect.h"
#include "garage/vehicle_purchase.h"
#include "garage/vehicle_roster.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/toast.h"
#include "progress/game_data.h"
#include "settings/pause_settings.h"
#include "tests/physics_fixture.h"

namespace fr {
namespace {

// A garage by hand: ground, the two spots, the roster (all of it, or the
// first COUNT cars), an information panel per car with its buy control, and
// every object CarSelection switches.
class GarageTest : public test::PhysicsTest {
 protected:
  // Only creates and wires; the caller has to Step before looking at the shown car, the arrows or
  // the panels. A count of 0 keeps the whole roster, and a larger one must not exceed it, because
  // resize would then pad the list with default entries.
  CarSelection& Build(size_t count = 0, int configuredIndex = 0) {
    StaticBox("Ground", {0.f, -1.f, 0.f}, {400.f, 2.f, 400.f});
    GameObject& spot = GameObject::Create("Spot");
    spot.transform().SetEulerAngles({0.f, 150.f, 0.f});
    GameObject& start = GameObject::Create("Start");
    start.transform().SetPosition({60.f, 0.f, -30.f});
    start.transform().SetEulerAngles({0.f, 90.f, 0.f});

    GameObject& effectObj = GameObject::Create("Effect");
    auto& effect = effectObj.AddComponent<PurchaseEffect>();
    burst_ = &GameObject::Create("Burst", &effectObj.transform()).AddComponent<ParticleSystem>();
    // Without looping or a steady rate, particles can come only from the burst of 50, so a count
    // above zero shows that the effect was played.
    burst_->looping = false;
    burst_->rateOverTime = 0.f;
    burst_->burstCount = 50;
    effect.Particles.emplace_back(*burst_);

    GameObject& orbit = GameObject::Create("Orbit");
    orbit.AddComponent<Camera>();
    orbit.AddComponent<CameraRotate>();
    GameObject& chase = GameObject::Create("Chase");
    // The chase object stays active and only its components are off, so the test drive test asks
    // the Camera for enabled() instead of using On.
    chase.AddComponent<Camera>().SetEnabled(false);
    chase.AddComponent<PlayerCamera>().SetEnabled(false);

    GameObject& go = GameObject::Create("Garage");
    go.AddComponent<CarSelectionManager>();
    auto& sel = go.AddComponent<CarSelection>();
    sel.spawnableVehicles = VehicleRosterPrefabs();
    if (count > 0) sel.spawnableVehicles.resize(count);
    sel.selectedIndex = configuredIndex;
    sel.spawnPosition = Ref<GameObject>(spot);
    sel.SpawnPointInEnv = Ref<GameObject>(start);
    sel.OrbitCamera = Ref<GameObject>(orbit);
    sel.activePlayerCamera = Ref<GameObject>(chase);
    sel.leftButton = Ref<Button>(GameObject::Create("Left").AddComponent<Button>());
    sel.rightButton = Ref<Button>(GameObject::Create("Right").AddComponent<Button>());
    sel.CFG_input = Obj("CFG_input");
    sel.DragScript = Obj("DragScript", false);
    sel.SelectBtn = Obj("SelectBtn");
    sel.SelectionUI = Obj("SelectionUI");
    sel.taptocontinue = Obj("TapHint", false);
    sel.tapHintPlate = Obj("TapHintPlate");
    sel.privacyPanel = Obj("Privacy", false);
    sel.loading = Obj("Loading", false);
    GameObject& message = *Obj("NotEnoughCash", false).Get();
    // The message text must stay the first child, since the short wallet test reads it through
    // GetChild(0).
    GameObject::Create("Message", &message.transform()).AddComponent<Text>();
    sel.NotEnoughCash = Ref<GameObject>(message);
    for (const char* label : {"Total", "Setting", "Shop"})
      labels_.emplace_back(GameObject::Create(label).AddComponent<Text>());
    sel.totalCoin = labels_[0];
    sel.settingCoin = labels_[1];
    sel.shopCoins = labels_[2];
    for (size_t i = 0; i < sel.spawnableVehicles.size(); ++i) {
      GameObject& panel = GameObject::Create("Panel" + std::to_string(i));
      // Both holders on a panel point at this one buy object, so hiding it through either is seen
      // through the other. The ownership test separates them on purpose.
      GameObject& buy = GameObject::Create("BuyVehicle", &panel.transform());
      panel.AddComponent<BuyBtnHolder>().BuyVehicleBtn = Ref<GameObject>(buy);
      panel.AddComponent<CarAttributeHolder>().CarBuyBtn = Ref<GameObject>(buy);
      sel.QualityPanels.emplace_back(panel);
    }
    sel_ = &sel;
    return sel;
  }

  // Looks for the name first, inactive objects included, and returns what it finds unchanged: the
  // on argument counts only when the object is created here.
  Ref<GameObject> Obj(const std::string& name, bool on = true) {
    if (GameObject* found = GameObject::FindIncludingInactive(name)) return Ref<GameObject>(found);
    GameObject& o = GameObject::Create(name);
    o.SetActive(on);
    return Ref<GameObject>(o);
  }
  // Counts an empty reference as off, and also an object whose parent is switched off.
  static bool On(const Ref<GameObject>& r) { return r.Get() && r.Get()->activeInHierarchy(); }
  GameObject* BuyOf(int i) const {
    return sel_->QualityPanels[static_cast<size_t>(i)].Get()->GetComponent<BuyBtnHolder>()->BuyVehicleBtn.Get();
  }
  // Collects every active car's index, so comparing with a one-element list proves both that the
  // right car shows and that no other does.
  std::vector<int> Shown() const {
    std::vector<int> out;
    for (size_t i = 0; i < sel_->_spawnedVehicles.size(); ++i)
      if (sel_->_spawnedVehicles[i].Get()->activeSelf()) out.push_back(static_cast<int>(i));
    return out;
  }

  // Not owned, and replaced by each Build. After a scene load these point at the previous garage
  // until Build runs again.
  CarSelection* sel_ = nullptr;
  ParticleSystem* burst_ = nullptr;
  std::vector<Ref<Text>> labels_;
};

TEST_F(GarageTest, TheFirstVisitGivesTheShownCarAwayOnceAndLaterVisitsNothing) {
  // The default of -1 tells a key that was never written from one holding 0, which is the value
  // expected after Build.
  EXPECT_EQ(PlayerPrefs::GetInt(GameplayCarSelection::kFunctionCallKey, -1), -1);
  Build(0, 2);
  EXPECT_EQ(PlayerPrefs::GetInt(GameplayCarSelection::kFunctionCallKey, -1), 0) << "written on creation";
  Step();
  EXPECT_EQ(GameData::GetCarPurchaseStatus(3), 1) << "the car shown (index 2) is the gift";
  for (int number : {1, 2, 4, 5, 6}) EXPECT_EQ(GameData::GetCarPurchaseStatus(number), 0) << number;
  EXPECT_EQ(PlayerPrefs::GetInt(CarSelection::kFirstCallKey), 1);
  EXPECT_GT(burst_->particleCount(), 0) << "the purchase effect plays";

  // The next visit, on another car, gives nothing and plays nothing.
  SceneManager::RegisterScene("Again", [](Scene&) {});
  // Loading an empty scene stands for leaving the garage: the objects go, but the first-visit mark
  // stays in the preferences and must stop a second gift.
  engine_.LoadSceneNow("Again");
  Build(0, 4);
  Step();
  EXPECT_EQ(GameData::GetCarPurchaseStatus(5), 0);
  EXPECT_EQ(burst_->particleCount(), 0);
  EXPECT_EQ(Shown(), std::vector<int>{4});
}

TEST_F(GarageTest, ArrowsStopAtTheEndsAndAOneCarRosterShowsTheSameCar) {
  // With a single car, index 0 is both first and last. The expected row is then the one for the
  // last car: left usable, right not.
  struct Case {
    const char* name;
    size_t cars;
    int index;
    bool left, right;
  };
  const Case cases[] = {
      {"first of six", 6, 0, false, true},
      {"middle", 6, 3, true, true},
      {"last of six", 6, 5, true, false},
      {"the only car", 1, 0, true, false},
  };
  for (const Case& c : cases) {
    // The case name also serves as the scene name, so the names must differ for each case to get
    // its own garage.
    SCOPED_TRACE(c.name);
    SceneManager::RegisterScene(c.name, [](Scene&) {});
    engine_.LoadSceneNow(c.name);
    CarSelection& sel = Build(c.cars, c.index);
    Step();
    EXPECT_EQ(sel.leftButton.Get()->interactable, c.left);
    EXPECT_EQ(sel.rightButton.Get()->interactable, c.right);
  }
  // One car: stepping either way shows it again.
  sel_->PreviousVehicle();
  EXPECT_EQ(sel_->selectedIndex, 0);
  EXPECT_EQ(Shown(), std::vector<int>{0});
  sel_->NextVehicle();
  EXPECT_EQ(Shown(), std::vector<int>{0});
}

TEST_F(GarageTest, SteppingWrapsAndShowsOneCarWithItsPanel) {
  CarSelection& sel = Build();
  Step();
  // The left arrow is not interactable at index 0, yet the method itself wraps: from 0 to 5 with
  // six cars, and NextVehicle brings it back to 0.
  sel.PreviousVehicle();
  EXPECT_EQ(sel.selectedIndex, 5);
  EXPECT_EQ(Shown(), std::vector<int>{5});
  for (size_t i = 0; i < sel.QualityPanels.size(); ++i)
    EXPECT_EQ(sel.QualityPanels[i].Get()->activeSelf(), i == 5) << i;
  EXPECT_TRUE(BuyOf(5)->activeSelf()) << "not owned: buy shown";
  EXPECT_EQ(VehicleRegistry::activePlayerVehicle(), sel.ShownController());
  sel.NextVehicle();
  EXPECT_EQ(sel.selectedIndex, 0);
  EXPECT_FALSE(BuyOf(0)->activeSelf()) << "the gift is owned";
  // The display spot is at the origin and the start point 60 m along x, so this distance also
  // tells the two apart.
  EXPECT_NEAR(glm::length(sel.ShownVehicle()->transform().position()), 0.f, 0.2f) << "on the display spot";
}

TEST_F(GarageTest, PlayStoresTheChoiceOfTheLastStepAndZeroBeforeAny) {
  // The configured index 3 is shown but does not count as a choice, so the first OnPlay stores 0.
  // One step forward goes from 3 to 4, and the second OnPlay stores that 4, an index and not a car
  // number.
  CarSelection& sel = Build(0, 3);
  Step();
  sel.OnPlay();
  EXPECT_EQ(PlayerPrefs::GetInt(GameplayCarSelection::kVehicleKey, -1), 0) << "whatever the scene configured";
  EXPECT_TRUE(On(sel.loading));
  sel.NextVehicle();
  sel.OnPlay();
  EXPECT_EQ(PlayerPrefs::GetInt(GameplayCarSelection::kVehicleKey, -1), 4);
}

TEST_F(GarageTest, TheConfirmControlAndTheBuyButtonFollowOwnershipWithinAFrame) {
  CarSelection& sel = Build();
  Step();
  sel.NextVehicle();
  // This frame is needed because the confirm control follows ownership in the per-frame rule, not
  // in NextVehicle alone.
  Step();
  EXPECT_FALSE(On(sel.SelectBtn));
  EXPECT_TRUE(BuyOf(1)->activeSelf());
  // The purchase hides another object than the panel's buy control: the
  // per-frame rule still brings both into line on the next frame.
  GameObject& other = GameObject::Create("Other Buy");
  sel.QualityPanels[1].Get()->GetComponent<CarAttributeHolder>()->CarBuyBtn = Ref<GameObject>(other);
  // Exactly the price: 1000 - 1000 leaves 0, so a check that asked for more than the price would
  // refuse this purchase.
  GameData::SetCash(1000);
  sel.OnCarPurchaseCashYesBtn(1000);
  EXPECT_EQ(GameData::GetCash(), 0) << "a wallet equal to the price is enough";
  EXPECT_EQ(GameData::GetCarPurchaseStatus(2), 1);
  EXPECT_FALSE(other.activeSelf());
  EXPECT_GT(burst_->particleCount(), 0);
  Step();
  EXPECT_TRUE(On(sel.SelectBtn));
  EXPECT_FALSE(BuyOf(1)->activeSelf());
  EXPECT_EQ(labels_[0].Get()->text, "0");
}

TEST_F(GarageTest, AShortWalletChangesNothingInTheGarageAndSaysWhy) {
  // Each balance is one short of its price, the closest refusal there is: 999 against 1000 cash
  // and 9 against 10 diamonds.
  struct Case {
    Currency currency;
    int balance, price;
    const char* message;
  };
  const Case cases[] = {{Currency::Cash, 999, 1000, kNotEnoughCashText},
                        {Currency::Diamonds, 9, 10, kNotEnoughGemsText}};
  CarSelection& sel = Build();
  RunFor(2.0);  // the gift's celebration is over
  sel.NextVehicle();
  Step();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // The currency not being tested is filled well above the price, 5000 cash or 50 diamonds, so a
    // purchase that looked at the wrong wallet would go through and fail the case.
    GameData::SetCash(c.currency == Currency::Cash ? c.balance : 5000);
    GameData::SetDiamonds(c.currency == Currency::Diamonds ? c.balance : 50);
    // A fresh capture for each case keeps one case's log lines out of the next.
    LogCapture log;
    if (c.currency == Currency::Cash)
      sel.OnCarPurchaseCashYesBtn(c.price);
    else
      sel.OnCarPurchaseDiamondYesBtn(c.price);
    EXPECT_EQ(BalanceOf(c.currency), c.balance);
    EXPECT_EQ(GameData::GetCarPurchaseStatus(2), 0);
    EXPECT_TRUE(BuyOf(1)->activeSelf());
    EXPECT_EQ(burst_->particleCount(), 0);
    EXPECT_TRUE(On(sel.NotEnoughCash));
    EXPECT_EQ(sel.NotEnoughCash.Get()->transform().GetChild(0).gameObject().GetComponent<Text>()->text, c.message);
    // Compares both ways: the diamond refusal must log "Shop" and the cash refusal must not.
    EXPECT_EQ(log.Contains("Shop"), c.currency == Currency::Diamonds);
  }
}

TEST_F(GarageTest, ATestDriveStartsOutsideAndItsEndParksTheCarStillAndRepaired) {
  CarSelection& sel = Build();
  Step();
  sel.SelectVehicle();
  VehicleController* car = sel.ShownController();
  ASSERT_NE(car, nullptr);
  EXPECT_NEAR(car->transform().position().x, 60.f, 1e-3);
  EXPECT_TRUE(car->engineRunning());
  EXPECT_TRUE(car->canControl());
  EXPECT_TRUE(On(sel.DragScript));
  EXPECT_FALSE(On(sel.CFG_input));
  EXPECT_FALSE(On(sel.SelectionUI));
  EXPECT_FALSE(On(sel.OrbitCamera));
  EXPECT_TRUE(sel.activePlayerCamera.Get()->GetComponent<Camera>()->enabled()) << "the chase camera draws";
  // The test drives the car itself: with externalInputs set, this single SetInputs has to last
  // through the whole two-second run.
  car->externalInputs = true;
  car->SetInputs({1.f, 0.f, 0.3f, false});
  RunFor(2.0);
  // An assertion and not an expectation, because zero velocity after parking proves nothing unless
  // the car was really moving.
  ASSERT_GT(car->speed(), 10.f);

  sel.DeSelectVehicle();
  // No Step lies between the call and these checks, so DeSelectVehicle must stop, move and turn
  // the car and ask for the repair by itself, not leave it to a later frame.
  EXPECT_EQ(glm::length(car->rigid()->velocity()), 0.f);
  EXPECT_EQ(glm::length(car->rigid()->angularVelocity()), 0.f);
  EXPECT_TRUE(car->repairNow);
  EXPECT_FALSE(car->engineRunning());
  EXPECT_FALSE(car->canControl());
  EXPECT_NEAR(glm::length(car->transform().position()), 0.f, 1e-3);
  EXPECT_NEAR(car->transform().eulerAngles().y, 150.f, 1e-2) << "facing as the display spot does";
  EXPECT_EQ(VehicleRegistry::activePlayerVehicle(), car);
  EXPECT_FALSE(On(sel.DragScript));
  EXPECT_TRUE(On(sel.CFG_input));
  EXPECT_TRUE(On(sel.OrbitCamera)) << "the orbit camera is back";
  EXPECT_TRUE(On(sel.SelectionUI));
  EXPECT_FALSE(sel.activePlayerCamera.Get()->GetComponent<Camera>()->enabled());
}

TEST_F(GarageTest, TheTapHintAndThePrivacyPanelShowUntilDismissed) {
  // The hint's words wait while the privacy question is open: they would
  // show round it.
  struct Case {
    // tab and privacy are the stored answers, 0 for open and 1 for settled. hint follows tab
    // alone, while consent and words follow privacy in opposite directions, so {1, 1} still has
    // the plate on though the hint is off.
    int tab, privacy;
    bool hint, consent, words;
  };
  const Case cases[] = {{0, 0, true, true, false}, {0, 1, true, false, true}, {1, 1, false, false, true}};
  for (const Case& c : cases) {
    SceneManager::RegisterScene("Visit" + std::to_string(c.tab * 2 + c.privacy), [](Scene&) {});
    engine_.LoadSceneNow("Visit" + std::to_string(c.tab * 2 + c.privacy));
    // Both answers are stored before Build so that they are in place whenever the new garage reads
    // them.
    PlayerPrefs::SetInt(SceneSwitch::kTabToContinueKey, c.tab);
    PlayerPrefs::SetInt(PauseSettings::kPrivacyKey, c.privacy);
    CarSelection& sel = Build();
    Step();
    EXPECT_EQ(On(sel.taptocontinue), c.hint) << c.tab;
    EXPECT_EQ(On(sel.privacyPanel), c.consent) << c.privacy;
    EXPECT_EQ(On(sel.tapHintPlate), c.words) << c.tab << " " << c.privacy;
  }
  // Removes the answers left by the last case, so this garage starts as on a first visit, with
  // hint and question open.
  PlayerPrefs::DeleteAll();
  SceneManager::RegisterScene("Fresh", [](Scene&) {});
  engine_.LoadSceneNow("Fresh");
  CarSelection& sel = Build();
  Step();
  sel.TaptoContinue();
  EXPECT_FALSE(On(sel.taptocontinue));
  EXPECT_EQ(PlayerPrefs::GetInt(SceneSwitch::kTabToContinueKey), 1);
  // Leaving shows the hint again even though its dismissal is stored. The checks at 4.9 s and 5.1
  // s enclose the 5 s after which it closes.
  sel.onExit();
  EXPECT_TRUE(On(sel.taptocontinue));
  RunFor(4.9);
  EXPECT_TRUE(On(sel.taptocontinue));
  RunFor(0.2);
  EXPECT_FALSE(On(sel.taptocontinue)) << "TabClose after 5 s";

  sel.OnPrivacy("https://example.com/privacy");
  EXPECT_EQ(Application::openedUrls().back(), "https://example.com/privacy");
  // Opening the policy is not an answer, so the plate stays hidden until OnPrivacyoff.
  EXPECT_FALSE(On(sel.tapHintPlate));
  sel.OnPrivacyoff();
  EXPECT_FALSE(On(sel.privacyPanel));
  EXPECT_TRUE(On(sel.tapHintPlate)) << "the words come back with the answer";
  EXPECT_EQ(PlayerPrefs::GetInt(PauseSettings::kPrivacyKey), 1);
}

TEST_F(GarageTest, TheWalletLabelsShowTheCashEveryFrame) {
  Build();
  Step();
  // Changed behind the garage's back after it has started, so labels filled in only once would
  // still show the old amount.
  GameData::SetCash(4321);
  Step();
  for (const Ref<Text>& l : labels_) EXPECT_EQ(l.Get()->text, "4321");
}

}  // namespace
}  // namespace fr
