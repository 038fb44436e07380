#include "app/options.h"

#include <charconv>
#include <cmath>

#include "frontend/store_links.h"
#include "platform/net.h"
#include "promotion/fullscreen_cross_promotion_handler.h"
#include "promotion/self_cross_promotion_handler.h"

namespace fr {

namespace {

ParseResult Fail(const std::string& why) { return {std::nullopt, 2, "freeroam: " + why + " (see freeroam --help)"}; }

bool ParseDouble(const std::string& s, double& out) {
  const char* b = s.data();
  const char* e = b + s.size();
  auto [p, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && p == e && std::isfinite(out);
}

bool ParseLong(const std::string& s, long& out) {
  const char* b = s.data();
  const char* e = b + s.size();
  auto [p, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && p == e;
}

const std::vector<std::string> kDemoMissions{"all",    "stunt1", "stunt2", "stunt3", "stunt4",
                                             "stunt5", "drift1", "drift2", "time1",  "time2"};

}  // namespace

std::string UsageText() {
  return "Usage: freeroam [options]\n"
         "Free Roam, a free-roam car-driving game.\n"
         "\n"
         "  --help                 show this help and exit\n"
         "  --version              show the version and exit\n"
         "  --headless             run without a window, on a manual clock, as fast as possible\n"
         "  --frame-time SECONDS   headless frame time (default 0.016667)\n"
         "  --frames N             headless: stop after N frames\n"
         "  --data-dir DIR         where progress and logs are kept\n"
         "                         (default $XDG_DATA_HOME/free-roam or ~/.local/share/free-roam)\n"
         "  --scene NAME           start in the registered scene NAME (a window starts in Start;\n"
         "                         Splash walks through the ad placements, Test is the ad test panel)\n"
         "  --script FILE          run the commands of FILE, one a line (implies --headless\n"
         "                         unless a window is asked for with --windowed)\n"
         "  --dump-prefs           print every stored preference as JSON and exit\n"
         "  --platform P           behave as P: desktop, android or ios\n"
         "  --offline              report no internet connection\n"
         "  --windowed             open a window (the default)\n"
         "  --fullscreen           open a fullscreen window (F11 toggles)\n"
         "  --size WxH             window size (default 1280x720)\n"
         "  --screenshot FILE.png  render --frames N frames (default 60), save the image, exit\n"
         "  --handling-report      measure the default car's handling headless and print it\n"
         "  --demo [MISSION]       attract mode: all, stunt1..stunt5, drift1, drift2, time1, time2\n"
         "  --promo-url URL        where the \"More games\" window's descriptor is (http or https)\n"
         "  --fullscreen-promo-url URL   where the full-screen promotion's descriptor is\n"
         "  --store-url PREFIX     the store's app page, followed by an app's package name (https;\n"
         "                         the built-in one otherwise)\n"
         "                         (these three may also be set in settings.json in the data folder)\n"
         "  --promo-server DIR     serve the promotion files of DIR on 127.0.0.1 (a sample set is\n"
         "                         made when DIR has none) until interrupted\n"
         "  --port N               the port for --promo-server (default 8765; 0 picks a free one)\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
  AppOptions o;
  bool windowed = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") return {std::nullopt, 0, UsageText()};
    if (a == "--version") return {std::nullopt, 0, "freeroam " + std::string(FR_VERSION)};
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--frame-time") {
      double d = 0;
      if (!value(v) || !ParseDouble(v, d) || d <= 0 || d > 1) return Fail("--frame-time needs seconds between 0 and 1");
      o.frameTime = d;
    } else if (a == "--frames") {
      long n = 0;
      if (!value(v) || !ParseLong(v, n) || n < 0) return Fail("--frames needs a whole number of frames");
      o.frames = n;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir) || o.dataDir.empty()) return Fail("--data-dir needs a folder");
    } else if (a == "--scene") {
      if (!value(o.scene) || o.scene.empty()) return Fail("--scene needs a scene name");
    } else if (a == "--script") {
      if (!value(o.script) || o.script.empty()) return Fail("--script needs a file");
    } else if (a == "--dump-prefs") {
      o.dumpPrefs = true;
    } else if (a == "--platform") {
      if (!value(v)) return Fail("--platform needs desktop, android or ios");
      if (v == "desktop") o.platform = RuntimePlatform::Desktop;
      else if (v == "android") o.platform = RuntimePlatform::Android;
      else if (v == "ios") o.platform = RuntimePlatform::IPhonePlayer;
      else return Fail("--platform takes desktop, android or ios, not '" + v + "'");
    } else if (a == "--offline") {
      o.offline = true;
    } else if (a == "--windowed") {
      windowed = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--size") {
      if (!value(v)) return Fail("--size needs WIDTHxHEIGHT");
      const size_t x = v.find('x');
      long w = 0, h = 0;
      if (x == std::string::npos || !ParseLong(v.substr(0, x), w) || !ParseLong(v.substr(x + 1), h) || w < 320 ||
          h < 240 || w > 7680 || h > 4320)
        return Fail("--size needs WIDTHxHEIGHT between 320x240 and 7680x4320, not '" + v + "'");
      o.width = static_cast<int>(w);
      o.height = static_cast<int>(h);
    } else if (a == "--screenshot") {
      if (!value(o.screenshot) || o.screenshot.empty()) return Fail("--screenshot needs a .png file");
    } else if (a == "--handling-report") {
      o.handlingReport = true;
    } else if (a == "--demo") {
      o.demo = "all";
      if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
        const std::string& m = args[++i];
        bool known = false;
        for (const auto& k : kDemoMissions) known = known || k == m;
        if (!known) return Fail("--demo takes all, stunt1..stunt5, drift1, drift2, time1 or time2, not '" + m + "'");
        o.demo = m;
      }
    } else if (a == "--promo-url" || a == "--fullscreen-promo-url") {
      if (!value(v) || !WebRequest::IsAllowedUrl(v)) return Fail(a + " needs an http or https address");
      o.settings.emplace_back(a == "--promo-url" ? SelfCrossPromotionHandler::kConfigUrlSetting
                                                 : FullscreenCrossPromotionHandler::kConfigUrlSetting,
                              v);
    } else if (a == "--store-url") {
      if (!value(v) || v.rfind("https://", 0) != 0 || !WebRequest::IsAllowedUrl(v))
        return Fail("--store-url needs an https address");
      o.settings.emplace_back(StoreLinks::kAppPageSetting, v);
    } else if (a == "--promo-server") {
      if (!value(o.promoServer) || o.promoServer.empty()) return Fail("--promo-server needs a folder");
    } else if (a == "--port") {
      long n = 0;
      if (!value(v) || !ParseLong(v, n) || n < 0 || n > 65535) return Fail("--port needs a port number from 0 to 65535");
      o.port = static_cast<int>(n);
    } else {
      return Fail("unknown option '" + a + "'");
    }
  }
  if (o.headless && (windowed || o.fullscreen)) return Fail("--headless cannot be combined with --windowed or --fullscreen");
  if (!o.script.empty() && !windowed && !o.fullscreen) o.headless = true;
  if (o.handlingReport || o.dumpPrefs) o.headless = true;
  if (!o.screenshot.empty() && o.headless) return Fail("--screenshot needs a window; drop --headless");
  return {o, 0, {}};
}

}  // namespace fr
