/*
 * Sends show requests to the network and acts on how each one ends. Start makes the Initialize
 * call; until that has been made, Network() gives null and no placement is ready. _ShowAd and
 * ShowAd both go through StartShow, which hands the network a copy of the request, and
 * HandleShowResult later runs that copy's callbacks and, for a finished rewarded video, the
 * payment.
 */
#include "ads/provider2_ads.h"

#include <cstdio>

#include "ads/ad_ids.h"
#include "ads/ads_loader.h"
#include "ads/on_rewarded_complete.h"

namespace fr {

namespace {

// Any id other than an empty one or "video" counts as rewarded, not just "rewardedVideo".
AdFormat FormatOf(std::string_view zoneID) {
  return zoneID.empty() || zoneID == Provider2Ads::kVideoPlacement ? AdFormat::Interstitial : AdFormat::Rewarded;
}

AdNetwork* Network() {
  AdNetwork* net = AdNetwork::Get(Provider2Ads::kNetwork);
  // The test is that Initialize was called, not that it has finished, so a network still starting
  // up is returned too.
  return net && net->initializeCalled() ? net : nullptr;
}

}  // namespace

void Provider2Ads::Start() {
  AdNetwork* net = AdNetwork::Get(kNetwork);
  if (!net) return;
  const AdIds* ids = AdIds::instance.Get();
  const std::string gameId = ids ? ids->Provider2AdId : std::string();
  if (!AdNetwork::IsSupported()) {
    // Every desktop run comes here; the ad networks exist on the phone platforms only.
    Log::Info("Provider2Ads: ads are not supported on this platform.");
    return;
  }
  // Avoids a second Initialize call when another component starts after the network has been set
  // up.
  if (net->initializeCalled()) {
    AdsDebugLog("Provider2Ads: the network is already initialised");
    return;
  }
  if (gameId.empty()) {
    AdsDebugLog("Provider2Ads: the game id is not set (Provider2AdId)");
    return;
  }
  net->Initialize(gameId);
  if (enableTestMode) AdsDebugLog("Provider2Ads: test mode");
  StartCoroutine(LogWhenProvider2IsInitialized());
}

// Only reports; no show operation waits for it. It looks every 0.1 seconds, so the logged time can
// run about that much over.
Routine Provider2Ads::LogWhenProvider2IsInitialized() {
  const float began = Time::time();
  AdNetwork* net = AdNetwork::Get(kNetwork);
  while (net && !net->IsInitialized()) co_await WaitForSeconds{0.1f};
  char buf[64];
  std::snprintf(buf, sizeof buf, "Provider2Ads: initialised after %.1f seconds", Time::time() - began);
  AdsDebugLog(buf);
}

bool Provider2Ads::IsReady(std::string_view zoneID) {
  AdNetwork* net = Network();
  return net && net->IsReady(FormatOf(zoneID));
}

bool Provider2Ads::_ShowAd(std::string_view zoneID) {
  const bool native = zoneID == kVideoPlacement;
  if (Provider2Ads* p = instance.Get()) p->isNative = native;
  if (IsReady(zoneID)) return StartShow(zoneID, ShowRequest{native});
  AdsDebugLog(native ? "Provider2Ads: video ad is not ready yet" : "Provider2Ads: rewarded video is not ready yet");
  return false;
}

void Provider2Ads::ShowAd(std::string_view zoneID, Callback handleFinished, Callback handleSkipped,
                          Callback handleFailed, Callback onContinue) {
  StartShow(zoneID, ShowRequest{zoneID == kVideoPlacement, std::move(handleFinished), std::move(handleSkipped),
                                std::move(handleFailed), std::move(onContinue)});
}

bool Provider2Ads::StartShow(std::string_view zoneID, ShowRequest request) {
  if (Provider2Ads* p = instance.Get()) {
    // Mirrored before the readiness test, so a refused request replaces them too. A request from
    // _ShowAd carries no callbacks and empties them.
    p->_handleFinished = request.handleFinished;
    p->_handleSkipped = request.handleSkipped;
    p->_handleFailed = request.handleFailed;
    p->_onContinue = request.onContinue;
  }
  const std::string name = zoneID.empty() ? std::string("default") : std::string(zoneID);
  AdNetwork* net = Network();
  if (!IsReady(zoneID) || !net) {
    Log::Warning("Unable to show ad. The ad placement zone " + name + " is not ready.");
    return false;
  }
  Log::Info("Showing ad now...");
  // The lambda keeps its own copy of the request, so the right callbacks run even when a later
  // request has replaced the mirror or no instance exists.
  const AdShowAttempt a = net->Show(FormatOf(zoneID), zoneID.empty() ? kVideoPlacement : zoneID,
                                    [request](AdOutcome result) { HandleShowResult(result, request); });
  if (!a.started()) Log::Warning("Provider2Ads: the " + name + " ad did not show: " + a.error);
  return a.started();
}

void Provider2Ads::HandleShowResult(AdOutcome result, const ShowRequest& request) {
  switch (result) {
    case AdOutcome::Failed:
      AdsDebugLog("Provider2Ads: the ad failed to play");
      if (request.handleFailed) request.handleFailed();
      break;
    case AdOutcome::Skipped:
    case AdOutcome::Closed:
      AdsDebugLog("Provider2Ads: the ad was skipped; no reward is given");
      if (request.handleSkipped) request.handleSkipped();
      break;
    case AdOutcome::Finished:
      AdsDebugLog("Provider2Ads: the ad finished");
      // Runs before the payment below, so the callback cannot count on the reward being there yet.
      if (request.handleFinished) request.handleFinished();
      if (request.isNative) {
        if (Provider2Ads* p = instance.Get()) p->isNative = false;
      } else {
        GiveRewardForFinishedVideo(kNetwork);
      }
      break;
  }
  // Comes last for each outcome, after the outcome's own callback and any payment.
  if (request.onContinue) request.onContinue();
}

}  // namespace fr
