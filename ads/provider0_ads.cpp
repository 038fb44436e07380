/*
 * Wraps one ad network for banners, interstitials and rewarded videos. Start claims the single
 * instance, initialises the network, subscribes to its events and requests one ad of each format;
 * until it succeeds Network() is null and the other operations do nothing. Interstitials and
 * rewarded videos share Show, which requests a replacement whether the ad started or was not
 * ready. Events come back through OnNetworkEvent, which pays for a finished rewarded video and
 * logs the others from a table.
 */
#include "ads/provider0_ads.h"

#include "ads/ad_ids.h"
#include "ads/ads_loader.h"
#include "ads/on_rewarded_complete.h"

namespace fr {

AdNetwork* Provider0Ads::Network() const { return setUp_ ? AdNetwork::Get(kNetwork) : nullptr; }

void Provider0Ads::Start() {
  // A later copy stops here with setUp_ still false, so its methods cannot reach the network.
  if (!ClaimInstance(this, InstancePolicy::FirstWins)) return;
  AdNetwork* net = AdNetwork::Get(kNetwork);
  const AdIds* ids = AdIds::instance.Get();
  // A missing AdIds object gives an empty app id, and initialisation is still tried with it.
  if (!net || !net->Initialize(ids ? ids->Provider0AppId : std::string())) return;
  setUp_ = true;
  // Events go through a Ref that is looked up each time, so one that arrives after this component
  // is gone is dropped.
  Ref<Provider0Ads> self(this);
  net->SetListener([self](const AdEvent& e) {
    if (Provider0Ads* p = self.Get()) p->OnNetworkEvent(e);
  });
  net->CreateBanner(BannerPosition::Bottom);
  net->Load(AdFormat::Banner);
  // The banner is loaded ahead of time but hidden, so it waits for one of the ShowBanner calls.
  net->HideBanner();
  RequestRewardBasedVideo();
  RequestInterstitial();
}

void Provider0Ads::RequestInterstitial() {
  if (AdNetwork* net = Network()) {
    // Any interstitial already held is given up before the new load, so calling this while one is
    // ready costs that ad.
    net->Discard(AdFormat::Interstitial);
    net->Load(AdFormat::Interstitial);
  }
}

void Provider0Ads::RequestRewardBasedVideo() {
  if (AdNetwork* net = Network()) net->Load(AdFormat::Rewarded);
}

// Returns true when an ad started and false when the network is not set up or the ad is not ready;
// a ready ad that is refused throws.
bool Provider0Ads::Show(AdFormat format) {
  AdNetwork* net = Network();
  if (!net) return false;
  const bool interstitial = format == AdFormat::Interstitial;
  if (net->IsReady(format)) {
    const AdShowAttempt a = net->Show(format);
    if (!a.started()) throw AdRequestFailure("Provider0Ads: " + a.error);
    // Reached just after a successful start: a refusal has thrown above, and then no replacement
    // is requested.
    if (interstitial)
      RequestInterstitial();
    else
      RequestRewardBasedVideo();
    return true;
  }
  if (interstitial) {
    RequestInterstitial();
    AdsDebugLog("Provider0Ads: interstitial is not ready yet");
  } else {
    // A rewarded video that is not ready is requested again without a debug line, unlike the
    // interstitial.
    RequestRewardBasedVideo();
  }
  return false;
}

bool Provider0Ads::_ShowInterstitial() { return Show(AdFormat::Interstitial); }
bool Provider0Ads::_ShowRewardBasedVideo() { return Show(AdFormat::Rewarded); }

void Provider0Ads::ShowBannerAt(BannerPosition position) {
  if (AdNetwork* net = Network()) {
    // The position is set before the banner is shown, so it does not first appear in its old
    // place.
    net->SetBannerPosition(position);
    net->ShowBanner();
  }
}

void Provider0Ads::ShowBanner_Top() { ShowBannerAt(BannerPosition::Top); }
void Provider0Ads::ShowBanner_TopLeft() { ShowBannerAt(BannerPosition::TopLeft); }
void Provider0Ads::ShowBanner_TopRight() { ShowBannerAt(BannerPosition::TopRight); }
void Provider0Ads::ShowBanner_Bottom() { ShowBannerAt(BannerPosition::Bottom); }
void Provider0Ads::ShowBanner_BottomLeft() { ShowBannerAt(BannerPosition::BottomLeft); }
void Provider0Ads::ShowBanner_BottomRight() { ShowBannerAt(BannerPosition::BottomRight); }
void Provider0Ads::ShowBanner_Center() { ShowBannerAt(BannerPosition::Center); }

void Provider0Ads::ShowBanner() {
  // Shows the banner without setting a position, unlike the variants above.
  if (AdNetwork* net = Network()) net->ShowBanner();
}
void Provider0Ads::HideBanner() {
  if (AdNetwork* net = Network()) net->HideBanner();
}
void Provider0Ads::DestroyBanner() {
  if (AdNetwork* net = Network()) net->DestroyBanner();
}

namespace {

// The engine-log line of each event ("<name> event received", with the
// network's message for failures) and whether it also makes a debug line.
struct EventLine {
  AdFormat format;
  AdEventKind kind;
  const char* name;
  bool withMessage;
  bool debug;
};
// Each format and kind pair has one row at most, since the lookup stops at its first match. A pair
// without a row, such as a ShowFailed event, is not logged; Rewarded is missing because
// OnNetworkEvent handles it before the lookup.
constexpr EventLine kEventLines[] = {
    {AdFormat::Banner, AdEventKind::Loaded, "HandleAdLoaded", false, false},
    {AdFormat::Banner, AdEventKind::FailedToLoad, "HandleFailedToReceiveAd", true, false},
    {AdFormat::Banner, AdEventKind::Opened, "HandleAdOpened", false, false},
    {AdFormat::Banner, AdEventKind::Closed, "HandleAdClosed", false, false},
    {AdFormat::Interstitial, AdEventKind::Loaded, "HandleInterstitialLoaded", false, true},
    {AdFormat::Interstitial, AdEventKind::FailedToLoad, "HandleInterstitialFailedToLoad", true, true},
    {AdFormat::Interstitial, AdEventKind::Opened, "HandleInterstitialOpened", false, true},
    {AdFormat::Interstitial, AdEventKind::Closed, "HandleInterstitialClosed", false, true},
    {AdFormat::Rewarded, AdEventKind::Loaded, "HandleRewardBasedVideoLoaded", false, true},
    {AdFormat::Rewarded, AdEventKind::FailedToLoad, "HandleRewardBasedVideoFailedToLoad", true, true},
    {AdFormat::Rewarded, AdEventKind::Opened, "HandleRewardBasedVideoOpened", false, true},
    {AdFormat::Rewarded, AdEventKind::Started, "HandleRewardBasedVideoStarted", false, true},
    {AdFormat::Rewarded, AdEventKind::Closed, "HandleRewardBasedVideoClosed", false, true},
};

}  // namespace

void Provider0Ads::OnNetworkEvent(const AdEvent& e) {
  // Handled apart from the table because it pays and logs the reward's amount and type. That
  // amount is the network's own figure and is just logged: the receiver is told the network number
  // and nothing else.
  if (e.format == AdFormat::Rewarded && e.kind == AdEventKind::Rewarded) {
    Log::Info("HandleRewardBasedVideoRewarded event received for " + std::to_string(e.rewardAmount) + " " +
              e.rewardType);
    GiveRewardForFinishedVideo(kNetwork);
    AdsDebugLog("Provider0Ads: HandleRewardBasedVideoRewarded " + std::to_string(e.rewardAmount) + " " + e.rewardType);
    return;
  }
  for (const EventLine& l : kEventLines) {
    if (l.format != e.format || l.kind != e.kind) continue;
    // The engine line carries the message just for rows marked withMessage, while the debug line
    // below adds it whenever it is not empty.
    Log::Info(std::string(l.name) + " event received" + (l.withMessage ? " with message: " + e.message : ""));
    if (l.debug)
      AdsDebugLog(std::string("Provider0Ads: ") + l.name + (e.message.empty() ? "" : " (" + e.message + ")"));
    return;
  }
}

}  // namespace fr
