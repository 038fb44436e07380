/*
 * Turns the command-line arguments into one set of options for the run, or into a message and an
 * exit code when the run should not start. A single table describes the options, and both the
 * parser and the help text walk it, so an option added there is accepted and documented at once.
 * Parsing has two stages: a loop stores the arguments one by one, then a series of checks settles
 * what the combination implies and refuses combinations that clash. Because those checks wait for
 * the whole line, options may come in any order. Some of them read values that earlier ones have
 * changed, so their sequence matters.
 */
#include "app/options.h"

#include <algorithm>

#include "harness/ads_demo.h"
#include "harness/number_text.h"
#include "kernel/store_links.h"
#include "platform/net.h"
#include "promotion/fullscreen_cross_promotion_handler.h"
#include "promotion/self_cross_promotion_handler.h"
#include "settings/graphics_quality.h"

namespace fr {

namespace {

// Leaves the options empty, which tells the caller to stop, and uses exit code 2 to set a refusal
// apart from --help and --version, which also stop but return 0.
ParseResult Fail(const std::string& why) { return {std::nullopt, 2, "freeroam: " + why + " (see freeroam --help)"}; }

// The accepted values of --demo. The help text and the refusal message spell them out separately,
// so a new one has to be added there too. A name starting with "career" also comes under the
// career rules at the end of ParseOptions, which go by that prefix.
const std::vector<std::string> kDemoMissions{"all",    "stunt1", "stunt2", "stunt3", "stunt4", "stunt5",      "drift1",
                                             "drift2", "time1",  "time2",  kAdsDemo, "career", "career-short"};

// What the parser knows besides the options themselves.
struct ParseState {
  // A reference to the options being filled, so whatever an apply function writes here lands
  // directly in the result of ParseOptions.
  AppOptions& o;
  bool windowed = false;
  bool port = false;  // --port was given
};

// One command-line option. A switch sets its flag, a text option stores its
// value and an address option its run setting; any other option with a value
// takes the next argument, and APPLY stores it and returns an empty string,
// or the reason it is refused.
struct OptionSpec {
  const char* name;
  const char* value;  // the value's name in the help, "" for a switch; "[...]" when it may be left out
  const char* help;   // one line per '\n'
  const char* needs;  // the message when the value is missing
  // May be null only in a row that sets flag, text or urlSetting. The parser tries those three
  // first and otherwise calls this without a check.
  std::string (*apply)(ParseState& s, const std::string& value);
  bool AppOptions::*flag = nullptr;         // a switch: what it sets
  std::string AppOptions::*text = nullptr;  // a text value, which may not be empty: where it goes
  const char* urlSetting = nullptr;         // an http or https address: the run setting it sets
};

// Both ends are allowed. The help and error texts of --frame-time repeat these numbers by hand and
// must be changed along with them.
constexpr double kMinFrameTime = 0.0001;
constexpr double kMaxFrameTime = 1.0;

// The help lists the options in the order of these rows. --help and --version have no row:
// ParseOptions handles them itself and UsageText writes their lines.
const OptionSpec kOptions[] = {
    {"--headless", "", "run without a window, on a manual clock, as fast as possible", "", nullptr,
     &AppOptions::headless},
    {"--frame-time", "SECONDS",
     "game time a frame, 0.0001 to 1 (default 0.016667); given in a\nwindow, its clock steps by it instead of "
     "following the wall clock",
     "--frame-time needs seconds between 0.0001 and 1",
     [](ParseState& s, const std::string& v) {
       double d = 0;
       if (ParseDouble(v, &d) != NumberError::None || d < kMinFrameTime || d > kMaxFrameTime)
         return "--frame-time needs seconds between 0.0001 and 1, not '" + v + "'";
       s.o.frameTime = d;
       // Records that a step was asked for, which the number alone cannot show when it equals the
       // default.
       s.o.fixedFrameTime = true;
       return std::string();
     }},
    {"--frames", "N", "headless: stop after N frames", "--frames needs a whole number of frames",
     [](ParseState& s, const std::string& v) {
       long n = 0;
       if (ParseLong(v, &n) != NumberError::None || n < 0)
         return "--frames needs a whole number of frames, not '" + v + "'";
       s.o.frames = n;
       return std::string();
     }},
    {"--data-dir", "DIR",
     "where progress and logs are kept\n(default $XDG_DATA_HOME/free-roam or ~/.local/share/free-roam)",
     "--data-dir needs a folder", nullptr, nullptr, &AppOptions::dataDir},
    {"--scene", "NAME",
     "start in the registered scene NAME (a window starts in Start;\n"
     "Splash walks through the ad placements, Test is the ad test panel)",
     "--scene needs a scene name", nullptr, nullptr, &AppOptions::scene},
    {"--script", "FILE",
     "run the commands of FILE, one a line (implies --headless\nunless a window is asked for with --windowed)",
     "--script needs a file", nullptr, nullptr, &AppOptions::script},
    {"--dump-prefs", "", "print every stored preference as JSON and exit", "", nullptr, &AppOptions::dumpPrefs},
    {"--notifications", "", "list the scheduled reminder notifications and exit", "", nullptr,
     &AppOptions::listNotifications},
    {"--platform", "P", "behave as P: desktop, android or ios", "--platform needs desktop, android or ios",
     [](ParseState& s, const std::string& v) {
       if (v == "desktop")
         s.o.platform = RuntimePlatform::Desktop;
       else if (v == "android")
         s.o.platform = RuntimePlatform::Android;
       else if (v == "ios")
         s.o.platform = RuntimePlatform::IPhonePlayer;
       else
         return "--platform takes desktop, android or ios, not '" + v + "'";
       return std::string();
     }},
    {"--offline", "", "report no internet connection (game-services sign-in fails)", "", nullptr, &AppOptions::offline},
    {"--ad-networks", "FILE",
     "how the simulated ad networks behave (JSON: seed, fill rate,\nload delay, video length and outcome per network)",
     "--ad-networks needs a JSON file", nullptr, nullptr, &AppOptions::adNetworks},
    {"--remote-settings", "SRC", "remote settings (AdsSequence, AdsAmount) from a JSON file\nor an http(s) address",
     "--remote-settings needs a JSON file or an http(s) address", nullptr, nullptr, &AppOptions::remoteSettings},
    {"--windowed", "", "open a window (the default)", "",
     [](ParseState& s, const std::string&) {
       s.windowed = true;
       return std::string();
     }},
    {"--fullscreen", "", "open a fullscreen window (F11 toggles)", "", nullptr, &AppOptions::fullscreen},
    {"--gl", "API",
     "the window's OpenGL context: gl (desktop OpenGL 3.3 core) or es\n"
     "(OpenGL ES 3.0); default es with --platform android or ios, else gl",
     "--gl needs gl or es",
     [](ParseState& s, const std::string& v) {
       const std::optional<GlApi> api = GlApiNamed(v);
       if (!api) return "--gl takes gl or es, not '" + v + "'";
       // Stays empty unless --gl is given; glApi() then chooses by platform, and the check against
       // headless runs can tell whether the user asked for a context.
       s.o.gl = *api;
       return std::string();
     }},
    {"--size", "WxH", "window size (default 1280x720)", "--size needs WIDTHxHEIGHT",
     [](ParseState& s, const std::string& v) {
       // Splits at the first lower-case x, so 1280x720 gives 1280 and 720. The range tests come
       // last in the condition, so they run only once both halves have parsed, and they keep the
       // values well within an int.
       const size_t x = v.find('x');
       long w = 0, h = 0;
       if (x == std::string::npos || ParseLong(v.substr(0, x), &w) != NumberError::None ||
           ParseLong(v.substr(x + 1), &h) != NumberError::None || w < 320 || h < 240 || w > 7680 || h > 4320)
         return "--size needs WIDTHxHEIGHT between 320x240 and 7680x4320, not '" + v + "'";
       s.o.width = static_cast<int>(w);
       s.o.height = static_cast<int>(h);
       return std::string();
     }},
    {"--screenshot", "FILE.png", "render --frames N frames (default 60), save the image, exit",
     "--screenshot needs a .png file", nullptr, nullptr, &AppOptions::screenshot},
    {"--handling-report", "", "measure the default car's handling headless and print it", "", nullptr,
     &AppOptions::handlingReport},
    {"--demo", "[WHAT]",
     "attract mode: all, stunt1..stunt5, drift1, drift2, time1, time2;\n"
     "ads: the rewarded videos (with --platform android or ios);\n"
     "career plays a new player's first hour through the screens, from\n"
     "the title to the last car (career-short: three missions and one\n"
     "purchase), restarting the game halfway",
     "",
     [](ParseState& s, const std::string& v) {
       // A bare --demo arrives here as an empty string and means the whole tour.
       const std::string m = v.empty() ? "all" : v;
       if (std::find(kDemoMissions.begin(), kDemoMissions.end(), m) == kDemoMissions.end())
         return "--demo takes all, stunt1..stunt5, drift1, drift2, time1, time2, ads, career or career-short, not '" +
                m + "'";
       s.o.demo = m;
       return std::string();
     }},
    {"--half", "N", "the career's half to play, 1 or 2, on the same data folder", "--half needs 1 or 2",
     [](ParseState& s, const std::string& v) {
       if (v != "1" && v != "2") return "--half takes 1 or 2, not '" + v + "'";
       // The test above leaves just "1" or "2", so subtracting the character '0' gives the number
       // 1 or 2. Zero is thus free to mean that --half was not given.
       s.o.careerHalf = v[0] - '0';
       return std::string();
     }},
    {"--promo-url", "URL", "where the \"More games\" window's descriptor is (http or https)",
     "--promo-url needs an http or https address", nullptr, nullptr, nullptr,
     SelfCrossPromotionHandler::kConfigUrlSetting},
    {"--fullscreen-promo-url", "URL", "where the full-screen promotion's descriptor is",
     "--fullscreen-promo-url needs an http or https address", nullptr, nullptr, nullptr,
     FullscreenCrossPromotionHandler::kConfigUrlSetting},
    {"--store-url", "PREFIX",
     "the store's app page, followed by an app's package name (https;\n"
     "the built-in one otherwise)\n"
     "(these three may also be set in settings.json in the data folder)",
     "--store-url needs an https address",
     [](ParseState& s, const std::string& v) {
       if (v.rfind("https://", 0) != 0 || !WebRequest::IsAllowedUrl(v))
         return std::string("--store-url needs an https address");
       s.o.settings.emplace_back(StoreLinks::kAppPageSetting, v);
       return std::string();
     }},
    {"--promo-server", "DIR",
     "serve the promotion files of DIR on 127.0.0.1 (a sample set is\nmade when DIR has none) until interrupted",
     "--promo-server needs a folder", nullptr, nullptr, &AppOptions::promoServer},
    {"--port", "N", "the port for --promo-server (default 8765; 0 picks a free one)",
     "--port needs a port number from 0 to 65535",
     [](ParseState& s, const std::string& v) {
       long n = 0;
       if (ParseLong(v, &n) != NumberError::None || n < 0 || n > 65535)
         return std::string("--port needs a port number from 0 to 65535");
       s.o.port = static_cast<int>(n);
       // Port 0 is a valid request, so the number cannot show whether --port was given; this flag
       // can.
       s.port = true;
       return std::string();
     }},
    {"--traffic-cars", "N",
     "keep N traffic cars (0 to 500) instead of the scene's number; the\n"
     "roads near the player hold about 300, and past that the game keeps\n"
     "as many as fit and says how many",
     "--traffic-cars needs a number of cars from 0 to 500",
     [](ParseState& s, const std::string& v) {
       long n = 0;
       if (ParseLong(v, &n) != NumberError::None || n < 0 || n > 500)
         return "--traffic-cars needs a number of cars from 0 to 500, not '" + v + "'";
       s.o.trafficCars = static_cast<int>(n);
       return std::string();
     }},
    {"--quality", "LEVEL", "low, medium or high for this run (the stored setting is kept)",
     "--quality needs low, medium or high",
     [](ParseState& s, const std::string& v) {
       const std::optional<int> level = GraphicsQuality::FromName(v);
       if (!level) return "--quality takes low, medium or high, not '" + v + "'";
       s.o.quality = *level;
       return std::string();
     }},
    {"--benchmark", "[MODE]",
     "drive a fixed route with traffic, headless (the default) or in\n"
     "a window, and print the measurements as 'name value unit';\n"
     "with --scene NAME, show that scene as it opens instead",
     "",
     [](ParseState& s, const std::string& v) {
       const std::string m = v.empty() ? "headless" : v;
       if (m != "headless" && m != "window") return "--benchmark takes headless or window, not '" + m + "'";
       s.o.benchmark = m;
       return std::string();
     }},
    {"--seconds", "S", "benchmark: game seconds to drive (default 60 headless, 20 window)",
     "--seconds needs game seconds between 0 and 3600",
     [](ParseState& s, const std::string& v) {
       double d = 0;
       // Zero is refused, unlike for --frames, and ParseOptions relies on this: it takes a
       // positive value as the sign that --seconds was given.
       if (ParseDouble(v, &d) != NumberError::None || d <= 0 || d > 3600)
         return "--seconds needs game seconds between 0 and 3600, not '" + v + "'";
       s.o.benchmarkSeconds = d;
       return std::string();
     }},
};

// Matches the whole argument exactly, so abbreviations and the --name=value form are not found.
// Returns null for an unknown name, otherwise a pointer into the static table.
const OptionSpec* FindOption(const std::string& name) {
  for (const OptionSpec& option : kOptions)
    if (name == option.name) return &option;
  return nullptr;
}

}  // namespace

// An explicit --gl wins over the platform's default, so desktop OpenGL can be used while behaving
// as a phone.
GlApi AppOptions::glApi() const {
  if (gl) return *gl;
  return platform == RuntimePlatform::Android || platform == RuntimePlatform::IPhonePlayer ? GlApi::Es : GlApi::Gl;
}

std::string UsageText() {
  // The column where descriptions start. The --help and --version lines below are padded to it by
  // hand, so they must follow if it changes.
  constexpr size_t kHelpColumn = 25;
  std::string text =
      "Usage: freeroam [options]\n"
      "Free Roam, a free-roam car-driving game.\n"
      "\n"
      "  --help                 show this help and exit\n"
      "  --version              show the version and exit\n";
  for (const OptionSpec& option : kOptions) {
    std::string left = std::string("  ") + option.name + (*option.value ? std::string(" ") + option.value : "");
    // Pads the name to the help column but keeps at least one space. "  --frame-time SECONDS" has
    // 22 characters and grows to 25; "  --fullscreen-promo-url URL" has 28, so it becomes 29 and
    // its help starts further right.
    left.resize(std::max(kHelpColumn, left.size() + 1), ' ');
    std::string help = option.help;
    // Indents each continuation line to the help column. The search resumes just after the newline
    // it found, and only spaces are inserted, so the loop ends.
    for (size_t at = help.find('\n'); at != std::string::npos; at = help.find('\n', at + 1))
      help.insert(at + 1, kHelpColumn, ' ');
    text += left + help + "\n";
  }
  return text;
}

// Stops at the first argument it cannot accept. Repeating an option that fills a single field
// replaces the earlier value, while address options add another entry to the settings list.
ParseResult ParseOptions(const std::vector<std::string>& args) {
  AppOptions o;
  o.args = args;
  ParseState state{o};
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes effect as soon as it is reached, skipping later arguments and the combination checks.
    // A mistake earlier on the line is still reported first.
    if (a == "--help" || a == "-h") return {std::nullopt, 0, UsageText()};
    if (a == "--version") return {std::nullopt, 0, "freeroam " + std::string(FR_VERSION)};
    const OptionSpec* option = FindOption(a);
    if (!option) return Fail("unknown option '" + a + "'");
    std::string value;
    if (option->value[0] == '[') {  // an optional value: the next argument unless it is an option
      // So "--demo --offline" leaves the value empty and --offline is parsed next, while "--demo
      // drift1" consumes both. Only a double dash counts as an option here.
      if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) value = args[++i];
    } else if (option->value[0] != '\0') {
      if (i + 1 >= args.size()) return Fail(option->needs);
      // A required value is taken whatever it looks like, even when it starts with dashes.
      value = args[++i];
    }
    if (option->flag) {
      o.*option->flag = true;
    } else if (option->text) {
      if (value.empty()) return Fail(option->needs);
      o.*option->text = value;
    } else if (option->urlSetting) {
      if (!WebRequest::IsAllowedUrl(value)) return Fail(option->needs);
      o.settings.emplace_back(option->urlSetting, value);
    } else if (std::string why = option->apply(state, value); !why.empty()) {
      return Fail(why);
    }
  }
  // Must stay ahead of the lines that switch headless on, so that it judges only a typed
  // --headless. For example, --dump-prefs with --windowed passes here and then runs headless.
  if (o.headless && (state.windowed || o.fullscreen))
    return Fail("--headless cannot be combined with --windowed or --fullscreen");
  if (!o.script.empty() && !state.windowed && !o.fullscreen) o.headless = true;
  if (o.handlingReport || o.dumpPrefs || o.listNotifications) o.headless = true;
  // Comes after the implied cases, so a script without --windowed or --fullscreen is refused here
  // too, even though --headless was not typed.
  if (!o.screenshot.empty() && o.headless) return Fail("--screenshot needs a window; drop --headless");
  // This needs the field's default to be zero or less; otherwise every run without --benchmark
  // would be refused.
  if (o.benchmarkSeconds > 0 && !o.benchmark) return Fail("--seconds belongs to --benchmark");
  if (state.port && o.promoServer.empty()) return Fail("--port belongs to --promo-server; add --promo-server DIR");
  // The prefix test covers both career and career-short.
  const bool career = o.demo && o.demo->rfind("career", 0) == 0;
  if (o.careerHalf != 0 && !career) return Fail("--half belongs to --demo career");
  if (career && (!o.scene.empty() || !o.script.empty()))
    return Fail("--demo career starts at the title screen; drop --scene and --script");
  if (o.benchmark && (o.demo || !o.script.empty() || !o.screenshot.empty() || o.handlingReport || o.dumpPrefs ||
                      o.listNotifications || !o.promoServer.empty()))
    return Fail(
        "--benchmark runs alone; drop --demo, --script, --screenshot, --handling-report, --dump-prefs, "
        "--notifications and --promo-server");
  // A bare --benchmark was stored as "headless", so asking for a benchmark in a window takes
  // "--benchmark window", not --windowed alone.
  if (o.benchmark && *o.benchmark == "headless" && (state.windowed || o.fullscreen))
    return Fail("--benchmark headless cannot be combined with --windowed or --fullscreen");
  if (o.benchmark && *o.benchmark == "window" && o.headless)
    return Fail("--benchmark window cannot be combined with --headless");
  if (o.benchmark && *o.benchmark == "headless") o.headless = true;
  // Follows the last line that can turn headless on, so --gl is refused for scripts, reports and
  // headless benchmarks as well as for a typed --headless.
  if (o.gl && o.headless) return Fail("--gl chooses the window's OpenGL context; drop it or ask for a window");
  // An absent --demo compares unequal to the name, so ordinary desktop runs pass.
  if (o.demo == kAdsDemo && o.platform == RuntimePlatform::Desktop)
    return Fail("--demo ads needs --platform android or ios: ads show only on the phone platforms");
  return {o, 0, {}};
}

}  // namespace fr
