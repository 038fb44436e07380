/*
 * Turns the text of a test script into commands and plays them against the running game.
 * ParseScript reads the whole text before anything runs: it splits a line into tokens, finds the
 * command's row in kCommands, checks the argument count and lets the row's check function parse
 * the numbers. RunScript then calls the row's run function for one command after another, sharing
 * a ScriptRun that holds the log mark and the screenshots taken. The run functions index arguments
 * and dereference name lookups without testing them, so they rely on the checks having passed.
 * Game time moves only where a command calls the host's frame function; the others act at once,
 * between frames.
 */
#include "harness/script.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>

#include "harness/number_text.h"
#include "harness/state_dump.h"
#include "platform/ads_sdk.h"
#include "platform/background.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/traffic.h"
#include "platform/ui.h"
#include "platform/window.h"

namespace fr {

namespace {

// The blanks between arguments, and of a blank line.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v' || c == '\n'; }

// Splits LINE at blanks; "double quoted" runs are one argument. Returns false on an open quote.
bool Tokenize(const std::string& line, std::vector<std::string>& out, std::vector<size_t>& starts) {
  // OUT and STARTS grow together, the command's name being token 0, and ParseScript uses STARTS to
  // cut free text from the raw line. A quote counts only at the start of a token: a"b stays one
  // token with its quote, while "a"b gives the two tokens a and b. There is no escape for a quote
  // inside quotes.
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    // Blanks at the end of the line must not start another, empty token.
    if (i >= line.size()) break;
    starts.push_back(i);
    std::string tok;
    if (line[i] == '"') {
      const size_t close = line.find('"', i + 1);
      // STARTS already holds this token and OUT does not, so after false the two lists no longer
      // match and the caller has to drop both.
      if (close == std::string::npos) return false;
      tok = line.substr(i + 1, close - i - 1);
      i = close + 1;
    } else {
      while (i < line.size() && !IsBlank(line[i])) tok += line[i++];
    }
    out.push_back(std::move(tok));
  }
  return true;
}

// Prepares free text: trailing blanks go first, then one pair of quotes around the whole. Blanks
// inside the quotes survive, so "a " keeps its space. Only the outermost pair goes: "a" and "b"
// becomes a" and "b.
std::string Unquote(std::string s) {
  while (!s.empty() && IsBlank(s.back())) s.pop_back();
  // The size test keeps a lone quote from counting as both the opening and the closing one.
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
  return s;
}

// ---- reading: each command's own checks, which also parse its numbers ----

// Parses argument INDEX of C as a number of KIND into c.numbers; an empty
// string, or why not: NEEDS, followed by the problem when it is a range.
enum class Kind { Seconds, Count, Int32, Float32 };
// Numbers are appended in the order they are parsed, so their index in c.numbers is not the
// argument's index: touch down 2 PATH 5 -3 leaves 2, 5, -3. INDEX is not tested here; the caller
// must know that the argument exists.
std::string NumberArg(ScriptCommand& c, size_t index, Kind kind, const std::string& needs) {
  const std::string& text = c.args[index];
  NumberError error = NumberError::None;
  double value = 0.0;
  if (kind == Kind::Count || kind == Kind::Int32) {
    long n = 0;
    error = ParseLong(text, &n);
    // ParseLong may accept more than the command does, so the sign and the 32-bit range are tested
    // here; RunSetPref later casts the value to int32_t.
    if (error == NumberError::None) {
      if (kind == Kind::Count && n < 0) error = NumberError::OutOfRange;
      if (kind == Kind::Int32 && (n < INT32_MIN || n > INT32_MAX)) error = NumberError::OutOfRange;
    }
    value = static_cast<double>(n);
  } else if (kind == Kind::Float32) {
    float f = 0.f;
    error = ParseFloat(text, &f);
    value = f;
  } else {
    error = ParseDouble(text, &value);
    if (error == NumberError::None && value < 0) error = NumberError::OutOfRange;
  }
  if (error == NumberError::NotANumber) return needs;
  if (error == NumberError::OutOfRange) return needs + ": '" + text + "'" + NumberProblem(error);
  // Reached only by a value in range, so a failed argument leaves no number behind.
  c.numbers.push_back(value);
  return {};
}

std::string CheckWait(ScriptCommand& c) { return NumberArg(c, 0, Kind::Seconds, "wait needs seconds"); }

// With no argument c.numbers stays empty, which RunWaitRequests reads as its default of 10
// seconds.
std::string CheckWaitRequests(ScriptCommand& c) {
  return c.args.empty() ? std::string() : NumberArg(c, 0, Kind::Seconds, "wait-requests needs seconds");
}

std::string CheckFrames(ScriptCommand& c) { return NumberArg(c, 0, Kind::Count, "frames needs a whole number"); }

std::string CheckKey(ScriptCommand& c) {
  if (c.args[0] != "down" && c.args[0] != "up") return "key needs down or up";
  // RunKey dereferences the same lookup without a test, so an unknown name has to be stopped here.
  if (!KeyCodeFromName(c.args[1])) return "unknown key '" + c.args[1] + "'";
  return {};
}

std::string CheckMove(ScriptCommand& c) {
  // The table allows 4 to 7 arguments; 5 or 6 would be an incomplete rotation. RunMove therefore
  // finds either 3 or 6 numbers.
  if (c.args.size() != 4 && c.args.size() != 7) return "move needs PATH X Y Z [RX RY RZ]";
  for (size_t i = 1; i < c.args.size(); ++i)
    if (std::string why = NumberArg(c, i, Kind::Float32, "move needs numbers, not '" + c.args[i] + "'"); !why.empty())
      return why;
  return {};
}

std::string CheckTrafficCar(ScriptCommand& c) {
  const std::string needs = "traffic-car needs X Z HEADING [LOOK]";
  for (size_t i = 0; i < 3; ++i)
    if (std::string why = NumberArg(c, i, Kind::Float32, needs); !why.empty()) return why;
  // LOOK is read as a Count because RunTrafficCar casts it to size_t, where a negative number
  // would wrap to a huge one.
  return c.args.size() == 4 ? NumberArg(c, 3, Kind::Count, needs) : std::string();
}

std::string CheckSetPref(ScriptCommand& c) {
  const std::string& type = c.args[0];
  if (type != "int" && type != "float" && type != "string") return "set-pref needs int, float or string";
  // A string's value is taken from c.rest, so it may be several words and puts nothing in
  // c.numbers.
  if (type == "string") return {};
  const std::string needs =
      type == "int" ? "set-pref int needs a 32-bit whole number" : "set-pref float needs a number";
  // The table sets no upper limit because of the string form, so the numeric forms enforce their
  // exact count here.
  if (c.args.size() != 3) return needs;
  return NumberArg(c, 2, type == "int" ? Kind::Int32 : Kind::Float32, needs);
}

std::string CheckPointer(ScriptCommand& c) {
  if (c.args[0] != "down" && c.args[0] != "move" && c.args[0] != "up") return "pointer needs down, move or up";
  // Three arguments would be PATH and DX without DY. After this test the loop parses either no
  // numbers or two, the two cases RunPointer tells apart.
  if (c.args.size() == 3) return "pointer needs PATH or PATH DX DY";
  for (size_t i = 2; i < c.args.size(); ++i)
    if (std::string why = NumberArg(c, i, Kind::Float32, "pointer needs numbers, not '" + c.args[i] + "'");
        !why.empty())
      return why;
  return {};
}

std::string CheckApp(ScriptCommand& c) {
  return AppLifecycleEventFromName(c.args[0]) ? std::string()
                                              : "app needs background, foreground, low-memory or terminating";
}

std::string CheckTouch(ScriptCommand& c) {
  if (c.args[0] != "down" && c.args[0] != "move" && c.args[0] != "up") return "touch needs down, move or up";
  // Of the 2 to 5 arguments the table lets through, only 3 (no offset) and 5 (with DX DY) pass.
  // The finger number goes first into c.numbers, so the offset is at 1 and 2.
  if (c.args.size() < 3 || c.args.size() == 4) return "touch needs FINGER PATH or FINGER PATH DX DY";
  if (std::string why = NumberArg(c, 1, Kind::Count, "touch needs a finger number, not '" + c.args[1] + "'");
      !why.empty())
    return why;
  for (size_t i = 3; i < c.args.size(); ++i)
    if (std::string why = NumberArg(c, i, Kind::Float32, "touch needs numbers, not '" + c.args[i] + "'"); !why.empty())
      return why;
  return {};
}

std::string CheckTilt(ScriptCommand& c) {
  // Leaves c.numbers empty, which is how RunTilt knows to clear the tilt instead of setting it.
  if (c.args[0] == "none") return {};
  return NumberArg(c, 0, Kind::Float32, "tilt needs a number from -1 to 1, or none");
}

std::string CheckScroll(ScriptCommand& c) { return NumberArg(c, 0, Kind::Float32, "scroll needs a number of notches"); }

std::string CheckTrueFalse(ScriptCommand& c) {
  // Shared by expect-active and set-active, hence c.name in the message. Other spellings such as
  // True or 1 are refused, so the run functions need only compare with "true".
  if (c.args[1] != "true" && c.args[1] != "false") return c.name + " needs true or false";
  return {};
}

std::string CheckAd(ScriptCommand& c) {
  return AdOutcomeFromName(c.args[0]) ? std::string() : "ad needs finish, skip, fail or close";
}

std::string CheckExpectAd(ScriptCommand& c) {
  // RunExpectAd dereferences this lookup, so the name or index must resolve here.
  if (!AdNetworksConfig::NetworkIndex(c.args[0]))
    return "expect-ad needs a network: meridian, kestrel, playfield, files or 0..3";
  if (c.args[1] != "interstitial" && c.args[1] != "rewarded") return "expect-ad needs interstitial or rewarded";
  return c.args.size() == 3 ? NumberArg(c, 2, Kind::Seconds, "expect-ad needs seconds") : std::string();
}

std::string CheckContactSheet(ScriptCommand& c) {
  if (c.args.size() < 2) return {};
  if (std::string why = NumberArg(c, 1, Kind::Count, "contact-sheet needs a number of columns"); !why.empty())
    return why;
  // The column count is the only number this command parses, so it is at index 0 although it is
  // argument 1. A negative count has already failed as a Count; this refuses 0 and anything above
  // 16.
  return c.numbers[0] >= 1 && c.numbers[0] <= 16 ? std::string() : "contact-sheet takes 1 to 16 columns";
}

std::string CheckNetwork(ScriptCommand& c) {
  return c.args[0] == "online" || c.args[0] == "offline" ? std::string() : "network needs online or offline";
}

// ---- running ----

// The state of a running script.
struct ScriptRun {
  // Borrowed from RunScript's caller; it has to outlive the run.
  ScriptHost& host;
  std::ostream& out;
  uint64_t logMark = 0;                  // the newest log line an expect-log has looked at
  std::vector<std::string> screenshots;  // taken so far, for contact-sheet
};

// Empty: go on with the next command; otherwise the run ends with this status.
using Outcome = std::optional<int>;
// No value means go on. Any value ends the run, 0 included, so an Outcome must be tested for
// having a value, not for being nonzero.
constexpr Outcome kGoOn = std::nullopt;

// Reports to the error stream, not to the script's own output, and returns status 1, so a run
// function can fail with a single return.
Outcome Failed(const ScriptCommand& c, const std::string& what) {
  std::cerr << "script line " << c.line << ": " << c.name << " failed: " << what << std::endl;
  return 1;
}

std::string FormatValue(const PrefValue& v) {
  if (const int32_t* i = std::get_if<int32_t>(&v)) return std::to_string(*i);
  if (const float* f = std::get_if<float>(&v)) {
    std::ostringstream ss;
    // The stream's default of six significant digits prints 0.5 as 0.5, where std::to_string would
    // give 0.500000.
    ss << *f;
    return ss.str();
  }
  return std::get<std::string>(v);
}

// ACTUAL receives the current value, or a note that the key is missing, for the failure message;
// without an engine it is left as it was. Integers and strings are compared as text, so a stored 5
// matches "5" but not "05".
bool PrefMatches(const std::string& key, const std::string& expected, std::string& actual) {
  Engine* e = Engine::Current();
  if (!e) return false;
  for (const auto& [k, v] : e->prefs().All()) {
    if (k != key) continue;
    actual = FormatValue(v);
    // Floats are compared as numbers, since a stored 0.1f is not exactly 0.1 and its text is
    // rounded. The tolerance is 0.0001 up to a magnitude of 1 and grows with the expected value
    // beyond it: expecting 2000 allows 0.2 either way.
    if (const float* f = std::get_if<float>(&v)) {
      double want = 0.0;
      return ParseDouble(expected, &want) == NumberError::None &&
             std::abs(*f - want) <= 1e-4 * std::max(1.0, std::abs(want));
    }
    return actual == expected;
  }
  actual = "(no such key)";
  return false;
}

Outcome RunWait(const ScriptCommand& c, ScriptRun& r) {
  // The tiny allowance keeps rounding from costing an extra frame: if the steps of a one-second
  // wait add up to 0.9999999999999999, the wait is over. The loop relies on the host's frame
  // moving this clock forward.
  const double until = Time::realtimeSinceStartup() + c.numbers[0] - 1e-9;
  while (Time::realtimeSinceStartup() < until && !Application::quitRequested()) r.host.frame();
  return kGoOn;
}

Outcome RunWaitRequests(const ScriptCommand& c, ScriptRun& r) {
  const double seconds = c.numbers.empty() ? 10.0 : c.numbers[0];
  // Running out of time is only a warning in the log, not a failure, so a slow download does not
  // end the script.
  if (!BackgroundWork::RunFramesUntilIdle(seconds, r.host.frame))
    Log::Warning("wait-requests: " + std::to_string(BackgroundWork::InFlight()) + " downloads still running after " +
                 std::to_string(seconds) + " s; the script goes on.");
  return kGoOn;
}

Outcome RunFrames(const ScriptCommand& c, ScriptRun& r) {
  // The counter is a double because c.numbers holds doubles. A count of 0 runs no frame, and a
  // quit request ends the loop early.
  for (double i = 0; i < c.numbers[0] && !Application::quitRequested(); ++i) r.host.frame();
  return kGoOn;
}

Outcome RunLoad(const ScriptCommand& c, ScriptRun& r) {
  // Tested first so that a misspelt name fails on this script line instead of being passed on to
  // the loader.
  if (!SceneManager::HasScene(c.args[0])) return Failed(c, "no scene named '" + c.args[0] + "'");
  SceneManager::LoadScene(c.args[0]);
  // One frame runs before the next command, so that command meets the game as it is after a frame
  // with the load requested.
  r.host.frame();
  return kGoOn;
}

// Calls the button itself, with no screen position or pointer event; use pointer or touch to go
// through the interface's event system. No frame runs here.
Outcome RunClick(const ScriptCommand& c, ScriptRun&) {
  GameObject* go = GameObject::Find(c.args[0]);
  Button* b = go ? go->GetComponent<Button>() : nullptr;
  if (!b) return Failed(c, "no active button at '" + c.args[0] + "'");
  if (!b->Click()) return Failed(c, "the button at '" + c.args[0] + "' is not interactable");
  return kGoOn;
}

// Serves both press and release. Neither runs a frame, so holding a control for two seconds takes
// press, wait 2, release.
Outcome RunPressOrRelease(const ScriptCommand& c, ScriptRun&) {
  GameObject* go = GameObject::Find(c.args[0]);
  HoldButton* b = go ? go->GetComponent<HoldButton>() : nullptr;
  if (!b) return Failed(c, "no active hold control at '" + c.args[0] + "'");
  if (c.name == "press")
    b->Press();
  else
    b->Release();
  return kGoOn;
}

Outcome RunKey(const ScriptCommand& c, ScriptRun&) {
  // Only sets the key's state. Without a frames or wait between key down and key up, no frame runs
  // while the key is down.
  if (Engine* e = Engine::Current()) e->input().SetKey(*KeyCodeFromName(c.args[1]), c.args[0] == "down");
  return kGoOn;
}

Outcome RunPointer(const ScriptCommand& c, ScriptRun&) {
  // The path is looked up again for down, move and up alike, so the element must still be there
  // when the pointer is released.
  GameObject* go = GameObject::Find(c.args[1]);
  const std::optional<UiRect> rect = go ? ScreenRectOf(*go) : std::nullopt;
  if (!rect) return Failed(c, "no active interface element at '" + c.args[1] + "'");
  const Vec2 moved =
      c.numbers.size() == 2 ? Vec2(static_cast<float>(c.numbers[0]), static_cast<float>(c.numbers[1])) : Vec2(0.f);
  // The offset is from the element's centre as it is now, not from the previous pointer position.
  // With the centre at (100, 200), move PATH 40 0 goes to (140, 200), and an up without an offset
  // returns to (100, 200).
  const Vec2 at = rect->center() + moved;
  // Set before the event goes out, so code that reads the pointer position while handling it sees
  // the same place.
  if (Engine* e = Engine::Current()) e->input().SetPointerPosition(at);
  if (c.args[0] == "down")
    EventSystem::PointerDown(at);
  else if (c.args[0] == "move")
    EventSystem::PointerMove(at);
  else
    EventSystem::PointerUp(at);
  return kGoOn;
}

// In a window the event goes onto SDL's queue and takes the window's own
// path at the end of the frame; headless it goes straight to the engine.
Outcome RunApp(const ScriptCommand& c, ScriptRun&) {
  const AppLifecycleEvent event = *AppLifecycleEventFromName(c.args[0]);
  if (WindowSystem* window = WindowSystem::Find()) {
    // Nothing here runs a frame, so in a window the next command runs before the event is handled
    // unless the script waits in between.
    if (!window->PushAppEvent(event)) return Failed(c, "the window did not take the app event");
  } else if (Engine* e = Engine::Current()) {
    e->HandleAppLifecycle(event);
  }
  return kGoOn;
}

// A finger at the centre of PATH's element, moved DX DY window pixels (it may
// end outside the window); several fingers may be down at once.
Outcome RunTouch(const ScriptCommand& c, ScriptRun&) {
  GameObject* go = GameObject::Find(c.args[2]);
  const std::optional<UiRect> rect = go ? ScreenRectOf(*go) : std::nullopt;
  if (!rect) return Failed(c, "no active interface element at '" + c.args[2] + "'");
  const auto finger = static_cast<int64_t>(c.numbers[0]);
  const Vec2 moved =
      c.numbers.size() == 3 ? Vec2(static_cast<float>(c.numbers[1]), static_cast<float>(c.numbers[2])) : Vec2(0.f);
  const Vec2 at = rect->center() + moved;
  using Action = WindowSystem::FingerAction;
  const Action action = c.args[0] == "down" ? Action::Down : c.args[0] == "move" ? Action::Move : Action::Up;
  // With a window the touch goes in as a finger event and the function returns, so the same touch
  // is not sent to the event system a second time below.
  if (WindowSystem* window = WindowSystem::Find()) {
    if (!window->PushFinger(action, finger, at)) return Failed(c, "the window did not take the touch");
    return kGoOn;
  }
  // Down, move and up of one finger must carry the same pointer id, so the id is derived from the
  // script's finger number each time.
  const int id = EventSystem::FingerPointerId(finger);
  if (action == Action::Down)
    EventSystem::PointerDown(at, id);
  else if (action == Action::Move)
    EventSystem::PointerMove(at, id);
  else
    EventSystem::PointerUp(at, id);
  return kGoOn;
}

Outcome RunTilt(const ScriptCommand& c, ScriptRun&) {
  Engine* e = Engine::Current();
  if (!e) return kGoOn;
  if (c.numbers.empty())
    e->input().ClearTilt();
  else
    e->input().SetTilt(static_cast<float>(c.numbers[0]));
  return kGoOn;
}

Outcome RunScroll(const ScriptCommand& c, ScriptRun&) {
  if (Engine* e = Engine::Current()) e->input().AddScroll(static_cast<float>(c.numbers[0]));
  return kGoOn;
}

Outcome RunMove(const ScriptCommand& c, ScriptRun&) {
  // Inactive objects are found too, so something can be placed before it is switched on.
  GameObject* go = GameObject::FindIncludingInactive(c.args[0]);
  if (!go) return Failed(c, "no object at '" + c.args[0] + "'");
  const auto& n = c.numbers;
  const Vec3 p(static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]));
  // Six numbers are a position and a rotation; with three, only the position is set.
  if (n.size() == 6) {
    go->transform().SetPositionAndRotation(
        p, QuatFromEuler({static_cast<float>(n[3]), static_cast<float>(n[4]), static_cast<float>(n[5])}));
  } else {
    go->transform().SetPosition(p);
  }
  return kGoOn;
}

