/*
 * Plays the whole game as a player would, in two halves with a restart between them, and checks at
 * each step that the screen, the store and the wallet agree. Run leads a half: garage, drive,
 * missions, buying the next car, and in the second half the main menu and the final accounts.
 * Presses go through player_, driving through pilot_, which exists only during a drive. book_
 * gathers what was earned and spent; the first half writes it to a checkpoint file with the stored
 * settings, and the second reads it back before its first step. A failed check ends the career.
 */
#include "harness/career.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "ads/daily_prize.h"
#include "ads/daily_prize_screen.h"
#include "ads/on_rewarded_complete.h"
#include "frontend/rate_us.h"
#include "garage/car_body_holder.h"
#include "garage/car_selection.h"
#include "garage/gameplay_car_selection.h"
#include "garage/vehicle_roster.h"
#include "harness/autopilot.h"
#include "harness/rewarded_video.h"
#include "harness/screen_player.h"
#include "harness/state_dump.h"
#include "missions/hud_controls.h"
#include "missions/hudscript.h"
#include "platform/ads_sdk.h"
#include "platform/engine.h"
#include "platform/localization.h"
#include "platform/prefs.h"
#include "progress/game_data.h"
#include "scenes/example/example_scene.h"
#include "scenes/frontend/main_menu_scene.h"
#include "scenes/frontend/mode_select_scene.h"
#include "scenes/frontend/start_scene.h"
#include "scenes/garage/garage_scene.h"
#include "settings/game_settings_manager.h"
#include "settings/graphics_quality.h"
#include "settings/set_language.h"

namespace fr {

namespace {

constexpr size_t kMaxCheckpointBytes = 1024 * 1024;  // the first half's record, read by the second

constexpr int kSwatches = 10;  // colours the career paints its cars with, one after another

// The button on OBJECT (the pause button is an object with one).
Ref<Button> ButtonOn(const Ref<GameObject>& object) {
  // An empty handle gives an empty button handle, so callers need no check of their own.
  GameObject* o = object.Get();
  return Ref<Button>(o ? o->GetComponent<Button>() : nullptr);
}

// ---- The career's accounts, carried across the restart ----
struct Book {
  // Driving income enters here once per drive, through Bank; prizes, videos and purchases are
  // added where they happen. Summary relies on each sum of money being entered exactly once.
  DrivingEarnings driving;
  int dailyPrizes = 0;  // claimed on the daily-prize screen
  int videos = 0;       // paid by rewarded videos
  int spentCash = 0, spentDiamonds = 0;
  int startCash = 0, startDiamonds = 0;
  std::array<int, kMissionCount> completed{};
  int nextMission = 0;                          // where the round of missions goes on
  int visits = 0;                               // drives in the world so far
  double gameSeconds = 0.0, wallSeconds = 0.0;  // of the halves before this one
  nlohmann::json prefs;                         // the store as the first half left it

  // The keys must match those read by FromJson. A field added to one and not to the other is
  // either lost at the restart or makes each checkpoint unusable.
  nlohmann::json ToJson() const {
    return {{"rewards", driving.rewards}, {"driftBonuses", driving.driftBonuses},
            {"cameras", driving.cameras}, {"diamondsPicked", driving.diamonds},
            {"dailyPrizes", dailyPrizes}, {"videos", videos},
            {"spentCash", spentCash},     {"spentDiamonds", spentDiamonds},
            {"startCash", startCash},     {"startDiamonds", startDiamonds},
            {"completed", completed},     {"nextMission", nextMission},
            {"visits", visits},           {"gameSeconds", gameSeconds},
            {"wallSeconds", wallSeconds}, {"prefs", prefs}};
  }
  // Reads J, as ToJson wrote it; false when something is missing or of the wrong kind.
  bool FromJson(const nlohmann::json& j) {
    if (!j.is_object()) return false;
    // Converts to the type of the field it fills, so the same helper serves the int counts and the
    // double times.
    auto number = [&](const char* key, auto& out) {
      const auto it = j.find(key);
      if (it == j.end() || !it->is_number()) return false;
      out = it->get<std::remove_reference_t<decltype(out)>>();
      return true;
    };
    // The mission list must have exactly as many entries as this build has missions; a checkpoint
    // with another count is refused instead of being read partly.
    const auto done = j.find("completed");
    const auto prefsIt = j.find("prefs");
    if (done == j.end() || !done->is_array() || done->size() != completed.size() || prefsIt == j.end() ||
        !prefsIt->is_object())
      return false;
    for (size_t i = 0; i < completed.size(); ++i) {
      if (!(*done)[i].is_number_integer()) return false;
      completed[i] = (*done)[i].get<int>();
    }
    prefs = *prefsIt;
    // nextMission is checked for range because it is used as an index into the missions. On false
    // some fields may already be filled, so the book must not be used; Run gives up then.
    return number("rewards", driving.rewards) && number("driftBonuses", driving.driftBonuses) &&
           number("cameras", driving.cameras) && number("diamondsPicked", driving.diamonds) &&
           number("dailyPrizes", dailyPrizes) && number("videos", videos) && number("spentCash", spentCash) &&
           number("spentDiamonds", spentDiamonds) && number("startCash", startCash) &&
           number("startDiamonds", startDiamonds) && number("nextMission", nextMission) && number("visits", visits) &&
           number("gameSeconds", gameSeconds) && number("wallSeconds", wallSeconds) && nextMission >= 0 &&
           nextMission < kMissionCount;
  }
};

std::filesystem::path CheckpointPath() { return Application::persistentDataPath() / kCareerCheckpointFile; }

// The keys whose values differ between A and B (a key missing on one side counts).
std::vector<std::string> DifferingKeys(const nlohmann::json& a, const nlohmann::json& b) {
  std::vector<std::string> out;
  // The first pass finds keys that changed or went away, the second only those that are new, so no
  // key is listed twice. {a:1, b:2} against {a:1, b:3, c:4} gives b, c.
  for (const auto& [key, value] : a.items())
    if (!b.contains(key) || b.at(key) != value) out.push_back(key);
  for (const auto& [key, value] : b.items())
    if (!a.contains(key)) out.push_back(key);
  return out;
}

int OwnedCars() {
  int n = 0;
  // Purchase status is 1 for an owned car and 0 for another, so the sum is the count. Its car
  // numbers start at 1 while roster indexes start at 0, hence the + 1 here and wherever the status
  // is asked for.
  for (size_t i = 0; i < VehicleRoster().size(); ++i) n += GameData::GetCarPurchaseStatus(static_cast<int>(i) + 1);
  return n;
}

// The first car of the roster not owned yet, or -1.
int NextCarToBuy() {
  const size_t count = VehicleRoster().size();
  for (size_t i = 0; i < count; ++i)
    if (GameData::GetCarPurchaseStatus(static_cast<int>(i) + 1) == 0) return static_cast<int>(i);
  return -1;
}

class Career {
 public:
  Career(const CareerOptions& options, const std::function<void()>& frame, std::ostream& out)
      : options_(options), out_(out), player_(frame, out, 0), roster_(VehicleRoster()) {}

