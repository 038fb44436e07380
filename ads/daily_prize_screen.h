// The garage's daily-prize screen: the days as cards in chapters of four,
// the chapter holding the current day sliding in with the spring tween, each
// day's amount ("500 CASH"), which days are claimed and which is today's,
// the claim button (disabled while nothing is claimable), the video that
// doubles the claim just made (where videos play), and when the next prize
// opens.
//
// It lives on an object of the garage that stays on, so the garage's DAILY
// PRIZE button can show a mark while a prize waits; Open and Close show and
// hide the Screen. The calendar (DailyRewards) reads the engine's wall clock.
// Main thread only.
#pragma once

#include <optional>

#include "ads/daily_prize.h"
#include "platform/daily_rewards.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace fr {

class DailyPrizeScreen : public Component, public SceneFieldOwner {
 public:
  static constexpr float kSlideSeconds = 1.f;
  static constexpr float kRefreshSeconds = 1.f;  // the calendar is read again this often (midnight passes)

  // ---- Scene-supplied ----
  SceneRef<GameObject> Screen{this, "Screen"};
  // Up to eight panels of four days each (chapter 0: days 1-4, 1: days 5-8 ...).
  SceneRefs<RectTransform, DailyPrize::kChapterCount> Chapters{this, "Chapters"};
  // One of each per prize, in day order: the amount, the day's state
  // ("CLAIMED", "TODAY" or nothing) and the ring round today's card.
  SceneRefList<Text> DayLabels{this, "DayLabels"};
  SceneRefList<Text> DayStates{this, "DayStates"};
  SceneRefList<GameObject> DayHighlights{this, "DayHighlights"};
  SceneRef<Button> ClaimButton{this, "ClaimButton"};
  SceneRef<GameObject> DoubleButton{this, "DoubleButton"};      // in CLAIM's place while the claim may be doubled
  SceneRef<Text> StatusText{this, "StatusText"};                // today's prize, or when the next opens
  SceneRef<GameObject> PrizeReadyMark{this, "PrizeReadyMark"};  // on the garage's button while a prize waits

  void Awake() override;
  void Update() override;

  // ---- Bound to the garage's controls ----
  // Shows the screen: the day list built, the current chapter sliding in, "Start Prize = " logged.
  void Open();
  void Close();
  // The claim button (DailyPrize::Claim).
  void Claim();

  // Where the X offset a chapter slides in from (its anchored position before the tween).
  static constexpr float kSlideFrom = 480.f;

  DailyRewards& calendar() { return *calendar_; }
  int shownChapter() const { return shownChapter_; }

 private:
  void BuildDayList();
  void SlideInChapter();
  void ShowState();

  std::optional<DailyRewards> calendar_;
  float sinceRefresh_ = 0.f;
  int shownChapter_ = -1;
};

}  // namespace fr