// The lane point nearest a place on the ground, among the lanes running within
// 45 degrees of a heading, for traffic-car.
struct LaneSpot {
  int lane = -1;
  float along = 0.f;                                   // metres from the lane's start
  float off = std::numeric_limits<float>::infinity();  // metres from the place
};

// Projects PLACE onto each lane segment and keeps the closest point. For a segment from (0, 0) to
// (0, 10), PLACE (3, 4) and heading (0, 1): t is 40 / 100 = 0.4, the nearest point is (0, 4), off
// is 3, and along is the segment's start plus 4. HEADING must have length 1, because the dot
// product is compared with a cosine. When no segment fits, the result keeps lane -1 and an
// infinite distance.
LaneSpot NearestLaneSpot(const LaneGraph& g, Vec2 place, Vec2 heading) {
  LaneSpot best;
  for (int lane = 0; lane < static_cast<int>(g.laneCount()); ++lane) {
    const LaneGraph::Lane& l = g.lane(lane);
    for (size_t i = 1; i < l.points.size(); ++i) {
      // The search is on the ground plane: a Vec2 here holds x and z, and height is ignored.
      const Vec2 a{l.points[i - 1].x, l.points[i - 1].z}, b{l.points[i].x, l.points[i].z};
      const Vec2 ab = b - a;
      const float len = glm::length(ab);
      // The length is tested before the division, so repeated points are skipped; 0.7071 is the
      // cosine of 45 degrees.
      if (!(len > 0.f) || glm::dot(ab / len, heading) < 0.7071f) continue;
      // The clamp keeps the point on the segment; without it a place beyond the end would be
      // measured to the line's extension, where there is no lane.
      const float t = std::clamp(glm::dot(place - a, ab) / (len * len), 0.f, 1.f);
      const float off = glm::length(place - (a + ab * t));
      if (off < best.off) best = {lane, l.along[i - 1] + t * len, off};
    }
  }
  return best;
}