  // Returns 0 on success, 1 when a step or the accounts fail, 2 when the second half finds no
  // usable checkpoint. Halves 0 and 1 both play the first half; only 0 also asks for the restart
  // through RESTART, which may be null.
  int Run(bool* restart) {
    const bool second = options_.half == 2;
    if (second && !ReadCheckpoint()) return 2;
    if (!second) {
      // The opening balance is taken once, before anything is earned. The second half gets it from
      // the checkpoint, so the accounts span both halves.
      book_.startCash = GameData::GetCash();
      book_.startDiamonds = GameData::GetDiamonds();
    }
    gameStart_ = Time::time();
    // A failing step ends the half with StepFailed, from however deep in the calls. The code after
    // a player_.Fail counts on it not returning, since it often goes on to use the very thing just
    // found missing.
    try {
      if (second) {
        // Has to come before any step, as playing changes the store and the comparison would then
        // fail.
        if (!StoreKeptAcrossRestart()) return 1;
        SecondHalf();
        return status_;
      } else {
        FirstHalf();
        // Only a half that was played to its end leaves a checkpoint; a StepFailed skips this.
        if (!WriteCheckpoint()) return 1;
        player_.Line("first half done: " + std::to_string(OwnedCars()) +
                     " cars owned; the game closes and starts again");
        if (restart) *restart = options_.half == 0;
        return 0;
      }
    } catch (const StepFailed& f) {
      player_.Line("career failed at step \"" + f.step + "\": " + f.why);
      return 1;
    }
    return 0;
  }

 private:
  // ---- The two halves ----
  void FirstHalf() {
    Title();
    FirstGarageVisit();
    // The gift car is the first one owned, so the short career buys one more in this half and the
    // full career two, with one drive before each purchase.
    const int halfway = options_.shortRun ? 2 : 3;
    while (OwnedCars() < halfway) {
      Visit(options_.shortRun ? 3 : 2);
      BackToGarage();
      BuyNextCar();
    }
  }

  void SecondHalf() {
    // A player with no mouse and no touch screen: every press by the keyboard.
    player_.SetKeyboardOnly(true);
    player_.Line("this half is played with the keyboard only: Tab to a control and Enter, or its own key");
    Title();
    ReturningGarageVisit();
    // Each round is a drive of at least two missions and then one purchase. The loop ends out in
    // the world, where Finale expects to find the game.
    while (!options_.shortRun) {
      Visit(2);
      if (NextCarToBuy() < 0 && AllMissionsCompleted()) break;
      if (NextCarToBuy() < 0) continue;  // every car, but a mission never completed yet: drive on
      BackToGarage();
      BuyNextCar();
    }
    if (options_.shortRun) Visit(1);
    Finale();
  }

  // ---- The screens, as their builders left them ----
  GarageObjects Garage(double seconds = ScreenPlayer::kScreenWait) {
    // Handles are fetched anew in each step that needs them, after waiting for that screen to be
    // up; they belong to one scene and are not kept across a change of scene.
    return player_.AwaitHandles<GarageObjects>("the garage", seconds);
  }
  ModeSelectObjects Modes() { return player_.AwaitHandles<ModeSelectObjects>("the mode selection"); }
  HudObjects Hud() { return player_.AwaitHandles<HudObjects>("the world's HUD"); }
  example::ExampleWorld World() { return player_.AwaitHandles<example::ExampleWorld>("the world"); }
  MainMenuObjects Menu() { return player_.AwaitHandles<MainMenuObjects>("the main menu"); }

  // Roster car CAR's information panel in the garage G.
  const garage::InfoPanel& CarPanel(const GarageObjects& g, int car) {
    // The result refers into G, so G must outlive it; callers keep their GarageObjects in a local
    // variable.
    if (car < 0 || static_cast<size_t>(car) >= g.cars.size())
      player_.Fail("the garage has no panel for car " + std::to_string(car + 1));
    return g.cars[static_cast<size_t>(car)];
  }

  // ---- Front end ----
  void Title() {
    player_.Step("title screen");
    player_.Await(player_.AwaitHandles<StartObjects>("the title screen").title);
    // The title leads to the garage by itself.
    player_.Await(Garage(15.0).selectionUI, 15.0);
    player_.Line("the garage is open");
  }

