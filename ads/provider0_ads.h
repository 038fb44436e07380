// Provider 0's wrapper: interstitials, rewarded videos and the banner that
// every banner operation of the facade uses. It keeps one ad of each kind
// loading ahead: every show attempt, shown or not, starts the next load.
// One instance (a later copy destroys its own object), set up when it starts.
// Main thread only; the network's events arrive on the main thread.
#pragma once

#include "platform/ads_sdk.h"
#include "platform/engine.h"

namespace fr {

class Provider0Ads : public Component, public SetAtCreation<Provider0Ads> {
 public:
  static constexpr int kNetwork = 0;

  void Start() override;  // registers, initialises the network, makes the hidden banner, loads both kinds

  // True when an ad started; a refusal from the network is raised as AdRequestFailure.
  bool _ShowInterstitial();
  bool _ShowRewardBasedVideo();
  void RequestInterstitial();      // drops a loaded interstitial and loads a fresh one
  void RequestRewardBasedVideo();  // loads a rewarded video

  void ShowBanner_Top();
  void ShowBanner_TopLeft();
  void ShowBanner_TopRight();
  void ShowBanner_Bottom();
  void ShowBanner_BottomLeft();
  void ShowBanner_BottomRight();
  void ShowBanner_Center();
  void ShowBanner();  // at the position last set (bottom centre until one is)
  void HideBanner();
  void DestroyBanner();

 private:
  AdNetwork* Network() const;
  bool Show(AdFormat format);
  void ShowBannerAt(BannerPosition position);
  void OnNetworkEvent(const AdEvent& e);
  bool setUp_ = false;
};

}  // namespace fr
