// Where the best runs are kept: one file a mission beside the progress in the
// data folder ("ghost-time1.run"), written whole to a temporary name and
// renamed, so a crash never leaves half a run. A file that is not a good run
// of this game (damaged, another format, another mission's) is set aside as
// NAME.broken with a log line, and the mission plays without a ghost. New
// game removes them all with the rest of the progress. An engine that keeps
// its progress in memory keeps no runs on disk. Main thread only.
#pragma once

#include <optional>
#include <string>

#include "missions/ghost_run.h"
#include "kernel/mission_table.h"

namespace fr {

class GhostStore {
 public:
  // A run file is never larger than this (an hour of poses is well under it).
  static constexpr size_t kMaxFileBytes = 1 << 20;

  static std::string FileName(const MissionInfo& mission);
  // The stored best run of MISSION, or nullopt (none, or set aside).
  static std::optional<GhostRun> Load(const MissionInfo& mission);
  // Stores RUN as its mission's best; false (logged) when it could not be written.
  static bool Save(const GhostRun& run);
  // Every mission's stored run, for new game.
  static void RemoveAll();
};

}  // namespace fr