// Puts a standing traffic car on the lane spot nearest X Z heading HEADING
// (degrees, as `move` turns an object: 0 along +z, 90 along +x), so a view
// of traffic can be set up the same every time. Needs traffic switched on.
Outcome RunTrafficCar(const ScriptCommand& c, ScriptRun&) {
  TrafficSpawner* spawner = FindObjectOfType<TrafficSpawner>();
  TrafficManager* manager = FindObjectOfType<TrafficManager>();
  // Both are needed: the manager holds the lane graph to search and the spawner makes the car.
  if (!spawner || !manager)
    return Failed(c, "no traffic is switched on here; load a scene in traffic mode (set-pref int scene 1) first");
  const auto& n = c.numbers;
  // The heading is turned into a direction by the same Euler conversion RunMove uses, so a heading
  // of 90 means the same in both commands.
  const Vec3 forward = QuatFromEuler({0.f, static_cast<float>(n[2]), 0.f}) * Vec3{0.f, 0.f, 1.f};
  const LaneSpot spot = NearestLaneSpot(manager->lanes, {static_cast<float>(n[0]), static_cast<float>(n[1])},
                                        glm::normalize(Vec2{forward.x, forward.z}));
  constexpr float kNearEnough = 10.f;  // metres: farther off, the place is not on a road going that way
  // Also catches the case of no matching lane, whose distance is infinite, so the lane index -1
  // never reaches SpawnCar.
  if (spot.off > kNearEnough) return Failed(c, "no lane runs that way within 10 m of that place");
  const size_t look = n.size() == 4 ? static_cast<size_t>(n[3]) : 0;
  if (!spawner->SpawnCar(spot.lane, spot.along, 0.f, 1.f, look)) return Failed(c, "the traffic car was not spawned");
  return kGoOn;
}

