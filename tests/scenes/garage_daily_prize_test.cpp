// The garage on a phone: its daily-prize screen and its video buttons, on
// the screens the builder makes, paying what each button promised.
#include <gtest/gtest.h>

#include "ads/daily_prize_screen.h"
#include "garage/car_selection.h"
#include "garage/vehicle_roster.h"
#include "kernel/service_ids.h"
#include "platform/game_services.h"
#include "platform/toast.h"
#include "scenes/garage/garage_scene.h"
#include "tests/phone_game_fixture.h"

namespace fr::test {
namespace {

class GarageDailyPrizeTest : public PhoneGameTest {
 protected:
  DailyPrizeScreen& Enter() {
    StartAds();
    EXPECT_TRUE(engine_.LoadSceneNow("Garage"));
    Step(2);
    LoadEverything();
    screen_ = FindObjectOfType<DailyPrizeScreen>();
    EXPECT_NE(screen_, nullptr);
    return *screen_;
  }
  static const GarageObjects& Garage() { return *FindSceneHandles<GarageObjects>(); }
  // An absent button counts as a failed click, so the caller's ASSERT reports it.
  static bool Click(const Ref<Button>& b) { return b.Get() && b.Get()->Click(); }
  static bool On(const Ref<GameObject>& o) { return o.Get() && o.Get()->activeInHierarchy(); }
  DailyPrizeScreen* screen_ = nullptr;
};

TEST_F(GarageDailyPrizeTest, TheScreenShowsTheDaysSlidesInTodaysChapterAndLogsTheStartPrize) {
  // A planted value, set before the garage opens, that the start-prize log line below has to
  // repeat.
  PlayerPrefs::SetInt(DailyPrize::kEarningKey, 7);
  DailyPrizeScreen& s = Enter();
  EXPECT_TRUE(On(s.PrizeReadyMark)) << "a first prize waits";
  ASSERT_EQ(s.DayLabels.size(), DailyPrize::Prizes().size());
  LogCapture log;
  Time::SetTimeScale(0.f);  // the slide runs in real time
  ASSERT_TRUE(Click(Garage().dailyPrize));
  EXPECT_TRUE(log.Contains("Start Prize = 7"));
  for (size_t i = 0; i < s.DayLabels.size(); ++i)
    EXPECT_EQ(s.DayLabels[i].Get()->text, std::to_string(DailyPrize::Prizes()[i].reward) + " CASH");
  RectTransform& first = *s.Chapters[0].Get();
  EXPECT_EQ(s.shownChapter(), 0);
  EXPECT_GT(first.anchoredPosition.x, 100.f) << "it starts to the side";
  // The extra 0.05 s carries the run past the slide's end, and the position must then equal zero,
  // not merely be on its way there.
  RunFor(DailyPrizeScreen::kSlideSeconds + 0.05);
  EXPECT_EQ(first.anchoredPosition, Vec2(0.f, 0.f));
  for (size_t c = 1; c < s.Chapters.size(); ++c) EXPECT_FALSE(s.Chapters[c].Get()->gameObject().activeSelf()) << c;
  EXPECT_TRUE(s.ClaimButton.Get()->interactable);
  EXPECT_EQ(s.DayStates[0].Get()->text, "TODAY");
  EXPECT_TRUE(On(s.DayHighlights[0]));
  Time::SetTimeScale(1.f);

  // A later round of the calendar: day 5 shows the second chapter.
  s.Close();
  // The screen is closed first and shows the new values on Open. The key counts days from 1 and
  // the arrays from 0, so day 5 is DayStates[4] and the claimed day 4 is DayStates[3].
  PlayerPrefs::SetInt(DailyRewards::kNextDayKey, 5);
  PlayerPrefs::SetString(DailyRewards::kLastClaimDateKey, "2001-01-01");
  s.Open();
  EXPECT_EQ(s.shownChapter(), 1);
  EXPECT_TRUE(s.Chapters[1].Get()->gameObject().activeSelf());
  EXPECT_FALSE(s.Chapters[0].Get()->gameObject().activeSelf());
  EXPECT_EQ(s.DayStates[3].Get()->text, "CLAIMED");
  EXPECT_EQ(s.DayStates[4].Get()->text, "TODAY");
}

TEST_F(GarageDailyPrizeTest, AClaimPaysOnceADayAndItsVideoPaysItOnceMore) {
  DailyPrizeScreen& s = Enter();
  GameData::SetCash(1200);
  // A nonzero start shows that the claim adds to the total; from 0, overwriting it would look the
  // same.
  PlayerPrefs::SetInt(DailyPrize::kTotalEarningKey, 3000);
  s.Open();
  const int32_t prize = DailyPrize::Prizes()[0].reward;
  ASSERT_TRUE(s.ClaimButton.Get()->Click());
  EXPECT_EQ(GameData::GetCash(), 1200 + prize);
  EXPECT_EQ(PlayerPrefs::GetInt(DailyPrize::kTotalEarningKey), 3000 + prize);
  EXPECT_EQ(PlayerPrefs::GetInt(DailyPrize::kDailyRewardKey), prize);
  Step();
  EXPECT_FALSE(On(s.PrizeReadyMark));
  EXPECT_FALSE(s.ClaimButton.Get()->interactable);
  // Searching back from position 0 tests the beginning alone; the rest of the text is the time
  // left, which changes with the clock.
  EXPECT_EQ(s.StatusText.Get()->text.rfind("Next prize in ", 0), 0u);
  EXPECT_EQ(s.DayStates[0].Get()->text, "CLAIMED");
  // The button is already disabled, so Claim is called directly to show that the method itself
  // refuses a second payment.
  s.Claim();
  EXPECT_EQ(GameData::GetCash(), 1200 + prize) << "once a day";

  // Offline, DOUBLE IT only says so and stays offered.
  ASSERT_TRUE(On(s.DoubleButton));
  Button& twice = *s.DoubleButton.Get()->GetComponent<Button>();
  Application::SetInternetReachable(false);
  ASSERT_TRUE(twice.Click());
  EXPECT_EQ(Toast::current(), "No Internet");
  EXPECT_FALSE(AdNetwork::OnScreen());
  EXPECT_TRUE(DailyPrize::DoubleOffered());
  Application::SetInternetReachable(true);

  // A skipped video leaves DOUBLE IT offered; a finished one pays and uses it up.
  ASSERT_TRUE(twice.Click());
  ASSERT_TRUE(AdNetwork::OnScreen());
  AdNetwork::EndOnScreen(AdOutcome::Skipped);
  WatchToTheEnd();
  EXPECT_EQ(GameData::GetCash(), 1200 + prize);
  EXPECT_TRUE(On(s.DoubleButton));
  // Loads videos again after the skipped one, so that the next press has one to show.
  LoadEverything();
  ASSERT_TRUE(twice.Click());
  ASSERT_TRUE(AdNetwork::OnScreen());
  WatchToTheEnd();
  EXPECT_FALSE(On(s.DoubleButton)) << "one doubling a claim";
  // A prize of 500, say, takes 1200 to 1700 at the claim and to 2200 after the finished video; the
  // skipped one added nothing.
  EXPECT_EQ(GameData::GetCash(), 1200 + 2 * prize);
  // With videos loaded and the method called past its hidden button, an empty screen means that no
  // doubling is left, not that there was no video to show.
  LoadEverything();
  FindObjectOfType<CarSelection>()->DoubleReward();
  EXPECT_FALSE(AdNetwork::OnScreen()) << "nothing left to double";
}

TEST_F(GarageDailyPrizeTest, TheGaragesFreeCashPaysAHundredAndTheShopLeadsToTheDailyPrize) {
  DailyPrizeScreen& s = Enter();
  // Starting from zero, the final balance is the reward itself.
  GameData::SetCash(0);
  ASSERT_TRUE(Click(Garage().freeCash));
  ASSERT_TRUE(AdNetwork::OnScreen());
  WatchToTheEnd();
  EXPECT_EQ(GameData::GetCash(), OnRewardedComplete::kFreeCashAmount);

  ASSERT_TRUE(Click(Garage().shop));
  ASSERT_TRUE(Click(Garage().shopDailyPrize));
  EXPECT_TRUE(On(s.Screen));
}

TEST_F(GarageDailyPrizeTest, APurchaseCountsForTheFullGarageAchievement) {
  Enter();
  RunFor(GameServices::kAnswerSeconds + 0.1);  // signed in
  const auto before = GameServices::Achievement(service_ids::kFullGarage);
  ASSERT_TRUE(before.has_value());
  CarSelection& sel = *FindObjectOfType<CarSelection>();
  sel.NextVehicle();
  GameData::SetCash(1'000'000);
  // Calls the YES handler directly with the chosen car's price, passing over the question; the
  // million set above is there to cover the price.
  sel.OnCarPurchaseCashYesBtn(VehicleRoster()[static_cast<size_t>(sel.selectedIndex)].price);
  Step();
  const auto after = GameServices::Achievement(service_ids::kFullGarage);
  ASSERT_TRUE(after.has_value());
  // Asks only that the progress has grown, so the test does not depend on how many steps a car is
  // worth.
  EXPECT_GT(after->currentSteps, before->currentSteps);
}

}  // namespace
}  // namespace fr::test
