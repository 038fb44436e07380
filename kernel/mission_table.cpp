/*
 * Linear searches of kMissions whose results point into the constant table, so nobody frees them.
 */
#include "kernel/mission_table.h"

namespace fr {

// Slots restart for each kind: drift slot 1 is index 6.
const MissionInfo* FindMission(MissionKind kind, int slot) {
  for (const MissionInfo& m : kMissions)
    if (m.kind == kind && m.slot == slot) return &m;
  return nullptr;
}

const MissionInfo* MissionForStartTag(std::string_view tag) {
  for (const MissionInfo& m : kMissions)
    if (m.startTag == tag) return &m;
  return nullptr;
}

const MissionInfo* MissionForEndTag(std::string_view tag) {
  for (const MissionInfo& m : kMissions)
    if (m.endTag == tag) return &m;
  return nullptr;
}

}  // namespace fr
