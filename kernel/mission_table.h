// The nine missions of the world, in the order the game numbers them: index
// i is what "MissionNum" stores when mission i is completed, and the order of
// the start points, the start prompts and the attract mode. Everything that
// knows a mission's tags, reward, goal or texts reads it here.
#pragma once

#include <array>
#include <string_view>

namespace fr {

enum class MissionKind { Stunt, Drift, TimeAttack };

struct MissionInfo {
  int index;  // 0..8, position in kMissions
  MissionKind kind;
  int slot;                        // index among missions of its kind: stunts 0..4, drifts 0..1, time attacks 0..1
  std::string_view startTag;       // the start volume's tag
  std::string_view endTag;         // the end volume's tag
  int reward;                      // cash paid on completion
  std::string_view rewardText;     // the completion panel's reward line (the stunts spell "Coins")
  int driftGoal;                   // metres to drift for a drift mission, else 0
  std::string_view driftGoalText;  // the failure panel's "required" line of a drift mission
  std::string_view title;          // start prompt title
  std::string_view goal;           // start prompt goal line
  std::string_view name;           // short name in logs and the attract mode
  std::string_view demoKey;        // the attract mode's argument
};

inline constexpr int kStuntMissionCount = 5;
inline constexpr int kDriftMissionCount = 2;
inline constexpr int kTimeAttackCount = 2;
inline constexpr int kMissionCount = kStuntMissionCount + kDriftMissionCount + kTimeAttackCount;
// Seconds on the time-attack clock.
inline constexpr float kTimeAttackSeconds = 90.f;

inline constexpr std::array<MissionInfo, kMissionCount> kMissions = {{
    {0, MissionKind::Stunt, 0, "Mission1Start", "Mission1End", 3000, " 3000 Coins", 0, "", "Stunt Mission 1",
     "Jump the ramps and reach the finish", "Stunt 1", "stunt1"},
    {1, MissionKind::Stunt, 1, "Mission2Start", "Mission2End", 4000, " 4000 Coins", 0, "", "Stunt Mission 2",
     "Jump the ramps and reach the finish", "Stunt 2", "stunt2"},
    {2, MissionKind::Stunt, 2, "Mission3Start", "Mission3End", 5000, " 5000 Coins", 0, "", "Stunt Mission 3",
     "Jump the ramps and reach the finish", "Stunt 3", "stunt3"},
    {3, MissionKind::Stunt, 3, "Mission4Start", "Mission4End", 6000, " 6000 Coins", 0, "", "Stunt Mission 4",
     "Jump the ramps and reach the finish", "Stunt 4", "stunt4"},
    {4, MissionKind::Stunt, 4, "Mission5Start", "Mission5End", 7000, " 7000 Coins", 0, "", "Stunt Mission 5",
     "Jump the ramps and reach the finish", "Stunt 5", "stunt5"},
    {5, MissionKind::Drift, 0, "DriftMissionStart1", "DriftMissionEnd1", 2000, " 2000 coins", 1000, " 1000 m",
     "Drift Mission 1", "Drift at least 1000 m before the finish", "Drift 1", "drift1"},
    {6, MissionKind::Drift, 1, "DriftMissionStart2", "DriftMissionEnd2", 5000, " 5000 coins", 2000, " 2000 m",
     "Drift Mission 2", "Drift at least 2000 m before the finish", "Drift 2", "drift2"},
    {7, MissionKind::TimeAttack, 0, "TimeAttackStart1", "TimeAttackEnd1", 2500, " 2500 coins", 0, "", "Time Attack 1",
     "Reach the finish within 90 seconds", "Time attack 1", "time1"},
    {8, MissionKind::TimeAttack, 1, "TimeAttackStart2", "TimeAttackEnd2", 5000, " 5000 coins", 0, "", "Time Attack 2",
     "Reach the finish within 90 seconds", "Time attack 2", "time2"},
}};

// The mission of kind KIND numbered SLOT among its kind, or nullptr when there is none.
const MissionInfo* FindMission(MissionKind kind, int slot);
// The mission whose start (or end) volume has TAG, or nullptr.
const MissionInfo* MissionForStartTag(std::string_view tag);
const MissionInfo* MissionForEndTag(std::string_view tag);
// How many missions of KIND there are.
constexpr int MissionCountOf(MissionKind kind) {
  return kind == MissionKind::Stunt   ? kStuntMissionCount
         : kind == MissionKind::Drift ? kDriftMissionCount
                                      : kTimeAttackCount;
}

// The table's rewards, in table order (the mission controller's rewardCoin).
constexpr std::array<int, kMissionCount> MissionRewards() {
  std::array<int, kMissionCount> out{};
  for (const MissionInfo& m : kMissions) out[static_cast<size_t>(m.index)] = m.reward;
  return out;
}
// The drift goals, by drift slot (the mission controller's totalDrift).
constexpr std::array<int, kDriftMissionCount> DriftGoals() {
  std::array<int, kDriftMissionCount> out{};
  for (const MissionInfo& m : kMissions)
    if (m.kind == MissionKind::Drift) out[static_cast<size_t>(m.slot)] = m.driftGoal;
  return out;
}

}  // namespace fr