  void FirstGarageVisit() {
    const GarageObjects g = Garage();
    player_.Step("garage, first visit: the privacy consent");
    player_.Tap(g.acceptPrivacy);
    player_.AwaitGone(g.privacyPanel);
    player_.Step("garage, first visit: tap to continue");
    player_.Tap(g.tapToContinue);
    player_.AwaitGone(g.tapToContinue);
    player_.Step("garage, first visit: the gift car");
    // Car number 1 is roster index 0. Both the store and the panel are checked: owned, and no
    // longer offered for cash.
    if (GameData::GetCarPurchaseStatus(1) != 1) player_.Fail("the first car was not given");
    if (player_.Showing(CarPanel(g, 0).buyWithCash)) player_.Fail("the gift car still shows a price");
    player_.Line("the " + roster_[0].displayName + " is a gift");
    player_.Step("garage, first visit: test drive");
    player_.Tap(g.testDrive);
    player_.Await(g.testDriveHud);
    player_.Hold(g.testDriveGas, 3.0);
    // Read directly after the 3 s of gas and before the pause that follows, while the car still
    // has its speed.
    const CarSelection* sel = CarSelection::Instance();
    const VehicleController* car = sel ? sel->ShownController() : nullptr;
    player_.Line("test drive: " + std::to_string(static_cast<int>(car ? car->speed() : 0.f)) +
                 " km/h after 3 s of gas");
    if (!car || car->speed() < 20.f) player_.Fail("the car hardly moved on its test drive");
    player_.Wait(1.0);
    player_.Tap(g.backToGarage);
    player_.Await(g.selectionUI);
    if (phone_) {
      GarageFreeCash();
      DailyPrizeClaimedAndDoubled();
    }
  }

  // ---- The phone's rewarded videos and the daily prize ----
  // Waits for a video to be loaded, taps BUTTON, sits through the video and
  // checks it paid PROMISED.
  void WatchVideo(const std::string& what, const Ref<Button>& button, int promised) {
    player_.Step("rewarded video: " + what);
    player_.Await(button);
    if (!AwaitRewardedVideo([this] { player_.Frame(); })) player_.Fail("no network loaded a rewarded video");
    // The cash is read just before the tap, so that everything the video pays falls between the
    // two readings. A payment that differs by any amount, more or less, is a failure.
    const int before = GameData::GetCash();
    player_.Tap(button);
    const std::optional<std::string> network = WatchRewardedVideo([this] { player_.Frame(); });
    if (!network) player_.Fail("no rewarded video came up after the tap");
    const int paid = GameData::GetCash() - before;
    player_.Line("a video of " + *network + " paid " + std::to_string(paid) + " of the " + std::to_string(promised) +
                 " promised" + (paid == promised ? "" : ": MISMATCH"));
    if (paid != promised) player_.Fail("the video paid " + std::to_string(paid) + ", not " + std::to_string(promised));
    // Entered only after the amount was checked, and as a video whatever button led to it, so the
    // daily prize's doubling does not count as a daily prize.
    book_.videos += paid;
  }

  void GarageFreeCash() {
    WatchVideo("the garage's FREE CASH", Garage().freeCash, OnRewardedComplete::kFreeCashAmount);
  }

  void DailyPrizeClaimedAndDoubled() {
    player_.Step("the daily prize");
    const GarageObjects g = Garage();
    player_.Tap(g.dailyPrize);
    DailyPrizeScreen* screen = g.dailyPrizeScreen.Get();
    if (!screen) player_.Fail("the garage has no daily-prize screen");
    player_.Await(g.dailyPrizeWindow);
    // Days count from 1 and the reward list from 0. A value below 1 means that nothing can be
    // claimed now.
    const int day = screen->calendar().availableReward();
    if (day < 1) player_.Fail("a new player has no prize to claim: " + screen->calendar().nextClaimText());
    const int prize = screen->calendar().rewards()[static_cast<size_t>(day - 1)].reward;
    const int before = GameData::GetCash();
    player_.Tap(g.claimPrize);
    player_.Frame();
    const int paid = GameData::GetCash() - before;
    player_.Line("claimed the prize of day " + std::to_string(day) + ": " + std::to_string(paid) + " of " +
                 std::to_string(prize) + (paid == prize ? "" : ": MISMATCH"));
    if (paid != prize) player_.Fail("the claim paid " + std::to_string(paid) + ", not " + std::to_string(prize));
    book_.dailyPrizes += paid;
    if (!g.doublePrize.Get()) player_.Fail("the daily-prize screen has no DOUBLE IT");
    // The video is expected to pay the prize once more: a prize of 500 gives 500 by the claim and
    // 500 by the video, booked in separate columns.
    WatchVideo("the daily prize's DOUBLE IT", g.doublePrize, prize);
    player_.Step("the daily prize: close");
    player_.Tap(g.closePrize);
    player_.AwaitGone(g.dailyPrizeWindow);
  }

  // The pause menu's shop: FREE CASH, then the video's 1000.
  void PauseMenuThousand() {
    const HudObjects::PauseMenu pause = Hud().pauseMenu;
    // The pause menu must already be up. It is left up, as the caller still has to press Resume.
    player_.Tap(pause.shop);
    player_.Tap(pause.shopFreeCash);
    WatchVideo("the pause menu's 1000", pause.watchVideo, OnRewardedComplete::kEarn1000Amount);
    player_.Tap(pause.shopClose);
  }

  // On the phone pausing may show an interstitial: a player sits it out.
  void SitOutAds() {
    if (const std::optional<std::string> network = SitOutAd([this] { player_.Frame(); }))
      player_.Line("sat out an interstitial of " + *network);
  }

