// A small gameplay world for the mission tests: a scripted player vehicle on a
// vehicle selection, the mission controller with every HUD field it writes,
// the holders, three courses and the start points. Manual clock, 0.02 s frames
// unless a test says otherwise.
#pragma once

#include <string>
#include <vector>

#include "garage/gameplay_car_selection.h"
#include "missions/car_controller_extension.h"
#include "missions/env_script.h"
#include "missions/hudscript.h"
#include "missions/mission_holders.h"
#include "missions/nos_holder.h"
#include "missions/trigger_detection.h"
#include "missions/vehicle_link.h"
#include "platform/prefs.h"
#include "progress/game_data.h"
#include "tests/engine_fixture.h"

namespace fr::test {

// A vehicle whose speed and slip the test sets.
class ScriptedVehicle final : public VehicleLink {
 public:
  // Plain fields stand in for the physics: a test writes them, and the overrides below hand them
  // to the mission code unchanged. SetDriftEffects and the hold calls overwrite what was there, so
  // a test reads only the latest call.
  float speedKmh = 0.f;
  float slip = 0.f;
  bool drifting = false;
  float angle = 0.f;
  bool held = false;
  // Kept apart from speedKmh. The nitro test sets only this one, while the slide and camera tests
  // set only speedKmh.
  float bodySpeed = 0.f;
  // It adds up and is not reset, so five pushes of 10 read 50 and a later check must allow for
  // earlier pushes.
  float pushed = 0.f;  // sum of accelerations asked for
  float impact = 0.f;

  float SpeedKmh() const override { return speedKmh; }
  float RearRightSlip() const override { return slip; }
  void SetDriftEffects(bool d, float a) override {
    drifting = d;
    angle = a;
  }
  void HoldInPlace() override { held = true; }
  void ReleaseHold() override { held = false; }
  float BodySpeed() const override { return bodySpeed; }
  void PushForward(float a) override { pushed += a; }
  float ImpactSpeed() const override { return impact; }
};

// The active object of a course's chain, or nullptr.
inline GameObject* ActiveElement(GameObject& course) {
  // The course must carry a CheckpointsHolder. The search looks at each element's own flag, so it
  // finds the first checkpoint even while the course object itself is still off.
  auto* chain = course.GetComponent<CheckpointsHolder>();
  for (auto& c : chain->Checkpoints)
    if (c.Get() && c.Get()->activeSelf()) return c.Get();
  return nullptr;
}

// Builds the whole world in its constructor, so a test body starts with the HUD idle, the courses
// off and the player car selected. The pointers below do not own what they point at; the fixture
// deletes nothing.
class MissionTest : public EngineTest {
 protected:
  static constexpr double kDt = 0.02;

