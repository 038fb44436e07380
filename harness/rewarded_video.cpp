/*
 * Polls AdNetwork between calls of the caller's frame function, each loop bounded by a deadline on
 * the real clock, so an ad that never loads, appears or ends does not keep it waiting forever.
 */
#include "harness/rewarded_video.h"

#include "platform/ads_sdk.h"
#include "platform/engine.h"

namespace fr {

namespace {

double Now() { return Time::realtimeSinceStartup(); }

std::string NetworkName(int index) {
  const AdNetwork* network = AdNetwork::Get(index);
  return network ? network->name() : std::string("?");
}

bool AnyRewardedReady() {
  for (int i = 0; i < AdNetworksConfig::kNetworkCount; ++i)
    if (const AdNetwork* n = AdNetwork::Get(i); n && n->IsReady(AdFormat::Rewarded)) return true;
  return false;
}

}  // namespace

bool AwaitRewardedVideo(const std::function<void()>& frame) {
  for (const double until = Now() + kRewardedLoadWaitSeconds; Now() < until && !AnyRewardedReady();) frame();
  // Asked again, so a video that became ready during the last frame still counts.
  return AnyRewardedReady();
}

std::optional<std::string> WatchRewardedVideo(const std::function<void()>& frame) {
  std::optional<ShownAd> ad;
  // The assignment keeps the ad's details, so its network can still be named after it has left the
  // screen.
  for (const double until = Now() + kAdComeUpSeconds; Now() < until && !(ad = AdNetwork::OnScreen());) frame();
  // Another kind of ad is left on screen for the caller.
  if (!ad || ad->format != AdFormat::Rewarded) return std::nullopt;
  for (const double until = Now() + kAdPlaySeconds; Now() < until && AdNetwork::OnScreen();) frame();
  // The network's finished event, then the payment.
  for (const double until = Now() + 0.1; Now() < until;) frame();
  return NetworkName(ad->network);
}

std::optional<std::string> SitOutAd(const std::function<void()>& frame) {
  const std::optional<ShownAd> ad = AdNetwork::OnScreen();
  if (!ad) return std::nullopt;
  for (const double until = Now() + kAdPlaySeconds; Now() < until && AdNetwork::OnScreen();) frame();
  return NetworkName(ad->network);
}

}  // namespace fr