  void ReturningGarageVisit() {
    player_.Step("garage, returning: tap to continue, no privacy question");
    const GarageObjects g = Garage();
    // Gives a consent panel the time to appear; looking at once could miss one that comes up late.
    player_.Wait(0.5);
    if (player_.Showing(g.privacyPanel)) player_.Fail("the privacy consent asks again after it was accepted");
    // Each start of the game opens the garage behind the cover.
    player_.Tap(g.tapToContinue);
    player_.AwaitGone(g.tapToContinue);
  }

  // From the garage to the wheel: Play, the held loader, the mode, its loader.
  void GarageToWorld() {
    // The modes take turns, and since the count of visits crosses the restart the second half goes
    // on with the turn: visit 0 drives in traffic, visit 1 in free mode.
    const bool traffic = book_.visits % 2 == 0;
    player_.Step(std::string("garage: Play, then ") + (traffic ? "traffic" : "free") + " mode");
    const GarageObjects g = Garage();
    CheckGarageWallet(g);
    // The newest car the player owns.
    int car = 0;
    // The highest owned index is the newest car, because NextCarToBuy buys in roster order.
    for (int i = 0; i < static_cast<int>(roster_.size()); ++i)
      if (GameData::GetCarPurchaseStatus(i + 1)) car = i;
    ShowInGarage(g, car);
    player_.Tap(g.play);
    player_.Tap(g.loadingContinue);
    const ModeSelectObjects modes = Modes();
    player_.Tap(traffic ? modes.trafficMode : modes.freeMode);
    player_.Tap(modes.loadingContinue);
    player_.Await(Hud().controlsCanvas);
    // A new pilot for each drive, made only once the HUD is up. Its presses come back through
    // PressForPilot, so they go through the screen as well.
    pilot_ = std::make_unique<Autopilot>([this] { player_.Frame(); }, out_);
    pilot_->SetPress([this](Button& b) { return PressForPilot(b); });
    if (!pilot_->WaitUntilReady(5.0)) player_.Fail("the world came up without a car to drive");
    // Play must have stored the roster index, counted from 0, of the car shown in the garage. The
    // default of -1 makes a missing key fail too.
    if (PlayerPrefs::GetInt(GameplayCarSelection::kVehicleKey, -1) != car)
      player_.Fail("Play stored car " + std::to_string(PlayerPrefs::GetInt(GameplayCarSelection::kVehicleKey, -1)) +
                   " for the " + roster_[static_cast<size_t>(std::max(car, 0))].displayName + " shown");
    player_.Line("driving the " + roster_[static_cast<size_t>(car)].displayName + " in " +
                 (traffic ? "traffic" : "free") + " mode");
    // Counted at the end, so Visit sees 1 during the first drive.
    ++book_.visits;
  }

  void CheckGarageWallet(const GarageObjects& g) {
    // The label must be the plain decimal number; a separator or a unit in it would fail the
    // comparison.
    const std::string shown = player_.TextAt(g.walletCash);
    if (shown != std::to_string(GameData::GetCash()))
      player_.Fail("the garage's wallet shows " + shown + " with " + std::to_string(GameData::GetCash()) + " cash");
  }

  // ---- A drive in the world ----
  // Plays at least LEAST missions (the short career: exactly), and on until
  // the next car is within reach (or, with every car owned, until every
  // mission was completed once).
  void Visit(int least) {
    GarageToWorld();
    // A mission failed in one car gets a new chance in the next drive.
    failedThisVisit_.fill(false);
    const int car = GameplayCarSelection::Instance() ? GameplayCarSelection::Instance()->selectedIndex : 0;
    // A car is painted on its first drive only, once its colour key exists it is left alone. Index
    // 0, the gift car, keeps its colour.
    if (car > 0 && !Customised(car)) Customise(car);
    if (book_.visits == 1) PauseAndSettings();
    // In the short career the first half has a single drive, so this second one comes after the
    // restart and its presses are made by keyboard.
    if (book_.visits == 2) PauseWithTheButton();
    // Can be taken once for the whole drive, as cars are bought only in the garage.
    const int next = NextCarToBuy();
    if (!options_.shortRun) {
      player_.Step("speed cameras");
      // Tries only cameras that the car can trigger with 10 km/h to spare: a top speed of 120
      // takes those asking for up to 110.
      for (const SpeedCameraInfo& cam : kSpeedCameras)
        if (cam.requiredKmh <= pilot_->TopSpeedKmh() - 10.f) pilot_->PassCamera(cam);
      player_.Step("diamond hunt");
      pilot_->CollectCityDiamonds(150.0);
    }
    // Played missions count whether completed or not. The guard ends a drive that never earns
    // enough after three times the number of missions; BuyNextCar then fails on the wallet.
    for (int played = 0, guard = 0; guard < 3 * kMissionCount; ++guard) {
      if (played >= least && (next >= 0 ? Affordable(next) : AllMissionsCompleted())) break;
      if (options_.shortRun && played >= least) break;
      PlayOneMission();
      ++played;
    }
    Bank(*pilot_);
  }

  void Bank(Autopilot& pilot) {
    // The earnings are taken over before the pilot is dropped. PILOT refers to the object that
    // pilot_ owns, so nothing may use it after the reset. Summary sees only drives that were
    // banked.
    book_.driving += pilot.earned();
    pilot_.reset();
  }