  MissionTest() {
    // The second argument of Obj and Label is the visibility before a mission starts. Tests read a
    // change from it, or a return to it: the drift end test expects DriftBtn on and GripBtn off
    // again afterwards.
    hud = &GameObject::Create("HUD").AddComponent<Hudscript>();
    Hudscript& h = *hud;
    h.OnGoingMissionIndicator = Obj("Indicator", false);
    h.FadeOutImage = Obj("Fade", false);
    h.MissionStartCountDown = Label("CountDown", false);
    h.ControlsCanvas = Obj("Controls", true);
    h.MissionTimeDisplay = Label("Clock", false);
    h.timeImage = Obj("ClockIcon", false);
    h.TimeupPanel = Obj("Timeup", false);
    h.MissionDriftDisplay = Label("DriftProgress", false);
    h.driftImage = Obj("DriftIcon", false);
    h.DriftBtn = Obj("DriftBtn", true);
    h.GripBtn = Obj("GripBtn", false);
    h.driftCheckPoints = Label("DriftCheckpoints", true);
    h.timeCheckPoints = Label("TimeCheckpoints", true);
    h.stuntCheckPoints = Label("StuntCheckpoints", false);
    h.CheckpointFlash = Obj("CheckpointFlash", false);
    for (size_t i = 0; i < 5; ++i) h.MissionStartPanels[i] = Obj("StuntPrompt" + std::to_string(i), false);
    for (size_t i = 0; i < 2; ++i) h.DriftMissionStartPanels[i] = Obj("DriftPrompt" + std::to_string(i), false);
    for (size_t i = 0; i < 2; ++i) h.TimeMissionStartPanels[i] = Obj("TimePrompt" + std::to_string(i), false);
    h.MissionCompletePanel = Obj("Complete", false);
    h.MissionFailedPanel = Obj("Failed", false);
    h.GameplayReset = Obj("GameplayReset", true);
    h.MissionReset = Obj("MissionReset", false);
    h.DiamondPickScreen = Obj("DiamondFlash", false);
    h.DriftDisplayParent = Obj("DriftDisplay", false);
    h.displayDriftText = Label("DriftText", true);
    h.driftBonus = Obj("DriftBonus", false);
    h.driftBonusText = Label("DriftBonusText", true);
    h.SpeedPictureEffect = Obj("Flash", false);
    h.SpeedCheckBG = Obj("TooSlow", false);
    h.RequiredSpeed = Label("Required", true);
    h.ActualSpeed = Label("Actual", true);
    h.speedCamImage = Obj("Photo", false);
    h.SpeedCamReward = Label("PhotoReward", false);

    auto& ramps = GameObject::Create("Ramps").AddComponent<RampsHolder>();
    // Indices count from 0 but names and tags count from 1, so Ramps[0] is "Stunt1" and its end
    // volume is tagged "Mission1End". The drift and time courses below follow the same rule.
    for (size_t i = 0; i < 5; ++i)
      ramps.Ramps[i] = Course("Stunt" + std::to_string(i + 1), "Mission" + std::to_string(i + 1) + "End", 3);
    for (size_t i = 0; i < 2; ++i)
      ramps.DriftCheckpointsParent[i] =
          Course("Drift" + std::to_string(i + 1), "DriftMissionEnd" + std::to_string(i + 1), 3);
    for (size_t i = 0; i < 2; ++i)
      ramps.TimeCheckpointsParent[i] =
          Course("Time" + std::to_string(i + 1), "TimeAttackEnd" + std::to_string(i + 1), 3);

    auto& points = GameObject::Create("StartPoints").AddComponent<MissionStartPointHolder>();
    // The order matters, because tests index by it: 0 to 4 are the stunts, 5 and 6 the drift
    // missions, 7 and 8 the time attacks. The same numbers appear as MissionNum when a mission is
    // completed, for example 5 + 1 = 6 for the second drift mission.
    const char* startTags[] = {"Mission1Start",      "Mission2Start",    "Mission3Start",
                               "Mission4Start",      "Mission5Start",    "DriftMissionStart1",
                               "DriftMissionStart2", "TimeAttackStart1", "TimeAttackStart2"};
    for (const char* tag : startTags) {
      GameObject& p = GameObject::Create(tag);
      p.SetTag(tag);
      // A point away from the origin and a heading other than zero let a test tell a recorded
      // spawn point from an unset one.
      p.transform().SetPosition({10.f, 0.f, 20.f});
      p.transform().SetEulerAngles({0.f, 90.f, 0.f});
      points.MissionStartPoints.push_back(Ref<GameObject>(&p));
      starts.push_back(&p);
    }
    complete = &GameObject::Create("CompleteAttrs").AddComponent<MissionCompleteAttributes>();
    complete->Reward = Label("Reward", true);
    failed = &GameObject::Create("FailedAttrs").AddComponent<MissionFailedAttributes>();
    failed->DriftCompleted = Label("Driven", true);
    failed->DriftRequired = Label("DriftRequiredLabel", true);

    // The components under test share one object, as they act on the same car. A test that needs a
    // second car adds another ScriptedVehicle and TriggerDetection to a new object.
    car = &GameObject::Create("PlayerCar");
    vehicle = &car->AddComponent<ScriptedVehicle>();
    ext = &car->AddComponent<CarControllerExtension>();
    nos = &car->AddComponent<NosHolder>();
    td = &car->AddComponent<TriggerDetection>();
    // Made as a child of the car. The speed camera test checks that it is switched off while the
    // photo is open and on again once it is closed.
    audio = &GameObject::Create("All Audio Sources", &car->transform());

    selection = &GameObject::Create("Selection").AddComponent<GameplayCarSelection>();
    // The list and the index go together: a test that adds a car must also move selectedIndex to
    // make it the driven one.
    selection->_spawnedVehicles.push_back(Ref<GameObject>(car));
    selection->selectedIndex = 0;
    PlayerPrefs::SetInt("FunctionCall", 1);
  }