Outcome RunSetPref(const ScriptCommand& c, ScriptRun&) {
  const auto& a = c.args;
  if (a[0] == "int")
    PlayerPrefs::SetInt(a[1], static_cast<int32_t>(c.numbers[0]));
  else if (a[0] == "float")
    PlayerPrefs::SetFloat(a[1], static_cast<float>(c.numbers[0]));
  else
    PlayerPrefs::SetString(a[1], c.rest);
  return kGoOn;
}

Outcome RunExpectPref(const ScriptCommand& c, ScriptRun&) {
  std::string actual;
  if (!PrefMatches(c.args[0], c.rest, actual))
    return Failed(c, "preference '" + c.args[0] + "' is " + actual + ", expected " + c.rest);
  return kGoOn;
}

Outcome RunExpectText(const ScriptCommand& c, ScriptRun&) {
  GameObject* go = GameObject::FindIncludingInactive(c.args[0]);
  Text* t = go ? go->GetComponent<Text>() : nullptr;
  if (!t) return Failed(c, "no text at '" + c.args[0] + "'");
  // The whole text must match exactly. With nothing after the path c.rest is empty, so the command
  // then expects an empty label. Labels on inactive objects can be read too.
  if (t->text != c.rest)
    return Failed(c, "text at '" + c.args[0] + "' is \"" + t->text + "\", expected \"" + c.rest + "\"");
  return kGoOn;
}

