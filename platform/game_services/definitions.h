// The boards and achievements the service offers, read from the definitions
// document (assets/game_services.json). Private to the game services.
#pragma once

#include <string_view>
#include <vector>

#include "platform/game_services.h"

namespace fr::game_services {

struct Definitions {
  std::vector<LeaderboardDefinition> boards;
  std::vector<AchievementDefinition> achievements;
};

// Reads JSON. A document that does not parse gives nothing; an entry with a
// missing or wrongly typed field, or an identifier used before, is skipped.
// Each problem is one log line.
Definitions ParseDefinitions(std::string_view json);

}  // namespace fr::game_services
