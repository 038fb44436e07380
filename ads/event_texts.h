// The analytics event texts, built once for both senders: the ad facade
// (AdsLoader) and the analytics component (UAnalytical), each with its own
// play-time clock. Everything an event says is in its text; events carry no
// parameters. Pure functions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace fr {

// SECONDS as "hours:minutes:seconds", each truncated and without leading
// zeros; hours do not wrap at 24 (3725.5 s gives "1:2:5").
std::string ConvertToTime(float seconds);

struct EventTexts {
  static std::string GameQuit(float clock) { return "GameQuit_GameplayTime: " + ConvertToTime(clock); }
  static std::string OpenGarage(float clock) { return "GarageOpened_GamePlayTime:" + ConvertToTime(clock); }
  static std::string OpenShop(float clock) { return "ShopOpened_GameTime:" + ConvertToTime(clock); }
  // The facade's text leaves the mission number out; the analytics component's carries it.
  static std::string MissionStarted(float clock) { return "MissionStarted_GameTime" + ConvertToTime(clock); }
  static std::string MissionStartedWithNumber(int32_t mission, float clock) {
    return "MissionStarted_MissionNumber:" + std::to_string(mission) + "_GameTime" + ConvertToTime(clock);
  }
  static std::string MissionResult(int32_t score, bool successful) {
    return "MissionComplete_Score:" + std::to_string(score) +
           "Mission Status:" + (successful ? " Successfull" : " Failed");
  }
  static std::string ItemPurchase(std::string_view item, int32_t price) {
    return "ItemPurchased_Name:" + std::string(item) + "_ItemPrice:" + std::to_string(price);
  }
  static std::string Pause(float clock) { return "GamePaused_AtGameTime:" + ConvertToTime(clock); }
  static std::string BackToMenuFromPause(float clock) { return "BackToMenuFromPause_GameTime:" + ConvertToTime(clock); }
  static std::string BackToMenuFromMissionResult(float clock) {
    return "BackToMenuFromMission_GameTime:" + ConvertToTime(clock);
  }
  static std::string NextFromMissionResult(float clock) {
    return "NextMissionFromGameOver_GameTime" + ConvertToTime(clock);
  }
};

}  // namespace fr