Outcome RunExpectActive(const ScriptCommand& c, ScriptRun&) {
  // The search includes inactive objects; otherwise expecting false would fail for want of the
  // object.
  GameObject* go = GameObject::FindIncludingInactive(c.args[0]);
  if (!go) return Failed(c, "no object at '" + c.args[0] + "'");
  const bool want = c.args[1] == "true";
  if (go->activeInHierarchy() != want)
    return Failed(c, "'" + c.args[0] + "' is " + (go->activeInHierarchy() ? "active" : "inactive") + ", expected " +
                         (want ? "active" : "inactive"));
  return kGoOn;
}

Outcome RunSetActive(const ScriptCommand& c, ScriptRun&) {
  // Must find inactive objects, or set-active could never switch one back on.
  GameObject* go = GameObject::FindIncludingInactive(c.args[0]);
  if (!go) return Failed(c, "no object at '" + c.args[0] + "'");
  go->SetActive(c.args[1] == "true");
  return kGoOn;
}

// Looks only at lines already logged and runs no frames, so a script has to wait for the message
// first. A success uses up all the lines read, not just those up to the match: with "a" then "b"
// logged, expecting a and then b fails, because the first command moved the mark past both.
Outcome RunExpectLog(const ScriptCommand& c, ScriptRun& r) {
  bool found = false;
  uint64_t newest = r.logMark;
  for (const LogLine& l : Log::LinesAfter(r.logMark)) {
    newest = l.sequence;
    // No early exit on a match: the loop has to reach the last line to learn the newest sequence
    // number.
    if (!found && l.text.find(c.rest) != std::string::npos) found = true;
  }
  if (!found) return Failed(c, "no log line containing \"" + c.rest + "\" since the previous expect-log");
  r.logMark = newest;
  return kGoOn;
}

