/*
 * Reads a text script with one command per line and plays it against the running engine.
 * ParseScript splits each line, checks it against a table of argument counts and then by value,
 * and yields either the commands or the first error. RunScript relies on those checks: it converts
 * numbers and key names without testing them again, so its commands should come from ParseScript.
 * Game time passes through the host's frame function, and the run ends at the first failed
 * command, at a quit or after the last command.
 */
#include "app/script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/state_dump.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/background.h"
#include "platform/prefs.h"
#include "platform/ui.h"

namespace fr {

namespace {

// Splits LINE at blanks; "double quoted" runs are one argument. Returns false on an open quote.
bool Tokenize(const std::string& line, std::vector<std::string>& out, std::vector<size_t>& starts) {
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i >= line.size()) break;
    // Offset of the token in LINE, opening quote included; ParseScript uses it to cut free text
    // from the raw line with its blanks intact. For `echo  a  b` the starts are 0, 6 and 9.
    starts.push_back(i);
    std::string tok;
    // Only a quote at the start of a token opens a quoted run; within a word it is an ordinary
    // character. Two quotes with nothing between them give an empty argument.
    if (line[i] == '"') {
      const size_t close = line.find('"', i + 1);
      if (close == std::string::npos) return false;
      tok = line.substr(i + 1, close - i - 1);
      i = close + 1;
    } else {
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) tok += line[i++];
    }
    out.push_back(std::move(tok));
  }
  return true;
}

// Trailing blanks go first, so a closing quote followed by blanks is still recognised; blanks
// inside the quotes stay.
std::string Unquote(std::string s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
  return s;
}

// The whole of S must be one finite number: for "1.5s" from_chars stops at the s, short of the
// end, so the result is false. "inf" parses but is turned down by isfinite.
bool ToDouble(const std::string& s, double& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

bool ToInt(const std::string& s, long& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

struct Shape {
  const char* name;
  size_t minArgs;
  size_t maxArgs;  // SIZE_MAX: free text
};
constexpr size_t kText = static_cast<size_t>(-1);
// A new command needs an entry here and a branch in RunScript; with the entry alone it would be
// accepted and do nothing.
const Shape kShapes[] = {
    {"wait", 1, 1},        {"frames", 1, 1},      {"load", 1, 1},          {"click", 1, 1},
    {"press", 1, 1},       {"release", 1, 1},     {"key", 2, 2},           {"move", 4, 7},
    {"set-pref", 3, kText}, {"expect-pref", 2, kText}, {"expect-text", 1, kText}, {"expect-active", 2, 2},
    {"expect-log", 1, kText}, {"echo", 0, kText}, {"dump", 1, 1},        {"screenshot", 1, 1},
    {"set-active", 2, 2},   {"quit", 0, 0},        {"wait-requests", 0, 1},
};

// Returns the reason C is refused, or an empty string. The plain indexing of a[0] to a[2] relies
// on the count check made before the call, so lowering a minimum in kShapes means guarding the
// index here and in RunScript.
std::string CheckArgs(const ScriptCommand& c) {
  const auto& a = c.args;
  auto num = [](const std::string& s) {
    double d;
    return ToDouble(s, d);
  };
  // stod throws on text that is no number, so num has to come first. Zero is accepted and runs no
  // frame.
  if (c.name == "wait" && (!num(a[0]) || std::stod(a[0]) < 0)) return "wait needs seconds";
  if (c.name == "wait-requests" && !a.empty() && (!num(a[0]) || std::stod(a[0]) < 0))
    return "wait-requests needs seconds";
  if (c.name == "frames") {
    long n;
    if (!ToInt(a[0], n) || n < 0) return "frames needs a whole number";
  }
  if (c.name == "key") {
    if (a[0] != "down" && a[0] != "up") return "key needs down or up";
    if (!KeyCodeFromName(a[1])) return "unknown key '" + a[1] + "'";
  }
  if (c.name == "move") {
    // The table can only give a range, 4 to 7, so 5 and 6 arguments are refused here.
    if (a.size() != 4 && a.size() != 7) return "move needs PATH X Y Z [RX RY RZ]";
    for (size_t i = 1; i < a.size(); ++i)
      if (!num(a[i])) return "move needs numbers, not '" + a[i] + "'";
  }
  if (c.name == "set-pref") {
    if (a[0] != "int" && a[0] != "float" && a[0] != "string") return "set-pref needs int, float or string";
    long n;
    // RunScript casts the value to int32_t, so 2147483647 passes and 2147483648 is refused.
    if (a[0] == "int" && (a.size() != 3 || !ToInt(a[2], n) || n < INT32_MIN || n > INT32_MAX))
      return "set-pref int needs a 32-bit whole number";
    if (a[0] == "float" && (a.size() != 3 || !num(a[2]))) return "set-pref float needs a number";
  }
  if ((c.name == "expect-active" || c.name == "set-active") && a[1] != "true" && a[1] != "false")
    return c.name + " needs true or false";
  return {};
}

}  // namespace

ScriptParse ParseScript(const std::string& text) {
  ScriptParse result;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // getline leaves the \r of a CRLF file, and a blank line would then not count as blank below.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    std::vector<std::string> tokens;
    std::vector<size_t> starts;
    // An error voids the whole script: commands already read are dropped, so the part before the
    // bad line is not run either.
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
    const Shape* shape = nullptr;
    for (const Shape& s : kShapes)
      if (c.name == s.name) shape = &s;
    if (!shape) return fail("unknown command '" + c.name + "'");
    if (c.args.size() < shape->minArgs || (shape->maxArgs != kText && c.args.size() > shape->maxArgs))
      return fail("wrong number of arguments for " + c.name);
    // Free text: after the name (echo, expect-log) or after the first argument.
    const bool afterName = c.name == "echo" || c.name == "expect-log";
    // Index in starts of the first free-text token, where starts[0] is the command name. `echo a
    // b` is cut from starts[1]; `expect-text Title New game` from starts[2], which leaves "New
    // game".
    const size_t skip = afterName ? 1 : 2;
    if (starts.size() > skip) {
      c.rest = Unquote(line.substr(starts[skip]));
    } else if (starts.size() == skip && c.name == "expect-text") {
      // A path alone means that the text is expected to be empty.
      c.rest.clear();
    }
    // Type and key come before the value, so the cut moves one token further: `set-pref string k a
    // b` gives "a b".
    if (c.name == "set-pref" && starts.size() > 3) c.rest = Unquote(line.substr(starts[3]));
    if (c.name == "expect-pref" && starts.size() > 2) c.rest = Unquote(line.substr(starts[2]));
    if (std::string why = CheckArgs(c); !why.empty()) return fail(why);
    result.commands.push_back(std::move(c));
  }
  return result;
}

