// The five speed cameras of the world, by the tag of their volume. The number
// in a tag is not the speed it asks for.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace fr {

struct SpeedCameraInfo {
  std::string_view tag;
  float requiredKmh;              // passing at this speed or faster pays
  std::string_view requiredText;  // the too-slow notice's first line
  int cash;                       // paid when passed fast enough
};

inline constexpr std::array<SpeedCameraInfo, 5> kSpeedCameras = {{
    {"Speed200", 100.f, "Required Speed: 100KMH", 500},
    {"Speed250", 125.f, "Required Speed: 125KMH", 1000},
    {"Speed300", 150.f, "Required Speed: 150KMH", 1000},
    {"Speed350", 200.f, "Required Speed: 200KMH", 1000},
    {"Speed400", 220.f, "Required Speed: 220KMH", 1500},
}};

// The photo's reward line for a camera that paid CASH: "Reward: 500 coins".
inline std::string PhotoRewardLine(int cash) { return "Reward: " + std::to_string(cash) + " coins"; }

// The camera whose volume has TAG, or nullptr.
const SpeedCameraInfo* SpeedCameraForTag(std::string_view tag);

}  // namespace fr