Outcome RunEcho(const ScriptCommand& c, ScriptRun& r) {
  r.out << c.rest << std::endl;
  return kGoOn;
}

Outcome RunDump(const ScriptCommand& c, ScriptRun&) {
  // Opening replaces a file already there but does not create missing folders; that case ends in
  // the failure below.
  std::ofstream f(c.args[0]);
  if (!f) return Failed(c, "cannot write '" + c.args[0] + "'");
  f << DumpJson(StateToJson(), 2) << "\n";
  f.close();  // a full disk shows when the buffer goes out
  if (!f) return Failed(c, "could not write all of '" + c.args[0] + "' (disk full?)");
  return kGoOn;
}

Outcome RunScreenshot(const ScriptCommand& c, ScriptRun& r) {
  // An empty function means the host cannot take pictures.
  if (!r.host.screenshot) return Failed(c, "no window to take a screenshot of; run with --windowed");
  if (!r.host.screenshot(c.args[0])) return Failed(c, "could not save '" + c.args[0] + "'");
  // Remembered only after a successful save, so the contact sheet is not given a picture that
  // failed.
  r.screenshots.push_back(c.args[0]);
  return kGoOn;
}

// Every screenshot taken so far on one sheet, each captioned with its file's name.
Outcome RunContactSheet(const ScriptCommand& c, ScriptRun& r) {
  std::vector<ContactSheetPicture> pictures;
  // The caption is the file name without folder or extension: shots/menu.png becomes menu. The
  // list is not cleared, so a later sheet contains these pictures again.
  for (const std::string& shot : r.screenshots) pictures.push_back({shot, std::filesystem::path(shot).stem().string()});
  ContactSheetLayout layout;
  // Without a column count the layout's own default stands.
  if (!c.numbers.empty()) layout.columns = static_cast<int>(c.numbers[0]);
  std::string why;
  if (!WriteContactSheet(pictures, c.args[0], layout, &why)) return Failed(c, why);
  r.out << "contact sheet of " << pictures.size() << " screens written to " << c.args[0] << std::endl;
  return kGoOn;
}

