// The leaderboards and achievements the game posts to, by the identifiers
// the game services define them under (assets/game_services.json), and the
// mission, camera and car counts their steps are written for.
#pragma once

#include <array>

#include "kernel/mission_table.h"

namespace fr::service_ids {

// The best time of each time attack (milliseconds) and the best drift total
// of each drift mission (metres), by the mission's slot among its kind.
inline constexpr std::array<const char*, kTimeAttackCount> kTimeAttackBoards{"time_attack_1", "time_attack_2"};
inline constexpr std::array<const char*, kDriftMissionCount> kDriftBoards{"drift_1", "drift_2"};
// Every cash payment the player ever received.
inline constexpr const char* kCashEarnedBoard = "cash_earned";

inline constexpr const char* kFirstFinish = "first_finish";           // any mission
inline constexpr const char* kStuntStar = "stunt_star";               // every stunt mission
inline constexpr const char* kDriftKing = "drift_king";               // every drift mission
inline constexpr const char* kAgainstTheClock = "against_the_clock";  // every time attack
inline constexpr const char* kMissionMaster = "mission_master";       // all nine missions
inline constexpr const char* kSpeedTrap = "speed_trap";               // every speed camera
inline constexpr const char* kFullGarage = "full_garage";             // every car owned
inline constexpr const char* kDiamondHunter = "diamond_hunter";       // kDiamondGoal diamonds

inline constexpr int kDiamondGoal = 25;

}  // namespace fr::service_ids
