// Scripts: one command a line, run between frames, so tests and the attract
// mode can play whole sessions. Blank lines (spaces, tabs, form feeds,
// vertical tabs and carriage returns only) and lines starting with '#' are
// skipped. Arguments are separated by blanks; an argument with blanks goes in
// double quotes. Numbers are checked when the script is read: a value that is
// not a number or is out of range for what it sets stops the run before it
// starts, naming the line. Commands:
//   wait SECONDS | wait-requests [SECONDS] | frames N | load SCENE | click PATH | press PATH | release PATH
//   key down|up NAME | move PATH X Y Z [RX RY RZ]
//   set-pref int|float|string KEY VALUE | expect-pref KEY VALUE
//   expect-text PATH TEXT | expect-active PATH true|false | expect-log TEXT
//   set-active PATH true|false (switch an object on or off by hand)
//   traffic-car X Z HEADING [LOOK] (a standing traffic car on the lane nearest
//   X Z that runs within 45 degrees of HEADING, 0 along +z and 90 along +x,
//   in the traffic's look LOOK, counted round its looks; traffic must be on)
//   pointer down|move|up PATH [DX DY] (the pointer at the centre of PATH's
//   element, moved DX DY window pixels: drags the steering wheel, sliders)
//   touch down|move|up FINGER PATH [DX DY] (finger FINGER, a whole number, at
//   the centre of PATH's element moved DX DY window pixels; fingers are held
//   independently, and one lifted or slid off a control releases it)
//   app background|foreground|low-memory|terminating (what the system says of
//   the app's life: background pauses, mutes and saves)
//   tilt VALUE|none (a motion sensor's reading, -1 .. 1, or no sensor)
//   ad finish|skip|fail|close (ends the ad on screen; its events land within the frame run)
//   expect-ad NETWORK interstitial|rewarded [SECONDS] (waits up to SECONDS, default 10, for that ad)
//   network online|offline (the connection the game sees)
//   scroll NOTCHES (the mouse wheel, this frame; positive is away from the player)
//   echo TEXT | dump FILE | screenshot FILE | quit
//   contact-sheet FILE [COLUMNS] (every screenshot taken so far on one PNG,
//   captioned with their file names; 4 columns unless asked)
// PATH names an object by the names from its root down, joined with '/'.
// wait-requests runs frames until no download (or picture decoding) has been
// in flight for a few frames, waiting in wall time (at most SECONDS, default
// 10) as transfers take real time.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace fr {

struct ScriptCommand {
  int line = 0;
  std::string name;
  std::vector<std::string> args;
  std::string rest;             // the free text: TEXT, VALUE (see the command list)
  std::vector<double> numbers;  // the numeric arguments, parsed and checked when read
};

struct ScriptParse {
  std::vector<ScriptCommand> commands;
  std::string error;  // "line N: ..." when the script is malformed
};

ScriptParse ParseScript(const std::string& text);

// The largest script file read.
inline constexpr size_t kMaxScriptBytes = 1024 * 1024;

// How the runner reaches the loop it runs in.
struct ScriptHost {
  std::function<void()> frame;                         // run one frame
  double frameTime = 1.0 / 60.0;                       // seconds per frame, for `wait`
  std::function<bool(const std::string&)> screenshot;  // empty: not available
  std::ostream* out = nullptr;                         // echo goes here
};

// Runs the commands. Returns 0 when all ran (or `quit`, or the game quit),
// 1 when an expect failed or a command could not act (with a line on
// standard error naming what differed).
int RunScript(const std::vector<ScriptCommand>& commands, ScriptHost& host);

}  // namespace fr
