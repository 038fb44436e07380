/*
 * Checks the texts sent as analytics events, from the time format up to the file a run leaves
 * behind. Two tests call the formatters directly. The fixture test sends through the ads facade
 * and then through the component it holds, and reads the list of recent events back. The last one
 * runs its own engine and parses the written file after that engine is gone.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "ads/event_texts.h"
#include "platform/analytics.h"
#include "tests/ads/ads_fixture.h"

namespace fr::test {
namespace {

// Parts are cut, not rounded or padded: 3725.5 s is 3600 + 120 + 5.5, so "1:2:5". Hours run past
// 24, and a negative time gives zeros.
TEST(ConvertToTime, TruncatesEachPartAndNeverWrapsTheHours) {
  struct Case {
    float seconds;
    const char* text;
  } cases[] = {{0.f, "0:0:0"},      {59.9f, "0:0:59"},   {61.f, "0:1:1"}, {3725.5f, "1:2:5"},
               {90000.f, "25:0:0"}, {754.2f, "0:12:34"}, {-3.f, "0:0:0"}};
  for (const Case& c : cases) EXPECT_EQ(ConvertToTime(c.seconds), c.text) << c.seconds;
}

// The strings are compared exactly, so the uneven separators and the spelling are part of what is
// checked.
TEST(EventTexts, TheTextsThatAreEasyToGetWrong) {
  EXPECT_EQ(EventTexts::MissionResult(1500, false), "MissionComplete_Score:1500Mission Status: Failed");
  EXPECT_EQ(EventTexts::MissionResult(7, true), "MissionComplete_Score:7Mission Status: Successfull");
  EXPECT_EQ(EventTexts::MissionStarted(61.f), "MissionStarted_GameTime0:1:1");
  EXPECT_EQ(EventTexts::MissionStartedWithNumber(3, 61.f), "MissionStarted_MissionNumber:3_GameTime0:1:1");
  EXPECT_EQ(EventTexts::ItemPurchase("Sedan", 500), "ItemPurchased_Name:Sedan_ItemPrice:500");
  EXPECT_EQ(EventTexts::GameQuit(0.f), "GameQuit_GameplayTime: 0:0:0");
  EXPECT_EQ(EventTexts::NextFromMissionResult(0.f), "NextMissionFromGameOver_GameTime0:0:0");
}

using AnalyticsEventsTest = AdsTest;

TEST_F(AnalyticsEventsTest, TheFacadeSendsThroughTheAnalyticsComponentWithItsOwnClock) {
  StartAds();
  EXPECT_EQ(Analytics::recentEvents().front(), Analytics::kGameStartEvent) << "sent when the component is made";
  ads->TotalGamePlayTime = 754.2f;
  ads->PauseEventLog();
  ads->OpenShopEventLog();
  ads->MissionOrLevelStartedEventLog(3);
  // Facade and component each hold a play time. Setting them apart (754.2 and 61) lets the event
  // text show whose clock was used.
  ads->Analyticals.Get()->TotalGamePlayTime = 61.f;
  ads->Analyticals.Get()->MissionOrLevelStartedEventLog(3);
  const auto events = Analytics::recentEvents();
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[1], "GamePaused_AtGameTime:0:12:34");
  EXPECT_EQ(events[2], "ShopOpened_GameTime:0:12:34") << "no game time ran between the two";
  EXPECT_EQ(events[3], "MissionStarted_GameTime0:12:34");
  EXPECT_EQ(events[4], "MissionStarted_MissionNumber:3_GameTime0:1:1");
  ads->Analyticals.Reset();
  ads->PauseEventLog();
  EXPECT_EQ(Analytics::recentEvents().size(), 5u) << "no analytics component: nothing is sent";
}

TEST(AnalyticsQuit, TheRunsEndSendsTheQuitEventWithTheComponentsClock) {
  TempDir dir;
  {
    Engine engine(AdsEngineConfig(dir, RuntimePlatform::Desktop));
    Analytics::StartWriting();
    CreateRunObjects();
    // 125 frames of 1/60 s are about 2.08 s, cut to 0:0:2. The 600 paused frames would add 10 s if
    // they counted.
    engine.Step(1.0 / 60.0, 125);
    Time::SetTimeScale(0.f);
    engine.Step(1.0 / 60.0, 600);  // paused time does not count
  }
  std::ifstream in(dir.path() / Analytics::kFileName);
  std::vector<std::string> names;
  for (std::string line; std::getline(in, line);) names.push_back(nlohmann::json::parse(line)["name"]);
  EXPECT_EQ(names, (std::vector<std::string>{Analytics::kGameStartEvent, "GameQuit_GameplayTime: 0:0:2"}));
}

}  // namespace
}  // namespace fr::test
