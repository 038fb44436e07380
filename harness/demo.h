// The attract mode: an autopilot drives the player car of the "Example" scene
// through the chosen missions with the inputs a player has (gas, brake,
// steering, handbrake, nitro, and the on-screen Start, OK and photo close
// buttons), printing one line per event. Between missions it cuts the car to
// the next start point's approach, as an attract reel cuts between scenes.
// Main thread only.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace fr {

// The missions WHICH names, in mission-table order: "all" (the nine missions
// and then the five speed cameras), "stunt1".."stunt5", "drift1", "drift2",
// "time1", "time2". Empty for an unknown name.
std::vector<int> DemoMissions(const std::string& which);

// Runs the attract mode in the live "Example" scene: FRAME advances the game
// by one frame (the runner's loop step). Returns 0 when every chosen mission
// completed and the wallet grew by exactly what the lines reported, 1
// otherwise, 2 for an unknown WHICH or a scene without the missions.
int RunDemo(const std::string& which, const std::function<void()>& frame, std::ostream& out);

// Drives mission MISSION (a mission-table index) with the autopilot in the
// live "Example" scene, printing its lines, and leaves the result panel up
// for the caller to press. Returns whether the mission completed.
bool DriveMission(int mission, const std::function<void()>& frame, std::ostream& out);

}  // namespace fr
