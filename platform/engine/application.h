// Facts about the device and the app, and the data folder. Main thread only.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/bounded_file.h"

namespace fr {

enum class RuntimePlatform { Desktop, Android, IPhonePlayer };
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Application {
 public:
  static RuntimePlatform platform();
  static bool isMobilePlatform();                     // Android or iOS, as asked for with --platform
  static NetworkReachability internetReachability();  // NotReachable with --offline
  // Switches the connection the game sees off or on (scripts and tests).
  static void SetInternetReachable(bool reachable);
  static std::string productName() { return "Free Roam"; }
  static std::string identifier() { return "com.velnor.freeroam"; }
  static std::string version();
  static bool isHeadless();

  // Opens an https link in the browser (xdg-open, started without a shell).
  // Other schemes are refused with a log line. Headless runs only record it.
  static bool OpenURL(std::string_view url);
  // Links opened so far, in order.
  static const std::vector<std::string>& openedUrls();

  static void Quit();
  static bool quitRequested();

  static std::filesystem::path persistentDataPath();
};

class Screen {
 public:
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;
  static int sleepTimeout();
  static void SetSleepTimeout(int seconds);
  static int width();  // the window's size in pixels; 1280 x 720 headless
  static int height();
  static void SetSize(int width, int height);  // the window reports its size here
  // What of the screen a notch, a camera hole or rounded corners cover, in
  // pixels from each edge (a phone's platform reports it; none on a desktop).
  // The interface keeps its canvases' content inside; full-screen surfaces
  // that ask to (RectTransform::ignoresSafeArea) still reach the edges.
  struct Insets {
    float left = 0.f, right = 0.f, top = 0.f, bottom = 0.f;
  };
  static Insets safeAreaInsets();
  // Values that are not finite or below 0 count as 0; the layout holds each
  // to at most 40 % of its side, so a bad report cannot squeeze the interface away.
  static void SetSafeAreaInsets(Insets insets);
};

// The graphics quality level: 0 LOW, 1 MEDIUM, 2 HIGH.
class QualitySettings {
 public:
  static int GetQualityLevel();
  static void SetQualityLevel(int level);  // clamped to 0..2
  // A level chosen for this run from outside the game (the command line),
  // kept by the engine for the game's settings to read; -1: none.
  static int runLevel();
  static void SetRunLevel(int level);  // below 0: none; else clamped to 0..2
  static const std::vector<std::string>& names();
};

// Files directly in the data folder. Names are plain file names: a name with a
// path separator, "..", or a leading dot is refused with a log line.
class DataFolder {
 public:
  static std::filesystem::path Path();
  static bool IsSafeName(std::string_view name);
  static bool Exists(std::string_view name);
  // The bytes of NAME when it is a regular file of at most MAXBYTES bytes;
  // otherwise none, and why (the caller logs what it means for its file).
  static BoundedRead Read(std::string_view name, size_t maxBytes);
  // Written to a temporary file and renamed over NAME, so a crash never leaves half a file.
  static bool Write(std::string_view name, std::string_view bytes);
  static bool Remove(std::string_view name);
  // Renames FROM to TO, replacing TO (setting a damaged file aside).
  static bool Rename(std::string_view from, std::string_view to);
};

}  // namespace fr
