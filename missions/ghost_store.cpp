#include "missions/ghost_store.h"

#include <filesystem>
#include <system_error>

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
  const std::filesystem::path path = DataFolder::Path() / name;
  std::error_code ec;
  const auto status = std::filesystem::symlink_status(path, ec);
  if (ec || !std::filesystem::exists(status)) return std::nullopt;
  if (!std::filesystem::is_regular_file(status)) {
    SetAside(name, "it is not a regular file");
    return std::nullopt;
  }
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxFileBytes) {
    SetAside(name, "it is larger than " + std::to_string(kMaxFileBytes) + " bytes");
    return std::nullopt;
  }
  const std::optional<std::string> bytes = DataFolder::Read(name);
  if (!bytes) return std::nullopt;
  std::string why;
  std::optional<GhostRun> run = DecodeGhostRun(*bytes, &why);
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