  int ChooseMission() const {
    // The next of the round that was never completed (and not failed on this
    // drive: another car may do better), else simply the next.
    for (int k = 0; k < kMissionCount; ++k) {
      // The round wraps at the end: starting from the last mission, k = 1 looks at mission 0.
      const int m = (book_.nextMission + k) % kMissionCount;
      if (book_.completed[static_cast<size_t>(m)] == 0 && !failedThisVisit_[static_cast<size_t>(m)]) return m;
    }
    return book_.nextMission;
  }

  void PlayOneMission() {
    const int m = ChooseMission();
    const MissionInfo& mission = kMissions[static_cast<size_t>(m)];
    player_.Step("mission " + std::string(mission.name));
    // The pilot's earnings run through the whole drive, so the reward of this mission is the
    // difference across it.
    const int before = pilot_->earned().rewards;
    // On the phone the first mission completed in each half has its reward doubled by a video.
    const bool doubling = phone_ && !doubledReward_;
    // The panel is left up only when it is needed for the doubling; otherwise the pilot closes it
    // itself. If the mission fails, the doubling stays open for the next one.
    const Autopilot::Outcome result =
        pilot_->PlayMission(m, doubling ? Autopilot::ResultPanel::Leave : Autopilot::ResultPanel::Close);
    if (result == Autopilot::Outcome::NoStart) player_.Fail("the mission could not be started from its prompt");
    if (result != Autopilot::Outcome::Completed) failedThisVisit_[static_cast<size_t>(m)] = true;
    if (result == Autopilot::Outcome::Completed) {
      ++book_.completed[static_cast<size_t>(m)];
      if (pilot_->earned().rewards - before != mission.reward) player_.Fail("the reward was not the mission's");
    }
    // A mission given up through the pause menu leaves no result panel.
    if (doubling && result != Autopilot::Outcome::GaveUp)
      CloseResultPanel(result == Autopilot::Outcome::Completed ? &mission : nullptr);
    // Moves on from the mission actually played, whatever its result, so one that keeps failing
    // does not hold up the round.
    book_.nextMission = (m + 1) % kMissionCount;
  }

  // The result panel the autopilot left up: for a completed MISSION its 2X
  // REWARD (the panel makes way for the video), else the OK of whichever
  // panel shows.
  void CloseResultPanel(const MissionInfo* mission) {
    const HudControls* controls = FindObjectOfType<HudControls>();
    if (!controls) player_.Fail("the world has no HUD controls");
    const HudObjects& hud = controls->objects;
    if (mission) {
      const Button* twice = hud.completeDoubleButton.Get();
      if (!twice) player_.Fail("the mission-complete panel has no 2X REWARD");
      // The panel makes way for the video; the drive goes on after it.
      const Hudscript* hudscript = Hudscript::Instance();
      const Ref<GameObject> panel = hudscript ? Ref<GameObject>(hudscript->MissionCompletePanel) : Ref<GameObject>();
      if (!panel.Get()) player_.Fail("the world has no mission-complete panel");
      // The video is checked to pay twice the reward by itself, on top of the reward
      // PlayOneMission has already checked: a mission of 1000 adds 1000 to the driving rewards and
      // 2000 to the videos.
      WatchVideo("2X REWARD for " + std::string(mission->name), hud.completeDoubleButton, 2 * mission->reward);
      doubledReward_ = true;
      player_.AwaitGone(panel);
      pilot_->ReleaseInputs();
      return;
    }
    // Completed, failed and time up each have their own panel; the first OK that shows is pressed
    // and none showing is an error.
    for (const Ref<Button>& ok : {hud.completeOkButton, hud.failedOkButton, hud.timeupOkButton})
      if (player_.Showing(ok)) {
        player_.Tap(ok);
        pilot_->ReleaseInputs();
        return;
      }
    player_.Fail("no result panel shows its OK");
  }

  bool AllMissionsCompleted() const {
    // The counts cross the restart, so missions completed in the first half count here too.
    for (int n : book_.completed)
      if (n == 0) return false;
    return true;
  }

  // The autopilot's presses go through the screen too; a hidden button is
  // one it may try (it tries whichever reset shows).
  bool PressForPilot(Button& b) {
    // A hidden button only tells the pilot to try something else. A visible one that cannot be
    // pressed fails the career, since a player would be stuck there as well.
    if (!b.gameObject().activeInHierarchy()) return false;
    std::string why;
    if (!player_.TapNow(b, &why)) player_.Fail(why);
    return true;
  }

  void PauseAndSettings() {
    const HudObjects::PauseMenu pause = Pause("pause with Escape: graphics and steering").pauseMenu;
    if (Time::timeScale() != 0.f) player_.Fail("the game runs on behind the pause menu");
    const int quality = PlayerPrefs::GetInt(GraphicsQuality::kGraphicsKey, 0);
    const std::string before = player_.TextAt(pause.gfxLevel);
    // Goes up from levels below 2 and down otherwise, so there is always a level to change to,
    // whatever was stored. The label is compared before and after, not just the stored number.
    player_.Tap(quality < 2 ? pause.gfxHigher : pause.gfxLower);
    player_.Frame();
    const std::string after = player_.TextAt(pause.gfxLevel);
    if (after == before) player_.Fail("the graphics level still reads " + before);
    player_.Line("graphics " + before + " -> " + after);
    player_.Tap(pause.controls[1]);
    player_.Frame();
    // The second entry of the list is stored as 1. With -1 as the default, a press that stored
    // nothing cannot pass for it.
    if (PlayerPrefs::GetInt(GameSettingsManager::kControlsKey, -1) != 1)
      player_.Fail("the steering wheel was not kept as the steering input");
    player_.Line("steering input: the wheel");
    if (phone_) {
      PauseMenuThousand();
      player_.Step("pause: resume");
    }
    player_.Tap(pause.resume);
    player_.AwaitGone(pause.root);
    if (Time::timeScale() != 1.f) player_.Fail("the game did not run on after Resume");
  }