namespace {

// The stream keeps six significant digits, enough for a message; PrefMatches compares floats as
// numbers instead.
std::string FormatValue(const PrefValue& v) {
  if (const int32_t* i = std::get_if<int32_t>(&v)) return std::to_string(*i);
  if (const float* f = std::get_if<float>(&v)) {
    std::ostringstream ss;
    ss << *f;
    return ss.str();
  }
  return std::get<std::string>(v);
}

bool PrefMatches(const std::string& key, const std::string& expected, std::string& actual) {
  Engine* e = Engine::Current();
  if (!e) return false;
  for (const auto& [k, v] : e->prefs().All()) {
    if (k != key) continue;
    actual = FormatValue(v);
    if (const float* f = std::get_if<float>(&v)) {
      double want;
      // The tolerance is 0.0001 up to a magnitude of 1 and relative above it: 20000 allows a
      // difference of 2.
      return ToDouble(expected, want) && std::abs(*f - want) <= 1e-4 * std::max(1.0, std::abs(want));
    }
    return actual == expected;
  }
  actual = "(no such key)";
  return false;
}

}  // namespace

int RunScript(const std::vector<ScriptCommand>& commands, ScriptHost& host) {
  std::ostream& out = host.out ? *host.out : std::cout;
  // expect-log looks only at lines after this mark, so nothing logged before the script began can
  // satisfy it.
  uint64_t logMark = Log::LastSequence();
  auto failed = [](const ScriptCommand& c, const std::string& what) {
    std::cerr << "script line " << c.line << ": " << c.name << " failed: " << what << std::endl;
    return 1;
  };
  for (const ScriptCommand& c : commands) {
    Engine* e = Engine::Current();
    if (!e) return 1;
    const auto& a = c.args;
    if (c.name == "wait") {
      const double seconds = std::stod(a[0]);
      // The 1e-9 keeps a clock that lands a rounding error short of the target from costing one
      // more frame.
      const double until = Time::realtimeSinceStartup() + seconds - 1e-9;
      while (Time::realtimeSinceStartup() < until && !Application::quitRequested()) host.frame();
    } else if (c.name == "wait-requests") {
      const double seconds = a.empty() ? 10.0 : std::stod(a[0]);
      // Running out of time is only a warning, so a slow download does not fail the script.
      if (!BackgroundWork::RunFramesUntilIdle(seconds, host.frame))
        Log::Warning("wait-requests: " + std::to_string(BackgroundWork::InFlight()) +
                     " downloads still running after " + std::to_string(seconds) + " s; the script goes on.");
    } else if (c.name == "frames") {
      const long n = std::stol(a[0]);
      for (long i = 0; i < n && !Application::quitRequested(); ++i) host.frame();
    } else if (c.name == "load") {
      if (!SceneManager::HasScene(a[0])) return failed(c, "no scene named '" + a[0] + "'");
      SceneManager::LoadScene(a[0]);
      // Gives the load request a frame before the next command looks for objects.
      host.frame();
    } else if (c.name == "click") {
      GameObject* go = GameObject::Find(a[0]);
      Button* b = go ? go->GetComponent<Button>() : nullptr;
      if (!b) return failed(c, "no active button at '" + a[0] + "'");
      if (!b->Click()) return failed(c, "the button at '" + a[0] + "' is not interactable");
    } else if (c.name == "press" || c.name == "release") {
      GameObject* go = GameObject::Find(a[0]);
      HoldButton* b = go ? go->GetComponent<HoldButton>() : nullptr;
      if (!b) return failed(c, "no active hold control at '" + a[0] + "'");
      if (c.name == "press") b->Press();
      else b->Release();
    } else if (c.name == "key") {
      // CheckArgs has already resolved this name, hence the bare dereference. No frame runs here,
      // so a script needs `frames 1` between key down and key up for a frame to pass in between.
      e->input().SetKey(*KeyCodeFromName(a[1]), a[0] == "down");
    } else if (c.name == "move") {
      GameObject* go = GameObject::FindIncludingInactive(a[0]);
      if (!go) return failed(c, "no object at '" + a[0] + "'");
      const Vec3 p(std::stof(a[1]), std::stof(a[2]), std::stof(a[3]));
      if (a.size() == 7) {
        go->transform().SetPositionAndRotation(p, QuatFromEuler({std::stof(a[4]), std::stof(a[5]), std::stof(a[6])}));
      } else {
        go->transform().SetPosition(p);
      }
    } else if (c.name == "set-pref") {
      // Only a string takes rest, so its value may hold blanks; the numbers are the single token
      // a[2].
      if (a[0] == "int") PlayerPrefs::SetInt(a[1], static_cast<int32_t>(std::stol(a[2])));
      else if (a[0] == "float") PlayerPrefs::SetFloat(a[1], std::stof(a[2]));
      else PlayerPrefs::SetString(a[1], c.rest);
    } else if (c.name == "expect-pref") {
      std::string actual;
      if (!PrefMatches(a[0], c.rest, actual))
        return failed(c, "preference '" + a[0] + "' is " + actual + ", expected " + c.rest);
    } else if (c.name == "expect-text") {
      GameObject* go = GameObject::FindIncludingInactive(a[0]);
      Text* t = go ? go->GetComponent<Text>() : nullptr;
      if (!t) return failed(c, "no text at '" + a[0] + "'");
      if (t->text != c.rest) return failed(c, "text at '" + a[0] + "' is \"" + t->text + "\", expected \"" + c.rest + "\"");
    } else if (c.name == "expect-active") {
      GameObject* go = GameObject::FindIncludingInactive(a[0]);
      if (!go) return failed(c, "no object at '" + a[0] + "'");
      const bool want = a[1] == "true";
      if (go->activeInHierarchy() != want)
        return failed(c, "'" + a[0] + "' is " + (go->activeInHierarchy() ? "active" : "inactive") + ", expected " +
                             (want ? "active" : "inactive"));
    } else if (c.name == "set-active") {
      // The lookup includes inactive objects, as `true` is meant for one that is switched off.
      GameObject* go = GameObject::FindIncludingInactive(a[0]);
      if (!go) return failed(c, "no object at '" + a[0] + "'");
      go->SetActive(a[1] == "true");
    } else if (c.name == "expect-log") {
      bool found = false;
      uint64_t newest = logMark;
      for (const LogLine& l : Log::LinesAfter(logMark)) {
        newest = l.sequence;
        if (!found && l.text.find(c.rest) != std::string::npos) found = true;
      }
      if (!found) return failed(c, "no log line containing \"" + c.rest + "\" since the previous expect-log");
      logMark = newest;
    } else if (c.name == "echo") {
      out << c.rest << std::endl;
    } else if (c.name == "dump") {
      std::ofstream f(a[0]);
      if (!f) return failed(c, "cannot write '" + a[0] + "'");
      // The replace handler substitutes invalid UTF-8 in a string, where the default would throw
      // and end the run.
      f << StateToJson().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    } else if (c.name == "screenshot") {
      if (!host.screenshot) return failed(c, "no window to take a screenshot of; run with --windowed");
      if (!host.screenshot(a[0])) return failed(c, "could not save '" + a[0] + "'");
    } else if (c.name == "quit") {
      // Ends the script only; no application quit is requested here.
      return 0;
    }
    // A quit during a command counts as success, and the remaining expectations are not checked.
    if (Application::quitRequested()) return 0;
  }
  return 0;
}

}  // namespace fr
