/*
 * Draws the daily-prize screen from a reward calendar that Awake creates; the other methods use it
 * without a check, so Awake must have run first. Open refreshes the calendar before the day list
 * and chapter are built, so both come from current data. Update rereads it about once a second in
 * unscaled time and redraws each frame, so the mark and the claim button follow midnight without a
 * reopen.
 */
#include "ads/daily_prize_screen.h"

#include <chrono>
#include <string>

#include "ads/reward_buttons.h"
#include "platform/tween.h"

namespace fr {

namespace {

// Writes just when the state differs and skips a missing object, which lets ShowState run each
// frame cheaply.
void SetActiveIf(const Ref<GameObject>& ref, bool on) {
  if (GameObject* go = ref.Get(); go && go->activeSelf() != on) go->SetActive(on);
}

void SetText(const Ref<Text>& ref, const std::string& text) {
  if (Text* t = ref.Get(); t && t->text != text) t->text = text;
}

std::time_t WallNow() { return std::chrono::system_clock::to_time_t(Time::wallClock()); }

}  // namespace

void DailyPrizeScreen::Awake() { calendar_.emplace(DailyPrize::Prizes(), &WallNow); }

void DailyPrizeScreen::Open() {
  calendar_->Refresh();
  SetActiveIf(Screen, true);
  BuildDayList();
  SlideInChapter();
  DailyPrize::LogStartPrize();
  ShowState();
}

void DailyPrizeScreen::Close() { SetActiveIf(Screen, false); }

void DailyPrizeScreen::Claim() {
  if (DailyPrize::Claim(*calendar_)) Log::Info("Daily prize: day " + std::to_string(calendar_->dayno()) + " claimed.");
  ShowState();
}

void DailyPrizeScreen::Update() {
  sinceRefresh_ += Time::unscaledDeltaTime();
  if (sinceRefresh_ >= kRefreshSeconds) {
    sinceRefresh_ = 0.f;
    calendar_->Refresh();
  }
  ShowState();
}

void DailyPrizeScreen::BuildDayList() {
  const std::vector<DailyReward>& prizes = calendar_->rewards();
  // Stops at the shorter list, so a scene with more or fewer labels than prizes stays in range.
  for (size_t i = 0; i < DayLabels.size() && i < prizes.size(); ++i)
    SetText(DayLabels[i], DailyPrize::Label(prizes[i]));
}

void DailyPrizeScreen::SlideInChapter() {
  const int chapter = DailyPrize::ChapterForDay(calendar_->dayno());
  for (int c = 0; c < DailyPrize::kChapterCount; ++c) {
    RectTransform* rt = Chapters[static_cast<size_t>(c)].Get();
    if (!rt) continue;
    GameObject& panel = rt->gameObject();
    if (c != chapter) {
      panel.SetActive(false);
      continue;
    }
    panel.SetActive(true);
    // From the side, onto its place: the tween runs in real time, so it slides in while paused too.
    rt->anchoredPosition = {kSlideFrom, 0.f};
    Tween::Move(*rt, {0.f, 0.f}, kSlideSeconds, Ease::Spring);
  }
  shownChapter_ = chapter;
}

void DailyPrizeScreen::ShowState() {
  const int available = calendar_->availableReward();
  const int today = calendar_->dayno();
  // Set before the early return below, so the mark keeps up while the screen is closed.
  SetActiveIf(PrizeReadyMark, available > 0);
  const GameObject* screen = Screen.Get();
  if (!screen || !screen->activeSelf()) return;
  // DOUBLE IT takes CLAIM's place while the claim just made may be doubled.
  const bool doubling = available == 0 && DailyPrize::DoubleOffered() && RewardButtons::VideosServed();
  SetActiveIf(DoubleButton, doubling);
  if (Button* claim = ClaimButton.Get()) {
    claim->interactable = available > 0;
    // Equal values mean CLAIM is shown while doubling or hidden while not; just then is it
    // switched.
    if (claim->gameObject().activeSelf() == doubling) claim->gameObject().SetActive(!doubling);
  }
  SetText(StatusText,
          available > 0 ? "Day " + std::to_string(available) + " prize is ready to claim" : calendar_->nextClaimText());
  // Days before today's are claimed in this round of the calendar; today's is
  // claimed once nothing is claimable.
  for (size_t i = 0; i < DayStates.size(); ++i) {
    const int day = static_cast<int>(i) + 1;
    // With today 6 and available 6, days 1 to 5 read CLAIMED and day 6 TODAY; once available is 0,
    // day 6 reads CLAIMED and its ring goes off.
    const bool claimed = day < today || (day == today && available == 0);
    SetText(DayStates[i], claimed ? "CLAIMED" : day == today ? "TODAY" : "");
    if (i < DayHighlights.size()) SetActiveIf(DayHighlights[i], day == today && available > 0);
  }
}

}  // namespace fr
