/*
 * Keeps each balance and ownership flag as an integer in PlayerPrefs. Additions read the stored
 * value, pass it through SaturatingAdd and write it back, while the plain setters store whatever
 * they are given.
 */
#include "progress/game_data.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/prefs.h"

namespace fr {
namespace {

std::string CarKey(int vehicleNumber) { return GameData::kCarKeyPrefix + std::to_string(vehicleNumber); }

}  // namespace

int32_t GameData::GetCash() { return PlayerPrefs::GetInt(TotalCash, 0); }
void GameData::SetCash(int32_t value) { PlayerPrefs::SetInt(TotalCash, value); }
int32_t GameData::GetDiamonds() { return PlayerPrefs::GetInt(TotalDiamonds, 0); }
void GameData::SetDiamonds(int32_t value) { PlayerPrefs::SetInt(TotalDiamonds, value); }

// DELTA's bound is the full width of the int32 range, enough to cross from one limit to the other,
// so that first clamp never alters the result. 2147483000 + 1000 gives 2147483647.
int32_t GameData::SaturatingAdd(int32_t balance, int64_t delta) {
  constexpr int64_t lo = std::numeric_limits<int32_t>::min();
  constexpr int64_t hi = std::numeric_limits<int32_t>::max();
  // Clamp DELTA first so the 64-bit sum itself cannot overflow.
  const int64_t d = std::clamp(delta, lo - hi, hi - lo);
  return static_cast<int32_t>(std::clamp(static_cast<int64_t>(balance) + d, lo, hi));
}

int32_t GameData::AddCash(int64_t delta) {
  const int32_t v = SaturatingAdd(GetCash(), delta);
  SetCash(v);
  // Adds the whole DELTA even when the balance itself was cut off at the limit.
  if (delta > 0) PlayerPrefs::SetInt(kCashEarnedKey, SaturatingAdd(GetCashEarned(), delta));
  return v;
}

int32_t GameData::GetCashEarned() { return PlayerPrefs::GetInt(kCashEarnedKey, 0); }

int32_t GameData::AddDiamonds(int64_t delta) {
  const int32_t v = SaturatingAdd(GetDiamonds(), delta);
  SetDiamonds(v);
  return v;
}

int32_t GameData::GetCarPurchaseStatus(int vehicleNumber) { return PlayerPrefs::GetInt(CarKey(vehicleNumber), 0); }

void GameData::SetCarPurchaseStatus(int vehicleNumber) { PlayerPrefs::SetInt(CarKey(vehicleNumber), 1); }

}  // namespace fr