  void PauseWithTheButton() {
    // Does by hand what Pause does, because that one opens the menu with Escape and here the
    // button is under test.
    player_.Step("pause with the on-screen button, resume with Escape");
    const HudObjects hud = Hud();
    player_.Tap(ButtonOn(hud.pauseButton));
    player_.Await(hud.pauseMenu.root);
    SitOutAds();
    player_.Wait(1.0);
    player_.Key(KeyCode::Escape);
    player_.AwaitGone(hud.pauseMenu.root);
    if (Time::timeScale() != 1.f) player_.Fail("the game did not run on after Escape");
  }

  // ---- Cars ----
  bool Customised(int car) const { return PlayerPrefs::HasKey(CarBodyHolder::ColorKeyFor(car + 1)); }

  void Customise(int car) {
    player_.Step("a new colour for the " + roster_[static_cast<size_t>(car)].displayName);
    const example::ExampleWorld world = World();
    player_.Tap(world.changeCarButton);
    player_.Await(world.selectionUI);
    const GameplayCarSelection* sel = GameplayCarSelection::Instance();
    if (!sel || sel->selectedIndex != car) player_.Fail("the parked selection shows another car");
    player_.Tap(world.customizeButton);
    player_.Await(world.customizePanel);
    // Steps through the swatches by three: cars 1, 2, 3 and 4 get 3, 6, 9 and 12 % 10 = 2. As 3
    // and 10 share no factor, ten cars in a row get ten different colours.
    const size_t swatch = static_cast<size_t>(car * 3) % kSwatches;
    if (swatch >= world.swatches.size()) player_.Fail("the customise panel has no swatch " + std::to_string(swatch));
    player_.Tap(world.swatches[swatch]);
    const std::string colour = PlayerPrefs::GetString(CarBodyHolder::ColorKeyFor(car + 1), "");
    if (colour.empty()) player_.Fail("the colour was not kept");
    player_.Line("painted " + colour);
    player_.Tap(world.closeCustomize);
    player_.Tap(world.driveButton);
    player_.Await(Hud().controlsCanvas);
    player_.Wait(1.0);
    // The pilot is the same one as before the repaint, so it has to find a car it can drive again
    // before the drive goes on.
    if (!pilot_->WaitUntilReady(5.0)) player_.Fail("no car to drive after DRIVE");
  }

  // Steps the garage G's arrows to CAR.
  void ShowInGarage(const GarageObjects& g, int car) {
    const CarSelection* sel = g.selection.Get();
    // selectedIndex is read again after each tap and sets the direction: from 1 to 4 takes three
    // taps forward. At most as many taps as there are cars, so arrows that do nothing end in a
    // failure instead of an endless loop.
    for (int guard = 0; sel && sel->selectedIndex != car && guard < static_cast<int>(roster_.size()); ++guard)
      player_.Tap(sel->selectedIndex < car ? g.nextVehicle : g.previousVehicle);
    if (!sel || sel->selectedIndex != car)
      player_.Fail("the arrows did not reach the " + roster_[static_cast<size_t>(car)].displayName);
  }

  bool Affordable(int car) const {
    const RosterVehicle& v = roster_[static_cast<size_t>(car)];
    // Either currency alone is enough; the two are not combined. BuyNextCar makes the same choice,
    // so a drive that ended on this leaves a car it can pay for.
    return GameData::GetCash() >= v.price || GameData::GetDiamonds() >= v.diamondPrice;
  }

  // Step STEP: Escape over the drive, the pause menu up and any interstitial
  // sat out; the HUD's handles for what comes next.
  HudObjects Pause(const char* step) {
    player_.Step(step);
    const HudObjects hud = Hud();
    player_.Key(KeyCode::Escape);
    player_.Await(hud.pauseMenu.root);
    // After the menu is up and before the caller's next tap, which an interstitial would otherwise
    // cover.
    SitOutAds();
    return hud;
  }

  void BackToGarage() {
    const HudObjects hud = Pause("pause, then back to the garage");
    player_.Tap(hud.pauseMenu.garage);
    player_.Tap(hud.loadingContinue);
    player_.Await(Garage().selectionUI);
  }

  void BuyNextCar() {
    const int car = NextCarToBuy();
    if (car < 0) return;
    const RosterVehicle& v = roster_[static_cast<size_t>(car)];
    player_.Step("garage: buy the " + v.displayName);
    const GarageObjects g = Garage();
    ShowInGarage(g, car);
    // Diamonds when they reach, else cash.
    const bool diamonds = GameData::GetDiamonds() >= v.diamondPrice;
    if (!diamonds && GameData::GetCash() < v.price) player_.Fail("the wallet reaches neither price");
    // Both balances are read before the purchase, so that the check below also notices money taken
    // from the wrong currency. With 60 diamonds and a diamond price of 50, exactly 50 diamonds and
    // 0 cash must go.
    const int cash = GameData::GetCash(), gems = GameData::GetDiamonds();
    const garage::InfoPanel& panel = CarPanel(g, car);
    player_.Tap(diamonds ? panel.buyWithDiamonds : panel.buyWithCash);
    player_.Await(g.confirmPanel);
    player_.Line(player_.TextAt(g.confirmMessage));
    player_.Tap(g.confirmYes);
    player_.Wait(1.0);
    if (GameData::GetCarPurchaseStatus(car + 1) != 1) player_.Fail("the car is not owned after Yes");
    const int paidCash = cash - GameData::GetCash(), paidGems = gems - GameData::GetDiamonds();
    if (paidCash != (diamonds ? 0 : v.price) || paidGems != (diamonds ? v.diamondPrice : 0))
      player_.Fail("the purchase took " + std::to_string(paidCash) + " cash and " + std::to_string(paidGems) +
                   " diamonds");
    book_.spentCash += paidCash;
    book_.spentDiamonds += paidGems;
    player_.Line("bought the " + v.displayName + " for " +
                 (diamonds ? std::to_string(v.diamondPrice) + " diamonds" : std::to_string(v.price) + " cash") + "; " +
                 std::to_string(OwnedCars()) + " of " + std::to_string(roster_.size()) + " cars owned");
  }

