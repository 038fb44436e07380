// Provider 3's wrapper: interstitials and rewarded videos. The network keeps
// its rewarded video loaded by itself; interstitials load after a failed
// attempt and whenever one closes. A refusal from the network inside the
// scheduler's show operations is raised (AdRequestFailure). It registers when
// created if none is (a copy stays, unregistered). Main thread only.
#pragma once

#include <string>

#include "platform/ads_sdk.h"
#include "platform/engine.h"

namespace fr {

class FilesAdsManager : public Component, public SetAtCreation<FilesAdsManager> {
 public:
  static constexpr int kNetwork = 3;
  static constexpr const char* kRewardedPlacement = "DefaultRewardedVideo";
  static constexpr const char* kNoVideoToast = "Sorry! No Video Available.";

  void Awake() override { ClaimInstance(this, InstancePolicy::FirstWinsKeepObject); }
  void Start() override;  // initialises both units, loads an interstitial, subscribes
  void OnApplicationPause(bool paused) override;

  // The scheduler's operations: true when an ad started.
  bool _showInterstitialAd();
  bool _showRewardedVideoAd();
  // Shows what is ready; otherwise loads (interstitial, falling back to
  // provider 2's "video") or says there is no video.
  void showInterstitialAd();
  void showRewardedVideoAd();

  // The network's events.
  void InterstitialAdReadyEvent();
  void InterstitialAdLoadFailedEvent(const std::string& error);
  void InterstitialAdOpenedEvent();
  void InterstitialAdShowSucceededEvent();
  void InterstitialAdShowFailedEvent(const std::string& error);
  void InterstitialAdClickedEvent();
  void InterstitialAdClosedEvent();
  void RewardedVideoAdOpenedEvent();
  void RewardedVideoAdStartedEvent();
  void RewardedVideoAdEndedEvent();
  void RewardedVideoAdClosedEvent();
  void RewardedVideoAvailabilityChangedEvent(bool available);
  void RewardedVideoAdRewardedEvent(const std::string& placement);
  void RewardedVideoAdShowFailedEvent(const std::string& error);

 private:
  AdNetwork* Network() const;
  void OnNetworkEvent(const AdEvent& e);
  void Callback(const char* name, const std::string& detail = {}, bool debug = true);
  bool setUp_ = false;
};

}  // namespace fr
