// The stored graphics quality: "Graphics" holds 0 LOW, 1 MEDIUM or 2 HIGH
// (0 when absent) and is used directly as the engine's quality level. The
// game applies it at start-up; the settings and pause screens store a new
// choice through Store, which applies it at once. Static operations only;
// main thread only.
#pragma once

#include "kernel/pref_keys.h"

#include <optional>
#include <string_view>

namespace fr {

class GraphicsQuality {
 public:
  GraphicsQuality() = delete;

  static constexpr const char* kGraphicsKey = pref_keys::kGraphicsKey;
  static constexpr int kLow = 0;
  static constexpr int kMedium = 1;
  static constexpr int kHigh = 2;

  // The stored level, 0 when never written; while a level is used for this
  // run (UseForThisRun), that level.
  static int Stored();
  // Sets the engine's quality level to the stored one and returns it.
  static int ApplyStored();
  // Stores LEVEL and applies it, ending a level used for this run. The engine
  // clamps what it applies to 0..2; the value stored is the one given, as the
  // settings screen writes it.
  static void Store(int level);
  // Plays this run at LEVEL (--quality): applied now, and read as the stored
  // level by the settings screens until the player stores a choice. Nothing is written.
  static void UseForThisRun(int level);
  // Applies LEVEL for this run only; the stored value is left as it is.
  static void ApplyForThisRun(int level);

  // A level's name as QualitySettings::names() gives it, in any case
  // ("low", "Medium"); empty for anything else.
  static std::optional<int> FromName(std::string_view name);
};

}  // namespace fr
