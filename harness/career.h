// The career: the attract mode that plays a new player's first hour through
// the game's own screens, from the title to the last car. It taps the
// on-screen buttons where they are drawn, drives with the player's inputs and
// uses Escape; between missions it cuts the car to the next approach as the
// mission reel does, and says so. On the way: the privacy consent, the gift
// car and its test drive, Play and the mode selection, missions, speed
// cameras and diamonds, pausing and the pause menu's settings, the garage
// and a purchase with cash or diamonds per visit, a new colour for each new
// car, and at the end the main menu's language panel and rating dialog, then
// the back key quits. On the phone platforms it also watches the rewarded
// videos (the garage's free cash, the daily prize claimed and doubled, the
// first completed mission's 2X REWARD in each half, the pause menu's 1000),
// each checked against what its button promised, and sits out the
// interstitials.
//
// It is played in two halves on one data folder with the game process
// restarted between them: the first half ends with the third car (the short
// career: with its one purchase) and writes what it has seen to
// kCheckpointFile; the second half starts from the title again, first checks
// that the store holds exactly what the first half left, and plays on. Each
// half prints one line per event; the second ends with the game and wall
// time of both, their ratio, the cash earned by source against the wallet's
// change, and the cars owned.
//
// Exit status: 0 when it all went through; 1 for a step that could not be
// done through the screens, a warning or error in the log, a mismatch or a
// store that changed across the restart (the line says which); 2 when the
// second half finds no usable first half. Main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>

namespace fr {

struct CareerOptions {
  // A few missions, one purchase, one pause: the flow end to end, quickly.
  bool shortRun = false;
  // 0: the first half, then the process restarts for the second; 1 or 2: only that half.
  int half = 0;
};

// What the first half leaves in the data folder for the second.
inline constexpr const char* kCareerCheckpointFile = "career-half1.json";

// Plays OPTIONS' half of the career in the running game, which shows the
// title screen; FRAME advances one frame. Returns the exit status; on 0 after
// the first half, *RESTART says the process is to be started again for the
// second.
int RunCareer(const CareerOptions& options, const std::function<void()>& frame, std::ostream& out, bool* restart);

}  // namespace fr