// Ends the ad on screen as its controls would; its events land within the frame run here.
Outcome RunAd(const ScriptCommand& c, ScriptRun& r) {
  if (!AdNetwork::EndOnScreen(*AdOutcomeFromName(c.args[0]))) return Failed(c, "no ad is on screen");
  r.host.frame();
  return kGoOn;
}

// Runs frames until the named network's ad of that kind is on screen (at most SECONDS, default 10).
Outcome RunExpectAd(const ScriptCommand& c, ScriptRun& r) {
  const int network = *AdNetworksConfig::NetworkIndex(c.args[0]);
  const AdFormat format = c.args[1] == "rewarded" ? AdFormat::Rewarded : AdFormat::Interstitial;
  // Here the tiny allowance is added, so a clock that lands exactly on the deadline still gets one
  // more frame.
  const double until = Time::realtimeSinceStartup() + (c.numbers.empty() ? 10.0 : c.numbers[0]) + 1e-9;
  auto wanted = [&] {
    const auto ad = AdNetwork::OnScreen();
    return ad && ad->network == network && ad->format == format;
  };
  while (!wanted() && Time::realtimeSinceStartup() < until && !Application::quitRequested()) r.host.frame();
  // Asked again because the loop also ends on a timeout or a quit request. An ad already on screen
  // passes without a frame being run.
  if (wanted()) return kGoOn;
  const auto ad = AdNetwork::OnScreen();
  return Failed(c, ad ? std::string("the ad on screen is ") + AdNetworksConfig::kIds[static_cast<size_t>(ad->network)] +
                            " " + AdFormatName(ad->format)
                      : std::string("no ad is on screen"));
}

Outcome RunNetwork(const ScriptCommand& c, ScriptRun&) {
  Application::SetInternetReachable(c.args[0] == "online");
  return kGoOn;
}

// The 0 is a value, so it ends the run as a success and later commands are skipped. It does not
// itself ask the application to quit.
Outcome RunQuit(const ScriptCommand&, ScriptRun&) { return 0; }

// One script command: its arguments, its checks when the script is read and
// what it does when run.
struct CommandSpec {
  const char* name;
  // Counts arguments without the command's name, whereas textFrom counts tokens with it: argument
  // 0 is token 1.
  size_t minArgs;
  size_t maxArgs;                          // kText: any number (free text)
  size_t textFrom;                         // the token where the free text (ScriptCommand::rest) starts; 0: none
  // Runs at parse time and also fills c.numbers, so a command whose run function reads numbers
  // needs one.
  std::string (*check)(ScriptCommand& c);  // null: nothing to check
  Outcome (*run)(const ScriptCommand& c, ScriptRun& r);
};
constexpr size_t kText = static_cast<size_t>(-1);

