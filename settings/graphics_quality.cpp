/*
 * Keeps two levels apart: the stored one and a run level that hides it while it is 0 or more.
 * Stored picks between them, and the other operations set one or both and then the engine's level.
 */
#include "settings/graphics_quality.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/engine.h"
#include "platform/prefs.h"

namespace fr {

int GraphicsQuality::Stored() {
  const int run = QualitySettings::runLevel();
  return run >= 0 ? run : PlayerPrefs::GetInt(kGraphicsKey, kLow);
}

int GraphicsQuality::ApplyStored() {
  const int level = Stored();
  QualitySettings::SetQualityLevel(level);
  return level;
}

void GraphicsQuality::Store(int level) {
  // Cleared first: with a run level still set, Stored would go on returning it instead of this
  // choice.
  QualitySettings::SetRunLevel(-1);
  PlayerPrefs::SetInt(kGraphicsKey, level);
  QualitySettings::SetQualityLevel(level);
}

void GraphicsQuality::ApplyForThisRun(int level) { QualitySettings::SetQualityLevel(level); }

void GraphicsQuality::UseForThisRun(int level) {
  QualitySettings::SetRunLevel(level);
  QualitySettings::SetQualityLevel(level);
}

std::optional<int> GraphicsQuality::FromName(std::string_view name) {
  const auto& names = QualitySettings::names();
  for (size_t level = 0; level < names.size(); ++level) {
    const std::string& n = names[level];
    // Comparing sizes first keeps std::equal from reading past the end of the shorter name.
    if (n.size() == name.size() && std::equal(n.begin(), n.end(), name.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        }))
      return static_cast<int>(level);
  }
  return std::nullopt;
}

}  // namespace fr
