// The wallet (cash and diamonds) and vehicle ownership, kept in the
// preferences store. Static operations only; GameData holds no state, so every
// read sees what the last write stored. Main thread only.
//
// A balance change is a read followed by a write by the caller, for example
// SetCash(GetCash() + reward). No bound or check is applied here: spenders
// compare the balance with the price before they call SetCash.
#pragma once

#include <cstdint>

namespace fr {

class GameData {
 public:
  GameData() = delete;

  static constexpr const char* TotalCash = "totalCash";
  static constexpr const char* TotalDiamonds = "totalDiamonds";

  static int32_t GetCash();  // 0 when never written
  static void SetCash(int32_t value);
  static int32_t GetDiamonds();  // 0 when never written
  static void SetDiamonds(int32_t value);

  // Vehicle numbers are one-based: roster index i is vehicle number i + 1,
  // stored under "Car" + number (index 0 is "Car1"; "Car0" is never used).
  // 1 = owned, 0 = not owned (also when never written).
  static int32_t GetCarPurchaseStatus(int vehicleNumber);
  // Marks vehicle number VEHICLENUMBER (roster index + 1) as owned. Ownership
  // is never revoked; only deleting the whole store clears it.
  static void SetCarPurchaseStatus(int vehicleNumber);
};

}  // namespace fr
