/*
 * Drives the game's own buttons frame by frame and checks the wallet around each payment. Run
 * enters a scene, then calls one step per video; most steps hand a press callback to WatchFor,
 * which plays the video and passes the wallet reading to Account. Failures don't stop the run:
 * they add to a shared mismatch count that decides the exit code. Within a step the order matters,
 * since each button is reached through the screens opened before it.
 */
#include "harness/ads_demo.h"

#include <cstdio>
#include <ostream>
#include <string>

#include "ads/daily_prize_screen.h"
#include "ads/on_rewarded_complete.h"
#include "frontend/scene_switch.h"
#include "garage/car_selection.h"
#include "harness/demo.h"
#include "harness/rewarded_video.h"
#include "kernel/mission_table.h"
#include "missions/hud_controls.h"
#include "missions/hudscript.h"
#include "missions/trigger_detection.h"
#include "platform/ads_sdk.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "progress/game_data.h"
#include "scenes/garage/garage_scene.h"

namespace fr {

namespace {

double Now() { return Time::realtimeSinceStartup(); }

// False for a null button as well as for a refused click, so callers handle a missing button and a
// dead one alike.
bool Press(Button* b) { return b && b->Click(); }
bool Press(const Ref<Button>& b) { return Press(b.Get()); }

class AdsDemo {
 public:
  AdsDemo(const std::function<void()>& frame, std::ostream& out) : frame_(frame), out_(out) {}

  // The garage is optional and its absence costs nothing in the result; without the gameplay scene
  // the run ends with 2, even if garage videos were already checked.
  int Run() {
    if (!AdNetwork::IsSupported()) {
      out_ << "demo ads: ads show only on the phone platforms; run with --platform android or ios" << std::endl;
      return 2;
    }
    if (Enter(SceneSwitch::kGarageScene)) {
      GarageFreeCash();
      DoubledDailyPrize();
    } else {
      Line("no garage to play in; its videos are left out");
    }
    if (!Enter(Hudscript::kGameplayScene)) {
      out_ << "demo ads: no gameplay scene (\"" << Hudscript::kGameplayScene << "\") to play in" << std::endl;
      return 2;
    }
    DoubledMissionReward();
    PauseMenuThousand();
    Line(std::to_string(payments_) + " payments, " + std::to_string(mismatches_) + " not as promised");
    return mismatches_ == 0 ? 0 : 1;
  }

 private:
  // Game time stands still while paused, so these lines carry the run's real time.
  void Line(const std::string& s) {
    char t[48];
    std::snprintf(t, sizeof t, "ads [%7.1f s real] ", Now());
    out_ << t << s << std::endl;
  }
  void FramesFor(double seconds) {
    // Ends only because frame_ moves the real-time clock on; it may overrun by part of a frame.
    for (const double until = Now() + seconds; Now() < until;) frame_();
  }
  // Loads SCENE and waits for its first frames.
  bool Enter(const char* scene) {
    // A scene that is already active is not loaded again, so its current state carries over.
    Scene* active = SceneManager::GetActiveScene();
    if (!active || active->name() != scene) {
      if (!SceneManager::HasScene(scene)) return false;
      SceneManager::LoadScene(scene);
      // Gives up after 10 s without an error here; the check at the end then returns false. The
      // active scene is fetched anew after each frame because loading replaces it.
      for (const double until = Now() + 10.0; Now() < until;) {
        frame_();
        if ((active = SceneManager::GetActiveScene()) && active->name() == scene) break;
      }
    }
    FramesFor(0.5);
    active = SceneManager::GetActiveScene();
    return active && active->name() == scene;
  }

  // Prints what WHAT paid against PROMISED and the wallet's change since BEFORE.
  void Account(const std::string& what, int32_t promised, int32_t before) {
    // BEFORE must be read ahead of the press. The change has to match exactly: promised 1000 with
    // cash going 500 -> 2000 is +1500, a mismatch.
    const int32_t after = GameData::GetCash();
    const bool kept = after - before == promised;
    ++payments_;
    if (!kept) ++mismatches_;
    Line(what + ": promised +" + std::to_string(promised) + ", cash " + std::to_string(before) + " -> " +
         std::to_string(after) + " (+" + std::to_string(after - before) + ")" + (kept ? "" : " MISMATCH"));
  }

  // Presses a video button with PRESS, watches the video to its end and
  // accounts for what it paid against PROMISED.
  void WatchFor(const std::string& what, int32_t promised, const std::function<bool()>& press) {
    AwaitRewardedVideo(frame_);
    // Read after the wait and right before the press, so cash that arrived earlier is not counted
    // as the video's.
    const int32_t before = GameData::GetCash();
    if (!press()) {
      // Counted as a mismatch but not as a payment, so the closing line can show more mismatches
      // than payments.
      ++mismatches_;
      Line(what + ": its button could not be pressed MISMATCH");
      return;
    }
    const std::optional<std::string> network = WatchRewardedVideo(frame_);
    if (!network) {
      ++mismatches_;
      Line(what + ": no rewarded video came MISMATCH");
      return;
    }
    Line(what + ": a rewarded video of " + *network + " played");
    Account(what, promised, before);
  }

