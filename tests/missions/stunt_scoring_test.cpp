/*
 * Plays slides, speed cameras, nitro and the car reset on the scripted vehicle, and checks the
 * cash, labels and game time that follow. A test sets slip and speed by hand and then steps 0.02 s
 * frames, so the distance of each step is simple to work out: speed / 50, truncated to whole
 * metres. A slide pays only after slip has dropped and the settle delay has passed, so the tests
 * let time run before they read the cash. Cameras are passed by calling EnterSpeedCamera directly,
 * without a collision. The roster test stands apart from the fixture and builds its own engine.
 */
#include <glm/geometric.hpp>

#include "garage/car_body_holder.h"
#include "garage/vehicle_roster.h"
#include "missions/sound_manager.h"
#include "missions/vehicle_components.h"
#include "platform/render.h"
#include "tests/missions/mission_fixture.h"

namespace fr::test {
namespace {

class StuntScoringTest : public MissionTest {
 protected:
  // A slide of one physics step at each speed of SPEEDS.
  void Slide(std::initializer_list<float> speeds) {
    // 0.3 is above the slip that counts as a slide; a later test shows that 0.15 is not.
    vehicle->slip = 0.3f;
    for (float s : speeds) {
      vehicle->speedKmh = s;
      Run(0.02);
    }
    // Only ends the slide. The settle is still to come, so callers run at least half a second more
    // before they look at the result.
    vehicle->slip = 0.f;
  }
};

// The paid amount is half the shown distance, rounded down, once the slide is longer than 3 m: 101
// m gives 50. A slide of 3 m would halve to 1 but pays nothing.
struct BonusCase {
  std::vector<float> speeds;  // one physics step at each
  int shown;                  // distance on the label at the end of the slide
  int paid;
};

class DriftBonusTest : public MissionTest, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(DriftBonusTest, HalfTheShownDistanceIsPaidHalfASecondAfterTheSlide) {
  const BonusCase& c = GetParam();
  vehicle->slip = 0.3f;
  for (float s : c.speeds) {
    vehicle->speedKmh = s;
    Run(0.02);
  }
  EXPECT_EQ(ext->DisplayDriftCounter, c.shown);
  if (c.shown > 0) {
    EXPECT_TRUE(On(hud->DriftDisplayParent));
    EXPECT_EQ(TextOf(hud->displayDriftText), std::to_string(c.shown) + " m");
  }
  vehicle->slip = 0.f;
  // 24 steps, just short of the half-second delay, and the next 3 steps carry it over. The two
  // runs pin the payment between 0.48 and 0.54 s after the slide.
  Run(0.48);
  EXPECT_EQ(GameData::GetCash(), 0) << "nothing before half a second";
  Run(0.06);
  EXPECT_FALSE(On(hud->DriftDisplayParent));
  EXPECT_EQ(GameData::GetCash(), c.paid);
  EXPECT_EQ(On(hud->driftBonus), c.paid > 0);
  if (c.paid > 0) {
    EXPECT_EQ(TextOf(hud->driftBonusText), std::to_string(c.paid));
    // The bonus is still up after 0.9 s and gone after 1.02 s, which places its display time at
    // about one second.
    Run(0.9);
    EXPECT_TRUE(On(hud->driftBonus));
    Run(0.12);
    EXPECT_FALSE(On(hud->driftBonus));
  }
  // Idle steps go on queuing settles, so this wait shows that the later ones find nothing more to
  // pay.
  Run(3.0);
  EXPECT_EQ(GameData::GetCash(), c.paid) << "paid once";
}

std::vector<float> Repeat(float speed, int n) { return std::vector<float>(size_t(n), speed); }

INSTANTIATE_TEST_SUITE_P(Slides, DriftBonusTest,
                         ::testing::Values(BonusCase{{150.f}, 3, 0},         // 3 m pays nothing
                                           BonusCase{{100.f, 100.f}, 4, 2},  // 4 m pays 2
                                           BonusCase{[] {
                                                       // Fifty steps at 100 give 2 m each and the last at
                                                       // 50 gives 1 m, so the total is the odd number 101,
                                                       // which tests the rounding of the half.
                                                       auto v = Repeat(100.f, 50);
                                                       v.push_back(50.f);
                                                       return v;
                                                     }(),
                                                     101, 50},                     // 101 m pays 50
                                           BonusCase{Repeat(49.9f, 100), 0, 0}));  // truncated to 0 per step

TEST_F(StuntScoringTest, WheelWithoutSlipNeverCountsAndTheDriftAngleNeedsTenKmh) {
  vehicle->slip = 0.15f;  // not above the threshold
  vehicle->speedKmh = 200.f;
  Run(1.0);
  EXPECT_EQ(ext->count, 0);
  EXPECT_FALSE(vehicle->drifting);
  // Below the slide threshold the angle is still passed on: 0.1125 is three quarters of the slip
  // of 0.15.
  EXPECT_NEAR(vehicle->angle, 0.1125f, 1e-6f);
  // A negative slip counts by its size, so this is a slide. At exactly 10 km/h the angle stays 0,
  // so the speed has to be above 10 for an angle to be shown.
  vehicle->slip = -0.4f;
  vehicle->speedKmh = 10.f;
  Run(0.02);
  EXPECT_TRUE(vehicle->drifting);
  EXPECT_EQ(vehicle->angle, 0.f);
}

TEST_F(StuntScoringTest, DriftMissionTotalAddsEverySlideAndLabelUsesTheStoredGoal) {
  hud->StartDriftMission(1);
  EXPECT_EQ(PlayerPrefs::GetInt(Hudscript::kDriftKey), 1);
  // Lets the start sequence of the mission play out before the first slide.
  Run(4.8);
  Run(1.0);                      // settle routines of the idle steps have run out
  Slide({100.f, 100.f, 100.f});  // inside the first half second the label restarts,
  Run(0.6);                      // the total keeps every step
  // Three steps of 100 / 50 = 2 m each. The goal of 2000 m in the label belongs to mission 1, the
  // second drift mission.
  EXPECT_EQ(ext->MissionDriftDisplay, 6);
  EXPECT_EQ(TextOf(hud->MissionDriftDisplay), "Drift: 6 m / 2000 m");
  Run(2.0);
  Slide({150.f, 150.f});
  Run(0.6);
  // Two steps of 3 m on top of the earlier 6. The settle in between cleared the slide's own
  // distance but not the mission total.
  EXPECT_EQ(ext->MissionDriftDisplay, 12);
}

TEST_F(StuntScoringTest, SettlesStayWithinTheirDelayWindow) {
  // A settle is queued every step without a slide and runs half a second
  // later, so however long the car drives, no more than half a second's worth
  // of steps is ever waiting.
  const int window = static_cast<int>(CarControllerExtension::kSettleDelay / Time::kFixedStep) + 1;
  // The delay of 0.5 s holds 25 steps of 0.02 s, and the one added above allows for the step on
  // the edge. Checking again after the second minute, another 3000 steps, shows that the queue
  // does not grow with driving time.
  for (int minute = 0; minute < 2; ++minute) {
    Run(60.0);
    EXPECT_LE(ext->pendingSettles(), window);
    EXPECT_GT(ext->pendingSettles(), 0) << "settles keep coming while the car drives";
  }
}

TEST_F(StuntScoringTest, CameraAtExactlyItsSpeedPaysWhatThePhotoSaysAndFreezesTheGame) {
  // The number in a tag is not the speed the camera asks for: "Speed200" is satisfied by 100 km/h.
  // Each case drives at exactly the required speed, so a strict comparison in the scoring would
  // fail here.
  struct Case {
    const char* tag;
    float speed;
    int cash;
  } cases[] = {{"Speed200", 100.f, 500},
               {"Speed250", 125.f, 1000},
               {"Speed300", 150.f, 1000},
               {"Speed350", 200.f, 1000},
               {"Speed400", 220.f, 1500}};
  int paid = 0;
  for (const Case& c : cases) {
    GameObject& cam = GameObject::Create(c.tag);
    cam.SetTag(c.tag);
    vehicle->speedKmh = c.speed;
    ext->EnterSpeedCamera(cam);
    // Cash carries over from one camera to the next, so the expected value is a running sum that
    // ends at 5000.
    paid += c.cash;
    EXPECT_EQ(GameData::GetCash(), paid) << c.tag;
    EXPECT_FALSE(cam.activeSelf());
    EXPECT_TRUE(On(hud->SpeedPictureEffect));
    // The cash and the flash come at once, but the photo follows about 0.3 s later in game time.
    // The game must still be running here, as the photo is what stops it.
    Run(0.32);
    EXPECT_TRUE(On(hud->speedCamImage));
    EXPECT_TRUE(On(hud->SpeedCamReward));
    EXPECT_EQ(TextOf(hud->SpeedCamReward), "Reward: " + std::to_string(c.cash) + " coins") << "what it paid";
    EXPECT_FALSE(On(hud->ControlsCanvas));
    EXPECT_FALSE(audio->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.f);
    const float gameTime = Time::time();
    RunFor(5.0, kDt);
    EXPECT_EQ(Time::time(), gameTime) << "frozen until the photo is closed";
    // Closing the photo undoes all that opening it changed: time scale, camera volume, controls
    // and car audio. If one were left out, the next case of the loop would start in the wrong
    // state.
    hud->OnDisableCam();
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_TRUE(cam.activeSelf()) << "armed again";
    EXPECT_FALSE(On(hud->speedCamImage));
    EXPECT_FALSE(On(hud->SpeedCamReward));
    EXPECT_FALSE(On(hud->SpeedPictureEffect));
    EXPECT_TRUE(On(hud->ControlsCanvas));
    EXPECT_TRUE(audio->activeSelf());
  }
}

TEST_F(StuntScoringTest, CameraPassedTooSlowShowsTheTruncatedSpeedForFourAndAHalfSeconds) {
  GameObject& cam = GameObject::Create("cam");
  cam.SetTag("Speed200");
  // Truncated, 99.9 reads 99. Rounded, it would read 100 and tell the player that the required
  // speed had been reached.
  vehicle->speedKmh = 99.9f;
  ext->EnterSpeedCamera(cam);
  EXPECT_EQ(GameData::GetCash(), 0);
  EXPECT_TRUE(cam.activeSelf());
  EXPECT_TRUE(On(hud->SpeedCheckBG));
  EXPECT_EQ(TextOf(hud->RequiredSpeed), "Required Speed: 100KMH");
  EXPECT_EQ(TextOf(hud->ActualSpeed), "Actual Speed: 99KMH");
  Run(0.52);
  EXPECT_FALSE(On(hud->SpeedPictureEffect));
  EXPECT_TRUE(On(hud->SpeedCheckBG));
  // Brings the time since the camera to 4.48 s, and the next run to 4.54 s, so the notice closes
  // at 4.5 s. The flash has gone long before, at about half a second.
  Run(3.96);
  EXPECT_TRUE(On(hud->SpeedCheckBG));
  Run(0.06);
  EXPECT_FALSE(On(hud->SpeedCheckBG));
  EXPECT_EQ(Time::timeScale(), 1.f);
  GameObject& other = GameObject::Create("tree");
  // Looks like a camera tag but is not one of the five above, so entering it must pay nothing.
  other.SetTag("Speed100");
  ext->EnterSpeedCamera(other);
  EXPECT_EQ(GameData::GetCash(), 0);
}

TEST_F(StuntScoringTest, ResetStandsTheCarUprightThreeUnitsHigher) {
  car->transform().SetPosition({4.f, 1.f, 4.f});
  car->transform().SetEulerAngles({30.f, 120.f, 80.f});
  // Read back from the transform instead of taken as 120, because the same rotation can be written
  // with other Euler angles. The reset must keep the heading in the form the transform reports it.
  const float heading = car->transform().eulerAngles().y;
  ext->ResetCarNow();
  const Vec3 e = car->transform().eulerAngles();
  EXPECT_NEAR(e.y, heading, 1e-3f);
  EXPECT_NEAR(std::fmod(e.x + 360.f, 360.f), 0.f, 1e-3f);
  EXPECT_NEAR(car->transform().position().y, 4.f, 1e-5f);
}

TEST_F(StuntScoringTest, NitroPushesBelowMaxVelocityAndShowsTheFlameAndTrails) {
  nos->AfterBurner = Obj("Flame", false);
  GameObject& trails = GameObject::Create("Trails", &car->transform());
  trails.SetActive(false);
  car->AddComponent<CarBodyHolder>().TrailRenderers = Ref<GameObject>(trails);
  nos->IsNosRun = true;
  vehicle->bodySpeed = 10.f;
  Run(0.1);
  EXPECT_TRUE(On(nos->AfterBurner));
  EXPECT_TRUE(trails.activeSelf());
  EXPECT_NEAR(vehicle->pushed, 50.f, 1e-3f);  // five steps of 10
  // At this body speed the nitro still burns but no longer pushes, so the sum stays at 50.
  vehicle->bodySpeed = 50.f;
  Run(0.1);
  EXPECT_NEAR(vehicle->pushed, 50.f, 1e-3f);
  nos->IsNosRun = false;
  Run(0.02);
  EXPECT_FALSE(On(nos->AfterBurner));
  EXPECT_FALSE(trails.activeSelf());
}

// The roster's vehicles carry the flame the nitro shows, off until it burns.
TEST(RosterNitro, EveryRosterVehicleHasItsFlameAndTrailsWired) {
  // There is no fixture here, so the engine has to exist before the first Instantiate and outlive
  // the cars.
  Engine engine(EngineConfig::Quiet());
  for (const Prefab& prefab : VehicleRosterPrefabs(&AddMissionComponents)) {
    GameObject& car = Instantiate(prefab, Vec3{0.f}, Quat{1.f, 0.f, 0.f, 0.f});
    auto* nos = car.GetComponent<NosHolder>();
    auto* body = car.GetComponent<CarBodyHolder>();
    ASSERT_NE(nos, nullptr);
    ASSERT_NE(body, nullptr);
    // The assertion also guards the checks further down, which follow these references.
    ASSERT_NE(nos->AfterBurner.Get(), nullptr) << car.name();
    ASSERT_NE(body->TrailRenderers.Get(), nullptr) << car.name();
    EXPECT_FALSE(nos->AfterBurner.Get()->activeSelf()) << car.name();
    EXPECT_FALSE(body->TrailRenderers.Get()->activeSelf()) << car.name();
  }
}

TEST_F(StuntScoringTest, NitroWidensTheViewAndNarrowsItBack) {
  GameObject& camObj = GameObject::Create("Oncam");
  auto& cam = camObj.AddComponent<Camera>();
  cam.fieldOfView = 60.f;
  nos->mainCam = Ref<Camera>(&cam);
  nos->minFOV = 60.f;
  nos->MaxFOV = 70.f;
  nos->IsNosRun = true;
  Run(0.5);
  EXPECT_NEAR(cam.fieldOfView, 65.f, 0.01f);  // 10 degrees a second
  // A further second at 10 degrees a second would reach 75 without the limit. One step is 0.2
  // degrees, hence the tolerance of 0.21.
  Run(1.0);
  EXPECT_NEAR(cam.fieldOfView, 70.f, 0.21f);  // stops within one step past the widest
  nos->IsNosRun = false;
  Run(2.0);
  EXPECT_NEAR(cam.fieldOfView, 60.f, 0.21f);
  // The view is already back at its narrowest, so this run catches a narrowing that does not stop
  // there.
  Run(0.1);
  EXPECT_GE(cam.fieldOfView, 60.f - 0.21f);
}

}  // namespace
}  // namespace fr::test
