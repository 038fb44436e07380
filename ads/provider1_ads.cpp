/*
 * Passes show requests to the network and turns its text messages into reward payments. Start must
 * get through Initialize first: until then Network() gives null, the interstitial and rewarded
 * calls answer false and the banner call throws. A message pays only after the connection test and
 * IsPayingRewardMessage, and the next rewarded ad is loaded after the payment.
 */
#include "ads/provider1_ads.h"

#include <charconv>
#include <vector>

#include "ads/ad_ids.h"
#include "ads/ads_loader.h"
#include "ads/on_rewarded_complete.h"

namespace fr {

namespace {

// Empty pieces are kept, so "a||b" gives three. The pieces are views into S and last no longer
// than its text.
std::vector<std::string_view> SplitBar(std::string_view s) {
  std::vector<std::string_view> out;
  for (size_t start = 0;;) {
    const size_t bar = s.find('|', start);
    out.push_back(s.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    if (bar == std::string_view::npos) return out;
    start = bar + 1;
  }
}

// A decimal number: an optional sign, digits, an optional fraction.
bool IsDecimalNumber(std::string_view s) {
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
  // from_chars would take a second minus and read "inf", so a digit must follow the one sign
  // removed above: "--5" and ".5" fail.
  if (s.empty() || s.front() < '0' || s.front() > '9') return false;
  double v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
  return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

bool IsPayingRewardMessage(std::string_view ev) {
  if (ev.find(Provider1Ads::kRewardMessage) == std::string_view::npos) return false;
  const auto pieces = SplitBar(ev);
  // "REWARDAPPROVEDINFO|10|coins" gives three pieces and "10" is a number, so it pays; without
  // "|coins" there are two pieces and it does not.
  return pieces.size() >= 3 && IsDecimalNumber(pieces[1]);
}

AdNetwork* Provider1Ads::Network() const { return setUp_ ? AdNetwork::Get(kNetwork) : nullptr; }

void Provider1Ads::Start() {
  if (!ClaimInstance(this, InstancePolicy::FirstWins)) return;
  AdNetwork* net = AdNetwork::Get(kNetwork);
  const AdIds* ids = AdIds::instance.Get();
  if (!net || !net->Initialize(ids ? ids->Provider1SdkKey : std::string())) return;
  setUp_ = true;
  Ref<Provider1Ads> self(this);
  // Set before the loads, so it is in place for their messages. It holds a Ref and tests it each
  // time instead of keeping a bare pointer.
  net->SetMessageReceiver([self](const std::string& ev) {
    if (Provider1Ads* p = self.Get()) p->onProvider1EventReceived(ev);
  });
  net->SetUserId(kUserName);
  net->Load(AdFormat::Interstitial);
  net->Load(AdFormat::Rewarded);
}

// Shows a ready ad of FORMAT; otherwise starts loading one. A refusal from
// the network is logged and answers false.
bool Provider1Ads::Show(AdFormat format) {
  AdNetwork* net = Network();
  if (!net) return false;
  const char* what = format == AdFormat::Interstitial ? "interstitial" : "rewarded video";
  if (!net->IsReady(format)) {
    net->Load(format);
    if (format == AdFormat::Interstitial) AdsDebugLog("Provider1Ads: interstitial is not ready yet");
    return false;
  }
  const AdShowAttempt a = net->Show(format);
  if (!a.started()) Log::Warning(std::string("Provider1Ads: the ") + what + " did not show: " + a.error);
  return a.started();
}

bool Provider1Ads::_ShowInterstitial() { return Show(AdFormat::Interstitial); }
bool Provider1Ads::_ShowRewardedInterstitial() { return Show(AdFormat::Rewarded); }

void Provider1Ads::ShowBottomCenterBanner() {
  AdNetwork* net = Network();
  if (!net) throw AdRequestFailure("Provider1Ads is not set up (no phone platform or no network)");
  // While a banner exists, further calls skip the creation and the load and only place and show
  // it.
  if (!net->hasBanner()) {
    net->CreateBanner(BannerPosition::Bottom);
    net->Load(AdFormat::Banner);
  }
  net->SetBannerPosition(BannerPosition::Bottom);
  net->ShowBanner();
}

void Provider1Ads::onProvider1EventReceived(const std::string& ev) {
  AdsDebugLog("Provider1Ads event: " + ev);
  // Offline, the message is dropped here, a reward included; it is not stored for later.
  if (Application::internetReachability() == NetworkReachability::NotReachable) return;
  if (!IsPayingRewardMessage(ev)) return;
  AdsDebugLog("Provider1Ads: reward approved");
  GiveRewardForFinishedVideo(kNetwork);
  if (AdNetwork* net = Network()) net->Load(AdFormat::Rewarded);
}

}  // namespace fr