  // The garage's FREE CASH, past its privacy consent and tap-to-continue cover.
  void GarageFreeCash() {
    const GarageObjects* objects = FindSceneHandles<GarageObjects>();
    CarSelection* garage = objects ? objects->selection.Get() : nullptr;
    // A missing garage object skips the step without counting a mismatch.
    if (!garage) return;
    if (GameObject* privacy = garage->privacyPanel.Get(); privacy && privacy->activeSelf()) garage->OnPrivacyoff();
    garage->TabClose();
    const Ref<Button> freeCash = objects->freeCash;
    WatchFor("garage free cash", OnRewardedComplete::kFreeCashAmount, [&] { return Press(freeCash); });
  }

  // The daily prize claimed on its screen, then DOUBLE IT.
  void DoubledDailyPrize() {
    const GarageObjects* objects = FindSceneHandles<GarageObjects>();
    DailyPrizeScreen* daily = objects ? objects->dailyPrizeScreen.Get() : nullptr;
    if (!daily) return;
    if (!Press(objects->dailyPrize)) {
      ++mismatches_;
      Line("the DAILY PRIZE button could not be pressed MISMATCH");
      return;
    }
    const int available = daily->calendar().availableReward();
    if (available < 1) {
      Line("today's daily prize is claimed already; " + daily->calendar().nextClaimText());
    } else {
      // Rewards are numbered from 1, so day 3 reads entry 2. The prize is read before the claim is
      // pressed; a claim that doesn't take shows up as unchanged cash in Account.
      const int32_t prize = daily->calendar().rewards()[static_cast<size_t>(available - 1)].reward;
      const int32_t before = GameData::GetCash();
      Press(daily->ClaimButton.Get());
      Account("daily prize of day " + std::to_string(available), prize, before);
    }
    if (!DailyPrize::DoubleOffered()) {
      Line("no claim to double today");
    } else {
      // The claim has already paid once, so doubling must add the same amount again: after a prize
      // of 500, the video owes another 500.
      const int32_t last = PlayerPrefs::GetInt(DailyPrize::kDailyRewardKey, 0);
      WatchFor("doubled daily prize", last, [&] {
        GameObject* twice = daily->DoubleButton.Get();
        return Press(twice ? twice->GetComponent<Button>() : nullptr);
      });
    }
    daily->Close();
  }

  // One stunt mission, then its panel's 2X REWARD.
  void DoubledMissionReward() {
    const MissionInfo& mission = kMissions[0];
    if (!DriveMission(mission.index, frame_, out_)) {
      ++mismatches_;
      Line(std::string(mission.name) + " was not completed MISMATCH");
      return;
    }
    Hudscript* hud = Hudscript::Instance();
    HudControls* controls = FindObjectOfType<HudControls>();
    if (!hud || !controls) return;
    const int32_t num = PlayerPrefs::GetInt(TriggerDetection::kMissionNumKey, 0);
    // Here the button owes twice the mission's coins in one payment: 500 coins promise 1000. A
    // stored number outside the mission table promises 0 instead of reading past the array.
    const int32_t doubled = num >= 0 && num < kMissionCount ? 2 * hud->rewardCoin[static_cast<size_t>(num)] : 0;
    // The panel is up with the fireworks; the video waits for the networks to have loaded again.
    WatchFor("doubled mission reward", doubled, [&] { return Press(controls->objects.completeDoubleButton.Get()); });
  }

  // Pause, the shop's FREE CASH, WATCH: the next video pays 1000.
  void PauseMenuThousand() {
    HudControls* controls = FindObjectOfType<HudControls>();
    if (!controls) return;
    const HudObjects& hud = controls->objects;
    GameObject* pause = hud.pauseButton.Get();
    if (!Press(pause ? pause->GetComponent<Button>() : nullptr)) {
      ++mismatches_;
      Line("the pause button could not be pressed MISMATCH");
      return;
    }
    // Any interstitial has to be over before the menu's buttons are pressed.
    if (const std::optional<std::string> network = SitOutAd(frame_))
      Line("pausing shows an interstitial of " + *network);
    WatchFor("pause menu's 1000", 1000, [&] {
      // && presses the buttons in menu order and stops at the first that fails, which WatchFor
      // then reports.
      return Press(hud.pauseMenu.shop) && Press(hud.pauseMenu.shopFreeCash) && Press(hud.pauseMenu.watchVideo);
    });
    // Pressed whether or not the video paid, so the game is not left paused.
    Press(hud.pauseMenu.shopClose);
    Press(hud.pauseMenu.resume.Get());
  }

  // References to the caller's objects, which must outlive this one; RunAdsDemo's temporary lives
  // only for the call.
  const std::function<void()>& frame_;
  std::ostream& out_;
  int payments_ = 0;
  int mismatches_ = 0;
};

}  // namespace

int RunAdsDemo(const std::function<void()>& frame, std::ostream& out) { return AdsDemo(frame, out).Run(); }

}  // namespace fr
