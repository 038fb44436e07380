#include "scenes/example/hud.h"

#include "garage/car_body_holder.h"
#include "missions/full_map.h"
#include "missions/route_guide.h"
#include "missions/start_beacons.h"
#include "missions/world_edge_warning.h"
#include "platform/input.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "platform/ui/ui_system.h"
#include "progress/game_data.h"
#include "scenes/example/example_scene.h"

#include "tests/missions/mission_fixture.h"

namespace fr::test {
namespace {

class HudBuilderTest : public MissionTest {
 protected:
  // The base fixture is constructed first, so hud is there to be filled in. The returned handles
  // are kept for the tests to press and read.
  HudBuilderTest() { objects = BuildHud(*hud); }
  HudObjects objects;
};

TEST_F(HudBuilderTest, FillsEverySceneSuppliedFieldOfTheController) {
  Hudscript& h = *hud;
  // The world fills the traffic, camera and parked-selection fields (the full
  // scene's test checks those); the HUD builder every other one.
  EXPECT_EQ(h.UnsetSceneFields(),
            (std::vector<std::string>{"itsManager", "itsSpawn", "Oncam", "NotEnoughCash", "CustomizeCarBtn"}));
  for (const auto& p : h.MissionStartPanels) EXPECT_FALSE(On(p));
  for (const auto& p : h.DriftMissionStartPanels) EXPECT_FALSE(On(p));
  for (const auto& p : h.TimeMissionStartPanels) EXPECT_FALSE(On(p));
  // Only one of this pair shows at a time; starting a drift mission swaps them.
  EXPECT_TRUE(On(h.DriftBtn));
  EXPECT_FALSE(On(h.GripBtn));
  EXPECT_TRUE(On(h.GameplayReset));
  EXPECT_FALSE(On(h.MissionReset));
  EXPECT_TRUE(On(h.ControlsCanvas));
  EXPECT_NE(MissionCompleteAttributes::Instance(), nullptr);
  EXPECT_NE(MissionFailedAttributes::Instance(), nullptr);
}

TEST_F(HudBuilderTest, StartButtonStartsItsMissionAndTheCloseButtonLeavesThePhoto) {
  // Index 6 counts across all the starts and their buttons, while index 1 below counts the drift
  // missions alone. DriftMissionStarted holds that second index, not a yes or no.
  td->StayInVolume(*starts[6]);  // DriftMissionStart2
  ASSERT_TRUE(On(hud->DriftMissionStartPanels[1]));
  ASSERT_TRUE(objects.startButtons[6].Get()->Click());
  EXPECT_TRUE(hud->isDriftMissionStarted);
  EXPECT_EQ(hud->DriftMissionStarted, 1);
  EXPECT_FALSE(On(hud->DriftMissionStartPanels[1]));
  EXPECT_TRUE(On(hud->GripBtn));
  Run(5.0);
  EXPECT_FALSE(On(hud->FadeOutImage)) << "the fade hides itself";

  GameObject& cam = GameObject::Create("cam");
  cam.SetTag("Speed300");
  // The number in the tag is not the speed needed in km/h: 160 is enough for Speed300, and 120 for
  // Speed200 in the next test.
  vehicle->speedKmh = 160.f;
  ext->EnterSpeedCamera(cam);
  Run(0.32);
  ASSERT_EQ(Time::timeScale(), 0.f);
  ASSERT_TRUE(On(hud->speedCamImage));
  EXPECT_TRUE(objects.photoCloseButton.Get()->Click());
  EXPECT_EQ(Time::timeScale(), 1.f);
  EXPECT_FALSE(On(hud->speedCamImage));
}

// One frame with KEY pressed, then one with it let go.
void Tap(Engine& engine, KeyCode key) {
  engine.input().SetKey(key, true);
  engine.Step(0.02);
  engine.input().SetKey(key, false);
  engine.Step(0.02);
}

TEST_F(HudBuilderTest, TheFullMapOpensByKeyOrMinimapAndClosesWithoutPausingThePlay) {
  FullMap& map = *objects.fullMap.Get();
  Run(0.1);
  ASSERT_FALSE(map.isOpen());
  Tap(engine_, KeyCode::M);
  EXPECT_TRUE(map.isOpen());
  EXPECT_FALSE(On(hud->PauseButton)) << "the pause control makes way";
  EXPECT_EQ(Time::timeScale(), 0.f) << "play holds under the map";
  Tap(engine_, KeyCode::Escape);
  EXPECT_FALSE(map.isOpen());
  EXPECT_FALSE(hud->paused()) << "the Escape that closes the map does not pause as well";
  EXPECT_EQ(Time::timeScale(), 1.f);
  EXPECT_TRUE(On(hud->PauseButton));

  ASSERT_TRUE(objects.minimapButton.Get()->Click());
  EXPECT_TRUE(map.isOpen());
  Tap(engine_, KeyCode::M);
  EXPECT_FALSE(map.isOpen());

  // Paused, M leaves the map shut.
  hud->OnPauseBtnPressed();
  Tap(engine_, KeyCode::M);
  EXPECT_FALSE(map.isOpen());
  hud->OnResumeBtnPressed();
}

TEST_F(HudBuilderTest, PickingAMissionOnTheMapRoutesThereAndTheHudShowsHowFar) {
  starts[7]->transform().SetPosition({0.f, 0.f, 300.f});  // Time attack 1, 300 m north
  Run(0.1);
  FullMap& map = *objects.fullMap.Get();
  RouteGuide& guide = *objects.routeGuide.Get();
  map.Open();
  Run(0.04);
  ASSERT_TRUE(On(Ref<GameObject>(objects.mapPins[7].Get()->gameObject())));
  ASSERT_TRUE(objects.mapPins[7].Get()->Click());
  EXPECT_FALSE(map.isOpen());
  EXPECT_EQ(guide.chosen(), 7);
  Run(0.04);
  EXPECT_EQ(guide.goal().mission, 7);
  EXPECT_EQ(TextOf(guide.distanceLabel), "300 m");
  EXPECT_EQ(TextOf(guide.goalLabel), "Time Attack 1");
  EXPECT_FALSE(objects.minimap.Get()->route.empty());

  // NEAREST MISSION: the others stand at 22 m.
  map.Open();
  ASSERT_TRUE(objects.nearestButton.Get()->Click());
  Run(0.04);
  EXPECT_EQ(guide.chosen(), -1);
  EXPECT_NE(guide.goal().mission, 7);
  EXPECT_EQ(TextOf(guide.distanceLabel), "22 m");

  // During the mission the way leads to its checkpoint; the map's pins go with the rings.
  hud->StartTimeMission(0);
  Run(0.1);
  EXPECT_EQ(guide.goal().mission, -1);
  EXPECT_TRUE(guide.goal().valid);
  EXPECT_EQ(TextOf(guide.goalLabel), "Checkpoint");
  map.Open();
  Run(0.04);
  EXPECT_FALSE(objects.mapPins[7].Get()->gameObject().activeSelf());
}

TEST_F(HudBuilderTest, TheMinimapSizeIsStoredAndAWrongOneIgnored) {
  RectTransform& rt = *objects.minimap.Get()->GetComponent<RectTransform>();
  objects.fullMap.Get()->Open();  // the choice is on the full map
  ASSERT_TRUE(objects.smallMinimapButton.Get()->Click());
  EXPECT_EQ(PlayerPrefs::GetInt(FullMap::kMinimapSizeKey, -1), 0);
  EXPECT_EQ(rt.sizeDelta, Vec2(FullMap::kMinimapSides[0]));
  objects.fullMap.Get()->SetMinimapSize(7);
  EXPECT_EQ(PlayerPrefs::GetInt(FullMap::kMinimapSizeKey, -1), 0);
  ASSERT_TRUE(objects.largeMinimapButton.Get()->Click());
  EXPECT_EQ(rt.sizeDelta, Vec2(FullMap::kMinimapSides[1]));
}

TEST_F(HudBuilderTest, EnterOrEStartsTheMissionWhosePromptIsUp) {
  const struct {
    KeyCode key;
    int mission;
  } cases[] = {{KeyCode::Return, 7}, {KeyCode::E, 0}};
  for (const auto& c : cases) {
    td->StayInVolume(*starts[static_cast<size_t>(c.mission)]);
    Tap(engine_, c.key);
    EXPECT_TRUE(hud->MissionRunning()) << KeyName(c.key);
    hud->SkipMission();
    Run(0.1);
  }
  // With no prompt up the key does nothing.
  Tap(engine_, KeyCode::Return);
  EXPECT_FALSE(hud->MissionRunning());
}

// The full map as a menu, with the keyboard alone: the interface's focus
// system runs as in the game (there before the HUD's canvases, as in the game).
class FullMapFocusTest : public MissionTest {
 protected:
  FullMapFocusTest() {
    engine_.AddSystem(std::make_unique<UiSystem>());
    objects = BuildHud(*hud);
  }
  HudObjects objects;
  // Tab until the focus is on TARGET, each stop inside the map; false if a
  // round of the map's controls goes by without it.
  bool TabTo(const Button& target) {
    const GameObject& map = *objects.fullMap.Get()->panel.Get();
    for (int i = 0; i < 40; ++i) {
      Tap(engine_, KeyCode::Tab);
      const Component* at = EventSystem::FocusedControl();
      if (!at) {
        ADD_FAILURE() << "no focus after " << i + 1 << " Tab presses";
        return false;
      }
      bool inside = false;
      for (const Transform* t = &at->transform(); t; t = t->parent()) inside = inside || t == &map.transform();
      EXPECT_TRUE(inside) << at->gameObject().name() << " is under the map, not on it";
      if (at == &target) return true;
    }
    return false;
  }
};

TEST_F(FullMapFocusTest, TabAndTheArrowsReachAMissionAndEnterPicksIt) {
  starts[7]->transform().SetPosition({0.f, 0.f, 300.f});  // Time attack 1, 300 m north
  Run(0.1);
  FullMap& map = *objects.fullMap.Get();
  RouteGuide& guide = *objects.routeGuide.Get();
  Tap(engine_, KeyCode::M);
  ASSERT_TRUE(map.isOpen());
  ASSERT_EQ(Time::timeScale(), 0.f);
  ASSERT_TRUE(TabTo(*objects.mapPins[7].Get()));
  Tap(engine_, KeyCode::Return);
  EXPECT_FALSE(map.isOpen());
  EXPECT_EQ(guide.chosen(), 7);
  EXPECT_EQ(Time::timeScale(), 1.f);

  // The arrows move among the map's controls too; NEAREST MISSION by Enter.
  Tap(engine_, KeyCode::M);
  ASSERT_TRUE(map.isOpen());
  ASSERT_TRUE(TabTo(*objects.mapPins[7].Get()));
  for (KeyCode k : {KeyCode::DownArrow, KeyCode::UpArrow, KeyCode::LeftArrow, KeyCode::RightArrow}) {
    Tap(engine_, k);
    const Component* at = EventSystem::FocusedControl();
    ASSERT_NE(at, nullptr) << KeyName(k);
  }
  ASSERT_TRUE(TabTo(*objects.nearestButton.Get()));
  Tap(engine_, KeyCode::Return);
  EXPECT_FALSE(map.isOpen());
  EXPECT_EQ(guide.chosen(), -1);
}

TEST_F(FullMapFocusTest, WithAStartPromptBehindTheMapEnterPicksOnTheMap) {
  starts[7]->transform().SetPosition({0.f, 0.f, 300.f});  // Time attack 1 apart on the map
  td->StayInVolume(*starts[0]);                            // the car in Stunt 1's ring, its prompt up
  Run(0.1);
  FullMap& map = *objects.fullMap.Get();
  map.Open();
  Run(0.04);
  ASSERT_TRUE(TabTo(*objects.mapPins[7].Get()));
  for (KeyCode k : {KeyCode::E, KeyCode::Return}) Tap(engine_, k);
  EXPECT_FALSE(hud->MissionRunning()) << "the prompt under the map takes no key";
  EXPECT_EQ(objects.routeGuide.Get()->chosen(), 7);
  EXPECT_FALSE(map.isOpen());
  // With the map shut the prompt's keys work again.
  Tap(engine_, KeyCode::Return);
  EXPECT_TRUE(hud->MissionRunning());
}

TEST_F(HudBuilderTest, RetryPlaysAFailedMissionAgainFromItsStartCountdownIncluded) {
  Destroy(failed->gameObject(), 0.f);  // the fixture's stand-in; the HUD's own panel is the one
  Run(0.02);
  const Vec3 ring{50.f, 0.f, 60.f};
  starts[7]->transform().SetPositionAndRotation(ring, QuatFromEuler({0.f, 45.f, 0.f}));  // Time attack 1
  td->EnterVolume(*starts[7]);
  td->StayInVolume(*starts[7]);
  ASSERT_TRUE(objects.startButtons[7].Get()->Click());
  Run(4.9);
  // A checkpoint moves the spawn point on; then the car wanders off and the time runs out.
  GameObject& course = *Ramps().TimeCheckpointsParent[0].Get();
  td->EnterVolume(*ActiveElement(course));
  car->transform().SetPosition({400.f, 0.f, -300.f});
  Run(90.2);
  ASSERT_TRUE(On(hud->TimeupPanel));
  EXPECT_EQ(TextOf(objects.timeupAttributes.Get()->TimeTaken), "01:30");
  EXPECT_EQ(TextOf(objects.timeupAttributes.Get()->CheckpointsReached), "1 / 3");

  ASSERT_TRUE(objects.timeupRetryButton.Get()->Click());
  EXPECT_FALSE(On(hud->TimeupPanel));
  EXPECT_TRUE(hud->isTimeMissionStarted);
  EXPECT_EQ(hud->TimeMissionStarted, 0);
  EXPECT_EQ(hud->remTime, 90.f);
  EXPECT_FALSE(starts[7]->activeSelf()) << "the start rings are off as at any start";
  Run(0.4);
  EXPECT_TRUE(vehicle->held) << "the countdown holds the car";
  EXPECT_NEAR(glm::length(car->transform().position() - ring), 0.f, 1e-3f) << "at the start, not the checkpoint";
  EXPECT_NEAR(car->transform().eulerAngles().y, 45.f, 1e-3f);
  EXPECT_FALSE(hud->clockRunning());
  Run(4.5);
  EXPECT_TRUE(hud->clockRunning());
  EXPECT_FALSE(vehicle->held);
  hud->RetryMission();  // while it runs: nothing
  EXPECT_TRUE(hud->isTimeMissionStarted);
  EXPECT_TRUE(hud->clockRunning());
  hud->SkipMission();
  hud->RetryMission();  // nothing failed since the retry started
  EXPECT_FALSE(hud->MissionRunning());

  // A drift mission ending short of its goal: the result and RETRY on the failure panel.
  td->EnterVolume(*starts[5]);
  td->StayInVolume(*starts[5]);
  ASSERT_TRUE(objects.startButtons[5].Get()->Click());
  Run(4.9);
  GameObject& drift = *Ramps().DriftCheckpointsParent[0].Get();
  while (GameObject* gate = ActiveElement(drift)) td->EnterVolume(*gate);
  ASSERT_TRUE(On(hud->MissionFailedPanel));
  EXPECT_EQ(TextOf(objects.failedAttributes.Get()->CheckpointsReached), "3 / 3");
  EXPECT_EQ(TextOf(objects.failedAttributes.Get()->DriftCompleted), "0 m");
  ASSERT_TRUE(objects.failedRetryButton.Get()->Click());
  EXPECT_FALSE(On(hud->MissionFailedPanel));
  EXPECT_TRUE(hud->isDriftMissionStarted);
  EXPECT_EQ(hud->DriftMissionStarted, 0);
}

TEST_F(HudBuilderTest, TheWorldsEdgeMessageTurnsThePlayerBack) {
  const example::WorldBounds& b = example::kWorldBounds;
  const GameObject& message = *objects.worldEdgeWarning.Get()->message.Get();
  car->transform().SetPositionAndRotation({b.maxX - 20.f, 0.f, 0.f},
                                          QuatFromEuler({0.f, 90.f, 0.f}));  // east, facing it
  Run(0.04);
  EXPECT_TRUE(message.activeInHierarchy());
  car->transform().SetRotation(QuatFromEuler({0.f, 270.f, 0.f}));  // turned back
  Run(0.04);
  EXPECT_FALSE(message.activeInHierarchy());
}

TEST_F(HudBuilderTest, BeaconsStandOverTheFarStartRingsInView) {
  GameObject& eye = GameObject::Create("Eye");
  eye.SetTag("MainCamera");
  eye.AddComponent<Camera>();
  eye.transform().SetPosition({0.f, 2.f, 0.f});            // facing north
  starts[0]->transform().SetPosition({0.f, 0.f, 500.f});   // far ahead
  starts[1]->transform().SetPosition({0.f, 0.f, 30.f});    // close by: the world's own beam is enough
  starts[2]->transform().SetPosition({0.f, 0.f, -500.f});  // behind
  Run(0.04);
  StartBeacons& beacons = *FindObjectOfType<StartBeacons>();
  const Image* far = beacons.beams[0].Get();
  ASSERT_TRUE(far->gameObject().activeSelf());
  EXPECT_NEAR(far->color.a, beacons.strength, 1e-3f);
  const std::optional<UiRect> r = ScreenRectOf(far->gameObject());
  ASSERT_TRUE(r.has_value());
  EXPECT_GT(r->size().y, r->size().x * 5.f) << "a tall column";
  EXPECT_FALSE(beacons.beams[1].Get()->gameObject().activeSelf());
  EXPECT_FALSE(beacons.beams[2].Get()->gameObject().activeSelf());
  // During a mission the rings are off, and so are their beacons.
  hud->StartMission(3);
  Run(0.04);
  EXPECT_FALSE(far->gameObject().activeSelf());
}

// The photo's frame goes round the view the vehicle's photo camera draws, with
// the reward line under it; the flash stays switched on through the frozen
// photo but fades out in real time, so it does not veil the picture.
TEST_F(HudBuilderTest, ThePhotoFrameFitsThePhotoCameraAndTheFlashFadesWhileFrozen) {
  GameObject& photoCam = GameObject::Create("SpeedCamera", &car->transform());
  photoCam.AddComponent<Camera>().rect = {0.1f, 0.2f, 0.3f, 0.4f};
  photoCam.SetActive(false);
  car->AddComponent<CarBodyHolder>().SpeedCamera = Ref<GameObject>(&photoCam);

  GameObject& cam = GameObject::Create("cam");
  cam.SetTag("Speed200");
  vehicle->speedKmh = 120.f;
  ext->EnterSpeedCamera(cam);
  Image* flash = hud->SpeedPictureEffect.Get() ? hud->SpeedPictureEffect.Get()->GetComponent<Image>() : nullptr;
  ASSERT_NE(flash, nullptr);
  EXPECT_GT(flash->color.a, 0.5f) << "the flash starts bright";
  Run(0.32);
  ASSERT_EQ(Time::timeScale(), 0.f);
  // Game time stands still here, so only a fade that runs on real time can bring the alpha to 0.
  Run(0.5);
  EXPECT_TRUE(On(hud->SpeedPictureEffect)) << "switched on until the photo closes";
  EXPECT_EQ(flash->color.a, 0.f) << "but faded out, though the game is frozen";

  const auto* frame = hud->speedCamImage.Get()->GetComponent<RectTransform>();
  // The camera's rect is a corner and a size, while anchors are two corners: 0.1 + 0.3 = 0.4 and
  // 0.2 + 0.4 = 0.6. The caption sits at the middle of the bottom edge, 0.1 + 0.3 / 2 = 0.25.
  EXPECT_EQ(frame->anchorMin, (Vec2{0.1f, 0.2f}));
  EXPECT_EQ(frame->anchorMax, (Vec2{0.4f, 0.6f}));
  const auto* caption = hud->SpeedCamReward.Get()->gameObject().GetComponent<RectTransform>();
  EXPECT_EQ(caption->anchorMin, (Vec2{0.25f, 0.2f}));
  EXPECT_LT(caption->anchoredPosition.y, 0.f) << "below the view";

  ASSERT_TRUE(objects.photoCloseButton.Get()->Click());
  // The last photo left the alpha at 0, so it has to be set again or this flash would not be seen.
  ext->EnterSpeedCamera(cam);
  EXPECT_GT(flash->color.a, 0.5f) << "bright again on the next camera";
}

TEST_F(HudBuilderTest, TheWalletShowsCashAndDiamondsAsTheyChange) {
  GameData::SetCash(1200);
  GameData::SetDiamonds(3);
  // The labels are given a few frames to catch up before they are read.
  Run(0.05);
  ASSERT_NE(objects.walletCash.Get(), nullptr);
  EXPECT_EQ(objects.walletCash.Get()->text, "1200");
  EXPECT_EQ(objects.walletDiamonds.Get()->text, "3");
  GameData::AddCash(500);  // a camera pays
  GameData::SetDiamonds(4);
  Run(0.05);
  EXPECT_EQ(objects.walletCash.Get()->text, "1700");
  EXPECT_EQ(objects.walletDiamonds.Get()->text, "4");
}

}  // namespace
}  // namespace fr::test