// The minimum counts protect the check and run functions, which index arguments directly; lowering
// one means revisiting both functions. In expect-text the text starts at token 2 while only one
// argument is required, which is what allows an empty expected text.
const CommandSpec kCommands[] = {
    {"wait", 1, 1, 0, CheckWait, RunWait},
    {"wait-requests", 0, 1, 0, CheckWaitRequests, RunWaitRequests},
    {"frames", 1, 1, 0, CheckFrames, RunFrames},
    {"load", 1, 1, 0, nullptr, RunLoad},
    {"click", 1, 1, 0, nullptr, RunClick},
    {"press", 1, 1, 0, nullptr, RunPressOrRelease},
    {"release", 1, 1, 0, nullptr, RunPressOrRelease},
    {"key", 2, 2, 0, CheckKey, RunKey},
    {"move", 4, 7, 0, CheckMove, RunMove},
    {"pointer", 2, 4, 0, CheckPointer, RunPointer},
    {"touch", 2, 5, 0, CheckTouch, RunTouch},
    {"app", 1, 1, 0, CheckApp, RunApp},
    {"tilt", 1, 1, 0, CheckTilt, RunTilt},
    {"scroll", 1, 1, 0, CheckScroll, RunScroll},
    {"set-pref", 3, kText, 3, CheckSetPref, RunSetPref},
    {"traffic-car", 3, 4, 0, CheckTrafficCar, RunTrafficCar},
    {"expect-pref", 2, kText, 2, nullptr, RunExpectPref},
    {"expect-text", 1, kText, 2, nullptr, RunExpectText},
    {"expect-active", 2, 2, 0, CheckTrueFalse, RunExpectActive},
    {"expect-log", 1, kText, 1, nullptr, RunExpectLog},
    {"echo", 0, kText, 1, nullptr, RunEcho},
    {"dump", 1, 1, 0, nullptr, RunDump},
    {"screenshot", 1, 1, 0, nullptr, RunScreenshot},
    {"contact-sheet", 1, 2, 0, CheckContactSheet, RunContactSheet},
    {"set-active", 2, 2, 0, CheckTrueFalse, RunSetActive},
    {"ad", 1, 1, 0, CheckAd, RunAd},
    {"expect-ad", 2, 3, 0, CheckExpectAd, RunExpectAd},
    {"network", 1, 1, 0, CheckNetwork, RunNetwork},
    {"quit", 0, 0, 0, nullptr, RunQuit},
};

// Used when parsing and again when running, since a ScriptCommand carries only the name. The
// pointer is into the static table, so it stays valid.
const CommandSpec* FindCommand(const std::string& name) {
  for (const CommandSpec& entry : kCommands)
    if (name == entry.name) return &entry;
  return nullptr;
}

}  // namespace

// All or nothing: the first bad line sets the error and empties the command list, so a script with
// a mistake near its end does not run halfway. A text of only blank lines and comments gives no
// commands and no error.
ScriptParse ParseScript(const std::string& text) {
  ScriptParse result;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counted before blank lines and comments are skipped, so the number matches what an editor
    // shows.
    ++number;
    while (!line.empty() && line.back() == '\r') line.pop_back();  // Windows line ends
    size_t first = 0;
    while (first < line.size() && IsBlank(line[first])) ++first;
    // A # starts a comment only as the first character that is not blank; in echo a # b it is part
    // of the text. Past this test the line has at least one token, so tokens[0] exists.
    if (first == line.size() || line[first] == '#') continue;
    std::vector<std::string> tokens;
    std::vector<size_t> starts;
    auto fail = [&](const std::string& why) {
      result.error = "line " + std::to_string(number) + ": " + why + ": " + line;
      result.commands.clear();
      return result;
    };
    if (!Tokenize(line, tokens, starts)) return fail("unclosed quote");
    ScriptCommand c;
    c.line = number;
    c.name = tokens[0];
    c.args.assign(tokens.begin() + 1, tokens.end());
    const CommandSpec* entry = FindCommand(c.name);
    if (!entry) return fail("unknown command '" + c.name + "'");
    // Must come before the check function, which reads arguments without testing that they are
    // there.
    if (c.args.size() < entry->minArgs || (entry->maxArgs != kText && c.args.size() > entry->maxArgs))
      return fail("wrong number of arguments for " + c.name);
    // Cut from the raw line instead of joined from the tokens, so the spacing inside the text
    // survives: echo a   b keeps its three spaces. If no token starts there, rest stays empty.
    if (entry->textFrom > 0 && starts.size() > entry->textFrom) c.rest = Unquote(line.substr(starts[entry->textFrom]));
    if (entry->check)
      if (std::string why = entry->check(c); !why.empty()) return fail(why);
    result.commands.push_back(std::move(c));
  }
  return result;
}

// Returns 0 when the commands run out, at quit or when the application asks to quit, and 1 when a
// command fails or there is no engine.
int RunScript(const std::vector<ScriptCommand>& commands, ScriptHost& host) {
  // The log mark starts at the newest line, so the first expect-log does not match something
  // logged before the script began.
  ScriptRun run{host, host.out ? *host.out : std::cout, Log::LastSequence()};
  for (const ScriptCommand& c : commands) {
    // Tested before each command, because many run functions quietly do nothing without an engine
    // and the script would seem to pass.
    if (!Engine::Current()) return 1;
    const CommandSpec* entry = FindCommand(c.name);
    if (!entry) return *Failed(c, "unknown command");  // ParseScript made C: not reached
    if (const Outcome end = entry->run(c, run)) return *end;
    // Comes after the command's own outcome, so a quit during wait ends with 0, while a quit that
    // leaves expect-ad without its ad still ends with 1.
    if (Application::quitRequested()) return 0;
  }
  return 0;
}

}  // namespace fr