  // ---- The end: the main menu ----
  void Finale() {
    const HudObjects hud = Pause("pause, then the main menu");
    player_.Tap(hud.pauseMenu.mainMenu);
    const MainMenuObjects menu = Menu();
    player_.Await(menu.menuBlock);

    player_.Step("main menu: the language panel");
    const frontend::LanguagePanel& panel = menu.languages;
    if (!player_.Showing(panel.root)) player_.Tap(menu.language);
    const std::vector<std::string> languages = Localization::Languages();
    if (languages.size() < 2) player_.Fail("there is only one language to pick");
    // Rows and languages are matched by position, so their counts must agree before rows[1] can
    // stand for languages[1].
    if (panel.rows.size() != languages.size())
      player_.Fail("the language panel has " + std::to_string(panel.rows.size()) + " rows for " +
                   std::to_string(languages.size()) + " languages");
    // Labels keep their English text; the painter draws them through the current language.
    const std::string english = player_.TextAt(menu.playLabel);
    player_.Tap(panel.rows[1]);
    player_.Tap(panel.ok);
    player_.AwaitGone(panel.root);
    player_.Frame();
    // Compares the translation of the label's text, as the label itself does not change. Picking
    // row 1 must change it, and picking row 0 afterwards must give the same text back.
    const std::string translated = Localization::Translate(english);
    if (Localization::CurrentLanguage() != languages[1] || translated == english)
      player_.Fail("the menu still reads \"" + english + "\" after picking " + languages[1]);
    player_.Line(languages[1] + ": \"" + english + "\" reads \"" + translated + "\"");
    player_.Tap(menu.language);
    player_.Tap(panel.rows[0]);
    player_.Tap(panel.ok);
    player_.AwaitGone(panel.root);
    player_.Frame();
    if (Localization::Translate(english) != english) player_.Fail("the menu did not come back to " + languages[0]);
    player_.Line("back to " + Localization::CurrentLanguage());

    player_.Step("main menu: settings");
    player_.Tap(menu.settingsButton);
    player_.Await(menu.settingsScreen.root);
    player_.Wait(0.5);
    player_.Tap(menu.settingsScreen.cancelButton);
    player_.AwaitGone(menu.settingsScreen.root);

    player_.Step("main menu: the rating dialog");
    player_.Tap(menu.rate);
    player_.Await(menu.rateUsPanel);
    // Headless the store page is only noted; in a window a low rating keeps the browser shut.
    const bool headless = Application::isHeadless();
    player_.Tap(menu.stars[headless ? RateUs::kStarCount - 1 : 2]);
    player_.Tap(headless ? menu.rateSubmit : menu.rateThanks);
    player_.AwaitGone(menu.rateUsPanel);

    // The accounts come before quitting, because nothing after the quit can be relied on to run.
    // If they fail, the game is not asked to quit and Run returns the status.
    const int status = Summary();
    if (status != 0) return;
    player_.Step("quit");
    if (headless) {
      if (PlayerPrefs::GetInt(RateUs::kRateUsKey, 0) != 1) player_.Fail("the rating was not kept");
      player_.Key(KeyCode::Escape);  // the back key quits once the game was rated
      player_.Wait(0.5);
      // Reached only if frames still run half a second after the key, so getting here is itself
      // the failure.
      player_.Fail("the back key did not quit");
    }
    // A window: the back key would ask for a rating again; LATER, then the window's close.
    player_.Key(KeyCode::Escape);
    player_.Tap(menu.rateLater);
    Application::Quit();
    player_.Frame();
  }

