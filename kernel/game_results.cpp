/*
 * Records results as bits or a count in the preferences, then posts shares worked out from what is
 * stored. The entry points that store do so before they look for the facade, so a result reached
 * without one still counts and PostEverything can post it later. Scores of a single run, a drift
 * total or a time, go straight from the outcome to their board.
 */
#include "kernel/game_results.h"

#include <bit>
#include <cmath>

#include "kernel/ad_hooks.h"
#include "kernel/roster_table.h"
#include "kernel/service_ids.h"
#include "platform/prefs.h"
#include "progress/game_data.h"

namespace fr {
namespace {

AdHooks* Facade() { return Port<AdHooks>::Get(); }

// The missions of KIND in the table, as bits of kMissionsDoneKey.
uint32_t MaskOf(MissionKind kind) {
  // Drift missions have indexes 5 and 6, so their mask is 0x60.
  uint32_t mask = 0;
  for (const MissionInfo& m : kMissions)
    if (m.kind == kind) mask |= 1u << m.index;
  return mask;
}

uint32_t Bits(const char* key) { return static_cast<uint32_t>(PlayerPrefs::GetInt(key, 0)); }

// Setting a bit again changes nothing, so a mission won twice counts once.
void SetBit(const char* key, int bit) { PlayerPrefs::SetInt(key, static_cast<int32_t>(Bits(key) | (1u << bit))); }

// 3 of 5 gives 60; an empty total gives 0 instead of dividing by zero.
float Share(int done, int of) { return of > 0 ? 100.f * static_cast<float>(done) / static_cast<float>(of) : 0.f; }

int CarsOwned(int roster) {
  int owned = 0;
  // Car numbers start at 1, and only a status of exactly 1 counts as owned.
  for (int number = 1; number <= roster; ++number) owned += GameData::GetCarPurchaseStatus(number) == 1;
  return owned;
}

void PostMissionAchievements(AdHooks& f) {
  using namespace service_ids;
  const uint32_t done = Bits(GameResults::kMissionsDoneKey);
  auto count = [done](MissionKind kind) { return std::popcount(done & MaskOf(kind)); };
  f.PostAchievementProgress(kFirstFinish, done != 0 ? 100.f : 0.f);
  f.PostAchievementProgress(kStuntStar, Share(count(MissionKind::Stunt), kStuntMissionCount));
  f.PostAchievementProgress(kDriftKing, Share(count(MissionKind::Drift), kDriftMissionCount));
  f.PostAchievementProgress(kAgainstTheClock, Share(count(MissionKind::TimeAttack), kTimeAttackCount));
  // The mask 0x1ff keeps the nine table bits, so a stray higher bit cannot push the share past
  // 100.
  f.PostAchievementProgress(kMissionMaster, Share(std::popcount(done & ((1u << kMissionCount) - 1)), kMissionCount));
}

void PostCameras(AdHooks& f) {
  const int passed = std::popcount(Bits(GameResults::kCamerasPassedKey) & ((1u << kSpeedCameras.size()) - 1));
  f.PostAchievementProgress(service_ids::kSpeedTrap, Share(passed, static_cast<int>(kSpeedCameras.size())));
}

void PostDiamonds(AdHooks& f) {
  // Capped at the goal, so the share stops at 100 while the stored count goes on.
  const int found = std::min(PlayerPrefs::GetInt(GameResults::kDiamondsFoundKey, 0), service_ids::kDiamondGoal);
  f.PostAchievementProgress(service_ids::kDiamondHunter, Share(found, service_ids::kDiamondGoal));
}

void PostCars(AdHooks& f) {
  const int roster = static_cast<int>(VehicleRoster().size());
  f.PostAchievementProgress(service_ids::kFullGarage, Share(CarsOwned(roster), roster));
}

// Nothing earned yet is no entry on the board.
void PostCashEarned(AdHooks& f) {
  if (const int32_t earned = GameData::GetCashEarned(); earned > 0)
    f.PostScoreToLeaderboard(service_ids::kCashEarnedBoard, earned);
}

}  // namespace

void GameResults::MissionEnded(const MissionOutcome& outcome) {
  if (!outcome.mission) return;
  const MissionInfo& m = *outcome.mission;
  // Stored first, as PostMissionAchievements reads the bits back and must see this mission.
  if (outcome.completed) SetBit(kMissionsDoneKey, m.index);
  AdHooks* f = Facade();
  if (!f) return;
  // A negative slot becomes a huge unsigned value, which the board size checks refuse.
  const size_t slot = static_cast<size_t>(m.slot);
  if (m.kind == MissionKind::Drift && slot < service_ids::kDriftBoards.size())
    f->PostScoreToLeaderboard(service_ids::kDriftBoards[slot], outcome.drifted);
  if (!outcome.completed) return;
  // A time of 0, the outcome's default, is not posted. The board gets milliseconds: 72.5 s becomes
  // 72500.
  if (m.kind == MissionKind::TimeAttack && slot < service_ids::kTimeAttackBoards.size() && outcome.seconds > 0.f)
    f->PostScoreToLeaderboard(service_ids::kTimeAttackBoards[slot],
                              static_cast<int64_t>(std::llround(static_cast<double>(outcome.seconds) * 1000.0)));
  PostCashEarned(*f);
  PostMissionAchievements(*f);
}

void GameResults::SpeedCameraPaid(const SpeedCameraInfo& camera) {
  // A tag not in the table sets no bit, yet the posts below still run.
  for (size_t i = 0; i < kSpeedCameras.size(); ++i)
    if (kSpeedCameras[i].tag == camera.tag) SetBit(kCamerasPassedKey, static_cast<int>(i));
  if (AdHooks* f = Facade()) {
    PostCameras(*f);
    PostCashEarned(*f);
  }
}

void GameResults::DiamondCollected() {
  PlayerPrefs::SetInt(kDiamondsFoundKey, GameData::SaturatingAdd(PlayerPrefs::GetInt(kDiamondsFoundKey, 0), 1));
  if (AdHooks* f = Facade()) PostDiamonds(*f);
}

void GameResults::CarsOwnedChanged() {
  if (AdHooks* f = Facade()) PostCars(*f);
}

void GameResults::PostEverything() {
  AdHooks* f = Facade();
  if (!f) return;
  PostCashEarned(*f);
  PostMissionAchievements(*f);
  PostCameras(*f);
  PostDiamonds(*f);
  PostCars(*f);
}

}  // namespace fr
