// Provider 2's wrapper: a video network with two placements, "video" (an
// interstitial video that pays nothing) and "rewardedVideo". Showing needs no
// instance: the operations are the class's own. The component only sets the
// network up when it starts, and holds the last show request's state for
// whoever looks (isNative and the callbacks). A finished "rewardedVideo" pays
// once; a finished "video", a skipped or a failed one pays nothing.
// Main thread only.
#pragma once

#include <functional>
#include <string_view>

#include "platform/ads_sdk.h"
#include "platform/engine.h"

namespace fr {

class Provider2Ads : public Component, public SetAtCreation<Provider2Ads> {
 public:
  static constexpr int kNetwork = 2;
  static constexpr const char* kVideoPlacement = "video";
  static constexpr const char* kRewardedPlacement = "rewardedVideo";
  using Callback = std::function<void()>;

  // ---- Scene-supplied ----
  bool enableTestMode = false;

  // ---- The last show request (mirrored here while an instance exists) ----
  bool isNative = false;  // the last request was for "video"
  Callback _handleFinished;
  Callback _handleSkipped;
  Callback _handleFailed;
  Callback _onContinue;

  void Awake() override { ClaimInstance(this, InstancePolicy::FirstWinsKeepObject); }
  void Start() override;  // initialises the network with the game id
  Routine LogWhenProvider2IsInitialized();

  // True when the placement ZONEID ("video", else a rewarded video) is ready
  // and started showing; failures inside are logged and answer false.
  static bool _ShowAd(std::string_view zoneID);
  static bool IsReady(std::string_view zoneID);
  // Shows ZONEID (empty: the default placement, "video") with the callbacks,
  // or warns that it is not ready.
  static void ShowAd(std::string_view zoneID, Callback handleFinished = {}, Callback handleSkipped = {},
                     Callback handleFailed = {}, Callback onContinue = {});

  struct ShowRequest {
    bool isNative = false;
    Callback handleFinished, handleSkipped, handleFailed, onContinue;
  };
  // What the network reports when a show ends.
  static void HandleShowResult(AdOutcome result, const ShowRequest& request);

 private:
  static bool StartShow(std::string_view zoneID, ShowRequest request);
};

}  // namespace fr
