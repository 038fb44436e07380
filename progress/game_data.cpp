#include "progress/game_data.h"

#include <string>

#include "platform/prefs.h"

namespace fr {
namespace {

std::string CarKey(int vehicleNumber) { return "Car" + std::to_string(vehicleNumber); }

}  // namespace

int32_t GameData::GetCash() { return PlayerPrefs::GetInt(TotalCash, 0); }
void GameData::SetCash(int32_t value) { PlayerPrefs::SetInt(TotalCash, value); }
int32_t GameData::GetDiamonds() { return PlayerPrefs::GetInt(TotalDiamonds, 0); }
void GameData::SetDiamonds(int32_t value) { PlayerPrefs::SetInt(TotalDiamonds, value); }

int32_t GameData::GetCarPurchaseStatus(int vehicleNumber) {
  return PlayerPrefs::GetInt(CarKey(vehicleNumber), 0);
}

void GameData::SetCarPurchaseStatus(int vehicleNumber) {
  PlayerPrefs::SetInt(CarKey(vehicleNumber), 1);
}

}  // namespace fr