  // ---- Accounts ----
  int Summary() {
    player_.Step("summary");
    // The time of the first half from the checkpoint plus this half's own: 3600 s of game in 60 s
    // of wall time prints as 60x.
    const double game = book_.gameSeconds + (Time::time() - gameStart_);
    const double wall = book_.wallSeconds + WallSeconds();
    char buf[200];
    std::snprintf(buf, sizeof buf, "game time %.1f s, wall time %.1f s: %.0fx real time", game, wall,
                  wall > 0 ? game / wall : 0.0);
    player_.Line(buf);
    const DrivingEarnings& d = book_.driving;
    const int cashChange = GameData::GetCash() - book_.startCash;
    // What the wallet should have gained. Earnings of 5000 from driving, 500 in prizes and 1000 in
    // videos less 4000 for cars make 2500, and the wallet must have grown by just that since the
    // career began.
    const int accounted = d.total() + book_.dailyPrizes + book_.videos - book_.spentCash;
    player_.Line("cash: rewards " + std::to_string(d.rewards) + " + drift bonuses " + std::to_string(d.driftBonuses) +
                 " + cameras " + std::to_string(d.cameras) + " + daily prizes " + std::to_string(book_.dailyPrizes) +
                 " + videos " + std::to_string(book_.videos) + " - cars " + std::to_string(book_.spentCash) + " = " +
                 std::to_string(accounted) + "; the wallet went from " + std::to_string(book_.startCash) + " to " +
                 std::to_string(GameData::GetCash()) + (cashChange == accounted ? "" : ": MISMATCH"));
    const int gemChange = GameData::GetDiamonds() - book_.startDiamonds;
    const int gemsAccounted = d.diamonds - book_.spentDiamonds;
    player_.Line("diamonds: picked up " + std::to_string(d.diamonds) + " - cars " +
                 std::to_string(book_.spentDiamonds) + " = " + std::to_string(gemsAccounted) +
                 "; the wallet went from " + std::to_string(book_.startDiamonds) + " to " +
                 std::to_string(GameData::GetDiamonds()) + (gemChange == gemsAccounted ? "" : ": MISMATCH"));
    std::string cars;
    for (size_t i = 0; i < roster_.size(); ++i)
      if (GameData::GetCarPurchaseStatus(static_cast<int>(i) + 1))
        cars += (cars.empty() ? "" : ", ") + roster_[i].displayName;
    player_.Line("cars owned: " + std::to_string(OwnedCars()) + " of " + std::to_string(roster_.size()) + " (" + cars +
                 ")");
    std::string missions;
    int done = 0;
    for (const MissionInfo& m : kMissions) {
      const int n = book_.completed[static_cast<size_t>(m.index)];
      // Counts missions completed at least once; repeats show only in the printed list.
      done += n > 0;
      missions += (missions.empty() ? "" : ", ") + std::string(m.name) + " x" + std::to_string(n);
    }
    player_.Line("missions completed: " + missions);
    std::vector<std::string> problems;
    if (cashChange != accounted) problems.push_back("the cash does not add up");
    if (gemChange != gemsAccounted) problems.push_back("the diamonds do not add up");
    // The short career cannot reach every car and mission, so only its accounts are judged. All
    // problems are printed before the status is set, not just the first.
    if (!options_.shortRun && OwnedCars() != static_cast<int>(roster_.size()))
      problems.push_back("not every car is owned");
    if (!options_.shortRun && done != kMissionCount) problems.push_back("not every mission was completed");
    for (const std::string& p : problems) player_.Line("career failed: " + p);
    status_ = problems.empty() ? 0 : 1;
    return status_;
  }

  double WallSeconds() const {
    // Counts from the construction of the Career, in this process only; the time between the
    // halves is not included.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
  }

  // ---- The restart ----
  bool WriteCheckpoint() {
    // The times are added before the book is turned into JSON, so the second half can build on
    // them.
    book_.gameSeconds += Time::time() - gameStart_;
    book_.wallSeconds += WallSeconds();
    book_.prefs = PrefsToJson();
    const std::filesystem::path file = CheckpointPath();
    std::ofstream f(file);
    f << DumpJson(book_.ToJson(), 1) << "\n";
    // Closed before the check, because a full disk may show up only when the buffered text is
    // written out.
    f.close();
    if (!f) {
      player_.Line("career failed: could not write " + file.string());
      return false;
    }
    return true;
  }

  bool ReadCheckpoint() {
    const std::filesystem::path file = CheckpointPath();
    const BoundedRead text = ReadBoundedFile(file, kMaxCheckpointBytes);
    // Parsing without exceptions: bad text gives a discarded value, which is reported with the
    // same message as an unreadable file or a missing field.
    const nlohmann::json j = text.bytes ? nlohmann::json::parse(*text.bytes, nullptr, false) : nlohmann::json();
    if (!text.bytes || j.is_discarded() || !book_.FromJson(j)) {
      out_ << "career: no usable first half in " << file.string() << "; play --half 1 on this data folder first"
           << std::endl;
      return false;
    }
    return true;
  }

  // The store the restarted game reads is the one the first half left.
  bool StoreKeptAcrossRestart() {
    player_.Step("restart: the store as the first half left it");
    // The comparison goes both ways, so a value that the restart added is reported like one it
    // changed or lost.
    const std::vector<std::string> changed = DifferingKeys(book_.prefs, PrefsToJson());
    if (!changed.empty()) {
      std::string keys;
      for (const std::string& k : changed) keys += (keys.empty() ? "" : ", ") + k;
      player_.Line("career failed: the restart changed " + keys);
      return false;
    }
    player_.Line("cash " + std::to_string(GameData::GetCash()) + ", diamonds " +
                 std::to_string(GameData::GetDiamonds()) + ", " + std::to_string(OwnedCars()) +
                 " cars, their colours and every setting as before (" + std::to_string(book_.prefs.size()) +
                 " stored values)");
    return true;
  }

  const CareerOptions options_;
  std::ostream& out_;
  ScreenPlayer player_;
  const std::vector<RosterVehicle> roster_;
  // Set from GarageToWorld until Bank, empty in the garage and the menus. Its callbacks hold the
  // address of this Career, which therefore must not move while a drive lasts.
  std::unique_ptr<Autopilot> pilot_;
  Book book_;
  std::array<bool, kMissionCount> failedThisVisit_{};
  const bool phone_ = AdNetwork::IsSupported();  // the rewarded videos and the daily prize
  // One doubled reward per process, so each half tests it once.
  bool doubledReward_ = false;
  double gameStart_ = 0.0;
  const std::chrono::steady_clock::time_point wallStart_ = std::chrono::steady_clock::now();
  // Set by Summary and returned by Run at the end of the second half.
  int status_ = 0;
};

}  // namespace

int RunCareer(const CareerOptions& options, const std::function<void()>& frame, std::ostream& out, bool* restart) {
  // Cleared first, so that a career failing at any point does not ask for a restart.
  if (restart) *restart = false;
  Career career(options, frame, out);
  return career.Run(restart);
}

}  // namespace fr
