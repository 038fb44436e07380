// Watching the ads as a player does, for the attract modes: wait until a
// network has a rewarded video loaded, press the video's button, sit
// through the video to its end (the network ends it by itself), or sit out
// an interstitial that came up. The caller presses the buttons and checks
// what the video paid. Waits run on the engine's real clock, which stands
// for the player's time while the game is paused behind an ad.
// Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace fr {

inline constexpr double kRewardedLoadWaitSeconds = 10.0;  // for a network to have a video loaded
inline constexpr double kAdComeUpSeconds = 10.0;          // for a pressed button's video to come up
inline constexpr double kAdPlaySeconds = 60.0;            // at most, for one to play to its end

// Runs FRAME until some network has a rewarded video ready; false when none
// loaded within kRewardedLoadWaitSeconds.
bool AwaitRewardedVideo(const std::function<void()>& frame);

// After a video button was pressed: runs FRAME until the rewarded video is
// up, then until it has played and its payment has followed. The network's
// name, or nothing when no rewarded video came up.
std::optional<std::string> WatchRewardedVideo(const std::function<void()>& frame);

// Runs FRAME until the ad on screen, if any, has ended. The network's name
// when an ad was showing.
std::optional<std::string> SitOutAd(const std::function<void()>& frame);

}  // namespace fr
