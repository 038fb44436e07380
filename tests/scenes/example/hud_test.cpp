/*
 * Builds the HUD onto the mission fixture's controller, then works it as play does: a start volume
 * or speed camera is entered, time is run forward and buttons are pressed. The results are read
 * from the controller's fields and from the handles the builder returns. Photo tests must close
 * the photo before going on, since it holds the time scale at 0.
 */
#include "scenes/example/hud.h"

#include "garage/car_body_holder.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "progress/game_data.h"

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