  Ref<GameObject> Obj(const std::string& name, bool active) {
    GameObject& o = GameObject::Create(name);
    o.SetActive(active);
    return Ref<GameObject>(&o);
  }
  // The reference is to the Text, but the visibility belongs to the object that holds it, so On()
  // for a label goes through gameObject().
  Ref<Text> Label(const std::string& name, bool active) {
    GameObject& o = GameObject::Create(name);
    Text& t = o.AddComponent<Text>();
    o.SetActive(active);
    return Ref<Text>(&t);
  }
  // A course object holding a chain of N checkpoints and the end volume last.
  Ref<GameObject> Course(const std::string& name, const std::string& endTag, int n) {
    GameObject& course = GameObject::Create(name);
    auto& chain = course.AddComponent<CheckpointsHolder>();
    // With n = 3 the chain gets four elements, three checkpoints and the end volume. The HUD
    // labels still read "0 / 3", as the end volume is not counted as a checkpoint.
    for (int i = 0; i < n; ++i) {
      GameObject& c = GameObject::Create(name + "_cp" + std::to_string(i), &course.transform());
      c.SetTag("MissionCheckpoint");
      c.transform().SetPosition({float(i), 0.f, 100.f});
      // Only the first checkpoint starts on. Entering an element is what brings up the next one,
      // so a chain with two active elements would break the one-at-a-time rule the tests check.
      c.SetActive(i == 0);
      chain.Checkpoints.push_back(Ref<GameObject>(&c));
    }
    GameObject& end = GameObject::Create(name + "_end", &course.transform());
    end.SetTag(endTag);
    end.SetActive(false);
    chain.Checkpoints.push_back(Ref<GameObject>(&end));
    // Off until a mission starts it; DriveTheCourse takes the course going off again as the sign
    // that the mission has ended.
    course.SetActive(false);
    return Ref<GameObject>(&course);
  }

  // Frames of 0.02 s (one physics step each) for SECONDS of game time.
  void Run(double seconds) {
    // Adding 0.5 before the cut rounds to the nearest whole step, so a quotient that lands just
    // under a whole number does not lose a frame. Run(0.34) makes 17 steps.
    const int n = static_cast<int>(seconds / kDt + 0.5);
    for (int i = 0; i < n; ++i) engine_.Step(kDt);
  }
  // Asks for visibility in the hierarchy, so an object whose own flag is set still counts as
  // hidden under a parent that is off. A null reference counts as hidden too.
  static bool On(const Ref<GameObject>& o) { return o.Get() && o.Get()->activeInHierarchy(); }
  static bool On(const Ref<Text>& t) { return t.Get() && t.Get()->gameObject().activeInHierarchy(); }
  // The marker keeps a missing label distinct from one whose text is empty.
  static std::string TextOf(const Ref<Text>& t) { return t.Get() ? t.Get()->text : "<none>"; }
  RampsHolder& Ramps() { return *RampsHolder::Instance(); }

  Hudscript* hud = nullptr;
  GameObject* car = nullptr;
  ScriptedVehicle* vehicle = nullptr;
  CarControllerExtension* ext = nullptr;
  NosHolder* nos = nullptr;
  TriggerDetection* td = nullptr;
  GameObject* audio = nullptr;
  GameplayCarSelection* selection = nullptr;
  MissionCompleteAttributes* complete = nullptr;
  MissionFailedAttributes* failed = nullptr;
  std::vector<GameObject*> starts;  // in the order of the mission table
};

}  // namespace fr::test
