// The daily-rewards calendar: a list of daily prizes claimed one per local
// calendar day. Each claim takes the next prize of the list (the day number
// advances with every claim, whatever days were missed, and starts again at 1
// after the last prize). Its state lives in its own preference keys.
//
// The calendar trusts the clock only forwards: it remembers the latest time
// it has seen and counts from that, so setting the clock back never opens a
// second claim on a day already claimed.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/event.h"

namespace fr {

struct DailyReward {
  std::string unit;    // what the amount counts ("COINS")
  int32_t reward = 0;  // the amount
  std::string sprite;  // picture of the prize
};

class DailyRewards {
 public:
  static constexpr const char* kNextDayKey = "DailyRewardsNextDay";          // prize number claimed next, 1-based
  static constexpr const char* kLastClaimDateKey = "DailyRewardsLastClaim";  // local date "YYYY-MM-DD"
  static constexpr const char* kLatestSeenKey = "DailyRewardsLatestSeen";    // unix seconds, as text

  using WallClock = std::function<std::time_t()>;

  // REWARDS must not be empty. CLOCK defaults to the system clock.
  explicit DailyRewards(std::vector<DailyReward> rewards, WallClock clock = {});

  const std::vector<DailyReward>& rewards() const { return rewards_; }
  // Reads the clock and the stored state again.
  void Refresh();
  // One-based number of the prize that can be claimed now; 0 when none can.
  int availableReward() const { return available_; }
  // The current day number: the prize claimable now, else the one claimed today (1 before any claim).
  int dayno() const { return dayno_; }
  // Seconds until the next claim opens; 0 when one is open.
  int64_t secondsUntilNextClaim() const;
  // "Next prize in 5h 03m": when the next claim opens.
  std::string nextClaimText() const;

  // The claim button. With a prize available: the claim listeners run with its
  // number, then PAY with the prize, then the claim is recorded, and it returns
  // true. With none it pays nothing, says when the next one opens (log and
  // toast) and returns false.
  bool Claim(const std::function<void(const DailyReward&)>& pay);
  Event<int> onClaimPrize;

 private:
  std::time_t Now();
  std::vector<DailyReward> rewards_;
  WallClock clock_;
  std::time_t now_ = 0;
  int available_ = 0;
  int dayno_ = 1;
};

// The local calendar date of T as "YYYY-MM-DD".
std::string LocalDate(std::time_t t);

}  // namespace fr
