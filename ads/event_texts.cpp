#include "ads/event_texts.h"

#include <cmath>

namespace fr {

std::string ConvertToTime(float seconds) {
  // A clock never runs backwards or past centuries; anything else reads as 0.
  const double s = std::isfinite(seconds) && seconds > 0.f ? std::min<double>(seconds, 3.6e12) : 0.0;
  const int64_t hours = static_cast<int64_t>(s / 3600.0);
  const double rest = s - static_cast<double>(hours) * 3600.0;
  const int64_t minutes = static_cast<int64_t>(rest / 60.0);
  const int64_t secs = static_cast<int64_t>(rest - static_cast<double>(minutes) * 60.0);
  return std::to_string(hours) + ":" + std::to_string(minutes) + ":" + std::to_string(secs);
}

}  // namespace fr
