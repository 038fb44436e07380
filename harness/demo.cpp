/*
 * Turns a mission key into table indices and has an Autopilot play them, advancing the game
 * through the caller's frame callback. The pilot must report ready before a mission starts or the
 * wallet is read. A whole run is then judged by comparing the change in cash with the earnings the
 * pilot has recorded.
 */
#include "harness/demo.h"

#include <chrono>
#include <cstdio>
#include <ostream>

#include "harness/autopilot.h"
#include "progress/game_data.h"

namespace fr {

std::vector<int> DemoMissions(const std::string& which) {
  std::vector<int> out;
  for (const MissionInfo& m : kMissions)
    if (which == "all" || which == m.demoKey) out.push_back(m.index);
  return out;
}

bool DriveMission(int mission, const std::function<void()>& frame, std::ostream& out) {
  Autopilot pilot(frame, out);
  // The wait comes first, so an index outside 0 to kMissionCount - 1 is refused only once the
  // scene is ready.
  if (!pilot.WaitUntilReady() || mission < 0 || mission >= kMissionCount) return false;
  const bool completed = pilot.PlayMission(mission, Autopilot::ResultPanel::Leave) == Autopilot::Outcome::Completed;
  pilot.HandBack();
  return completed;
}

int RunDemo(const std::string& which, const std::function<void()>& frame, std::ostream& out) {
  const std::vector<int> missions = DemoMissions(which);
  if (missions.empty()) {
    out << "demo: unknown mission '" << which << "'" << std::endl;
    return 2;
  }
  Autopilot pilot(frame, out);
  if (!pilot.WaitUntilReady()) {  // the scene's first frames
    out << "demo: the active scene has no missions to play (load \"Example\")" << std::endl;
    return 2;
  }
  // The baselines are taken after the wait, so its frames count in neither clock: 600 s of game
  // time in 30 s of wall time prints 20.0x.
  const auto wallStart = std::chrono::steady_clock::now();
  const double gameStart = Time::time();
  const int startCash = GameData::GetCash();
  const int startDiamonds = GameData::GetDiamonds();
  int completed = 0;
  for (int m : missions) completed += pilot.PlayMission(m) == Autopilot::Outcome::Completed ? 1 : 0;
  // Cameras add to the earnings but not to the completed count, which covers missions alone.
  if (which == "all") {
    pilot.TakeFastestCar();
    for (const SpeedCameraInfo& cam : kSpeedCameras) pilot.PassCamera(cam);
  }
  pilot.ReleaseInputs();
  const DrivingEarnings& e = pilot.earned();
  const int cash = GameData::GetCash();
  const int gained = cash - startCash;
  pilot.Line("cash " + std::to_string(cash) + " (+" + std::to_string(gained) + " = rewards " +
             std::to_string(e.rewards) + " + drift bonuses " + std::to_string(e.driftBonuses) + " + cameras " +
             std::to_string(e.cameras) + (gained == e.total() ? ")" : ", MISMATCH)") + "; diamonds " +
             std::to_string(GameData::GetDiamonds()) + " (+" + std::to_string(GameData::GetDiamonds() - startDiamonds) +
             ")");
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  const double game = Time::time() - gameStart;
  char buf[160];
  std::snprintf(buf, sizeof buf, "simulated %.1f s of game time in %.1f s of wall time (%.1fx)", game, wall,
                wall > 0 ? game / wall : 0.0);
  pilot.Line(buf);
  pilot.Line(std::to_string(completed) + " of " + std::to_string(missions.size()) + " missions completed");
  // Diamonds are printed but do not decide the status; a cash difference of 1 returns 1 even with
  // all the missions completed.
  return completed == static_cast<int>(missions.size()) && gained == e.total() ? 0 : 1;
}

}  // namespace fr
