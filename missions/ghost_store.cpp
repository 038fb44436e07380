#include "missions/ghost_store.h"

#include "platform/engine.h"

namespace fr {

namespace {

void SetAside(const std::string& name, const std::string& why) {
  Log::Warning("Ghost run " + name + " cannot be used (" + why + "); it is set aside as " + name +
               ".broken and the mission plays without a ghost");
  DataFolder::Rename(name, name + ".broken");
}

// Runs live beside the progress: an engine whose progress is kept in memory
// (tests, benchmarks) keeps no runs on disk either.
bool OnDisk() {
  const Engine* e = Engine::Current();
  return e && !e->config().inMemoryPrefs && !e->config().readOnlyPrefs;
}

}  // namespace

std::string GhostStore::FileName(const MissionInfo& mission) { return "ghost-" + std::string(mission.demoKey) + ".run"; }

std::optional<GhostRun> GhostStore::Load(const MissionInfo& mission) {
  if (!OnDisk()) return std::nullopt;
  const std::string name = FileName(mission);
  const BoundedRead read = DataFolder::Read(name, kMaxFileBytes);
  if (read.missing) return std::nullopt;
  if (!read.bytes) {
    // Too large or not a file is a bad run; a file that cannot be read now is left alone.
    if (read.why.find("larger than") != std::string::npos || read.why.find("not a") != std::string::npos)
      SetAside(name, "it " + read.why);
    else
      Log::Warning("Ghost run " + name + " " + read.why + "; the mission plays without a ghost");
    return std::nullopt;
  }
  std::string why;
  std::optional<GhostRun> run = DecodeGhostRun(*read.bytes, &why);
  if (run && run->mission != mission.index) {
    run.reset();
    why = "it is a run of another mission";
  }
  if (run && run->poses.empty()) {
    run.reset();
    why = "it holds no poses";
  }
  if (!run) SetAside(name, why);
  return run;
}

bool GhostStore::Save(const GhostRun& run) {
  if (run.mission < 0 || run.mission >= kMissionCount) return false;
  if (!OnDisk()) return true;
  const std::string name = FileName(kMissions[static_cast<size_t>(run.mission)]);
  if (DataFolder::Write(name, EncodeGhostRun(run))) return true;
  Log::Warning("Ghost run " + name + " could not be written to the data folder; the best run is not kept");
  return false;
}

void GhostStore::RemoveAll() {
  if (!OnDisk()) return;
  for (const MissionInfo& m : kMissions)
    if (DataFolder::Exists(FileName(m))) DataFolder::Remove(FileName(m));
}

}  // namespace fr
