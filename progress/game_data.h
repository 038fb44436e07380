// The wallet (cash and diamonds) and vehicle ownership, kept in the
// preferences store. Static operations only; GameData holds no state, so every
// read sees what the last write stored. Main thread only.
//
// Every payer and spender changes a balance through AddCash / AddDiamonds,
// which read, add and write in one step and saturate at the 32-bit limits, so
// a reward on a balance near 2^31 can never wrap round to a negative one.
// Spenders compare the balance with the price before they call them.
#pragma once

#include <cstdint>

#include "kernel/pref_keys.h"

namespace fr {

class GameData {
 public:
  GameData() = delete;

  static constexpr const char* TotalCash = pref_keys::TotalCash;
  static constexpr const char* TotalDiamonds = pref_keys::TotalDiamonds;

  static int32_t GetCash();  // 0 when never written
  static void SetCash(int32_t value);
  static int32_t GetDiamonds();  // 0 when never written
  static void SetDiamonds(int32_t value);
  // Balance + DELTA (negative to spend), clamped to the int32 range; returns the new balance.
  static int32_t AddCash(int64_t delta);
  static int32_t AddDiamonds(int64_t delta);
  // The saturating sum the two operations above store.
  static int32_t SaturatingAdd(int32_t balance, int64_t delta);

  // Every cash payment ever received (AddCash with a positive delta), saturating;
  // spending does not lower it. The "Cash Earned" leaderboard shows it.
  static constexpr const char* kCashEarnedKey = pref_keys::kCashEarnedKey;
  static int32_t GetCashEarned();

  // Ownership keys are this prefix followed by the vehicle number.
  static constexpr const char* kCarKeyPrefix = "Car";

  // Vehicle numbers are one-based: roster index i is vehicle number i + 1,
  // stored under "Car" + number (index 0 is "Car1"; "Car0" is never used).
  // 1 = owned, 0 = not owned (also when never written).
  static int32_t GetCarPurchaseStatus(int vehicleNumber);
  // Marks vehicle number VEHICLENUMBER (roster index + 1) as owned. Ownership
  // is never revoked; only deleting the whole store clears it.
  static void SetCarPurchaseStatus(int vehicleNumber);
};

}  // namespace fr
