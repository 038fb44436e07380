// Provider 1's wrapper: interstitials, rewarded videos (the network's
// rewarded interstitial) and a bottom-centre banner. Its network sends events
// as text messages; a reward arrives as "REWARDAPPROVEDINFO|amount|type" and
// pays only while the device is online. Failures inside its show operations
// are logged and answer false. One instance (a later copy destroys its own
// object), set up when it starts. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "platform/ads_sdk.h"
#include "platform/engine.h"

namespace fr {

class Provider1Ads : public Component, public SetAtCreation<Provider1Ads> {
 public:
  static constexpr int kNetwork = 1;
  static constexpr const char* kRewardMessage = "REWARDAPPROVEDINFO";
  static constexpr const char* kUserName = "demo_user";

  void Start() override;  // registers, initialises with the SDK key, preloads both kinds

  bool _ShowInterstitial();
  bool _ShowRewardedInterstitial();
  // The network's banner, centred at the bottom edge.
  void ShowBottomCenterBanner();

  // The network's event message EV.
  void onProvider1EventReceived(const std::string& ev);

 private:
  AdNetwork* Network() const;
  bool Show(AdFormat format);
  bool setUp_ = false;
};

// Whether EV is a reward message that pays: "REWARDAPPROVEDINFO", a second
// "|"-separated piece that is a decimal number, and a third piece.
bool IsPayingRewardMessage(std::string_view ev);

}  // namespace fr
