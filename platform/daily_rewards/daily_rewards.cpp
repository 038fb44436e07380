/*
 * Two stored values, the next prize number and the date of the last claim, decide whether a prize
 * is open. Refresh takes the time from Now, which never falls behind the latest time stored, and
 * caches now_, available_ and dayno_. The getters work from that cache, so they stand still until
 * the next Refresh or Claim. Claim refreshes, pays, stores both values and refreshes again.
 */
#include "platform/daily_rewards.h"

#include <cassert>
#include <charconv>
#include <cstdio>

#include "platform/engine/log.h"
#include "platform/prefs.h"
#include "platform/toast.h"

namespace fr {

namespace {

// Checks the shape only, not the calendar. The fixed width and leading zeros let Refresh compare
// dates as plain strings.
bool IsDate(const std::string& s) {
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
  for (size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

std::time_t StoredLatestSeen() {
  const std::string text = PlayerPrefs::GetString(DailyRewards::kLatestSeenKey);
  if (text.empty()) return 0;
  int64_t v = 0;
  const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || p != text.data() + text.size() || v < 0) {
    Log::Warning("Daily rewards: the stored latest time '" + text.substr(0, 40) + "' is not a time; it is ignored.");
    return 0;
  }
  return static_cast<std::time_t>(v);
}

}  // namespace

std::string LocalDate(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
  return buf;
}

DailyRewards::DailyRewards(std::vector<DailyReward> rewards, WallClock clock)
    : rewards_(std::move(rewards)), clock_(std::move(clock)) {
  assert(!rewards_.empty() && "a daily-rewards calendar needs at least one prize");
  if (rewards_.empty()) rewards_.push_back({"COINS", 0, ""});
  if (!clock_) clock_ = [] { return std::time(nullptr); };
  Refresh();
}

std::time_t DailyRewards::Now() {
  const std::time_t t = clock_();
  const std::time_t latest = StoredLatestSeen();
  // The stored time only ever grows; a clock at or behind it writes nothing.
  if (t > latest) {
    PlayerPrefs::SetString(kLatestSeenKey, std::to_string(static_cast<int64_t>(t)));
    return t;
  }
  return latest;  // the clock went back: keep counting from the latest time seen
}

void DailyRewards::Refresh() {
  now_ = Now();
  const int count = static_cast<int>(rewards_.size());
  int next = PlayerPrefs::GetInt(kNextDayKey, 1);
  if (next < 1 || next > count) {
    Log::Warning("Daily rewards: stored day " + std::to_string(next) + " is outside 1.." + std::to_string(count) +
                 "; counting from day 1.");
    next = 1;
  }
  const std::string last = PlayerPrefs::GetString(kLastClaimDateKey);
  const bool claimedBefore = IsDate(last);
  const bool open = !claimedBefore || LocalDate(now_) > last;
  available_ = open ? next : 0;
  // While closed, this steps back one prize and wraps round. With 7 prizes, next = 4 gives 9 % 7 +
  // 1 = 3, and next = 1 gives 6 % 7 + 1 = 7.
  dayno_ = open ? next : (next + count - 2) % count + 1;
}

int64_t DailyRewards::secondsUntilNextClaim() const {
  if (available_ > 0) return 0;
  std::tm tm{};
  localtime_r(&now_, &tm);
  tm.tm_hour = 0;
  tm.tm_min = 0;
  tm.tm_sec = 0;
  // mktime carries a day past the month's end into the next month; tm_isdst = -1 makes it work out
  // summer time itself, so a 23 or 25 hour day counts right.
  tm.tm_mday += 1;
  tm.tm_isdst = -1;
  const std::time_t midnight = std::mktime(&tm);
  return midnight > now_ ? static_cast<int64_t>(midnight - now_) : 0;
}

std::string DailyRewards::nextClaimText() const {
  const int64_t s = secondsUntilNextClaim();
  char buf[64];
  std::snprintf(buf, sizeof buf, "Next prize in %lldh %02lldm", static_cast<long long>(s / 3600),
                static_cast<long long>(s / 60 % 60));
  return buf;
}

bool DailyRewards::Claim(const std::function<void(const DailyReward&)>& pay) {
  Refresh();
  if (available_ < 1) {
    const std::string next = nextClaimText();
    Log::Info("Daily rewards: today's prize is already claimed. " + next + ".");
    Toast::Show(next);
    return false;
  }
  const int number = available_;
  onClaimPrize.Invoke(number);
  if (pay) pay(rewards_[static_cast<size_t>(number - 1)]);
  // The last prize wraps to the first: 7 % 7 + 1 = 1.
  PlayerPrefs::SetInt(kNextDayKey, number % static_cast<int>(rewards_.size()) + 1);
  PlayerPrefs::SetString(kLastClaimDateKey, LocalDate(now_));
  Refresh();
  return true;
}

}  // namespace fr
