#include "scenes/run_objects.h"

#include "ads/ad_ids.h"
#include "ads/ads_loader.h"
#include "ads/files_ads_manager.h"
#include "ads/on_rewarded_complete.h"
#include "ads/provider0_ads.h"
#include "ads/provider1_ads.h"
#include "ads/provider2_ads.h"
#include "ads/u_analytical.h"
#include "kernel/game_results.h"
#include "scenes/promotion/promotion_windows.h"
#include "services/leader_board.h"
#include "services/push_notifications.h"
#include "services/reminder_texts.h"
#include "services/results_reporter.h"

namespace fr {

void CreateRunObjects() {
  const Prefab facade{"AdsLoader", [](GameObject& go) {
                        // The ids first: the wrappers read them when they start.
                        go.AddComponent<AdIds>();
                        UAnalytical& analytics = go.AddComponent<UAnalytical>();
                        go.AddComponent<OnRewardedComplete>();
                        go.AddComponent<Provider0Ads>();
                        go.AddComponent<Provider1Ads>();
                        go.AddComponent<Provider2Ads>().enableTestMode = false;
                        go.AddComponent<FilesAdsManager>();
                        AdsLoader& ads = go.AddComponent<AdsLoader>();
                        ads.Analyticals = Ref<UAnalytical>(analytics);
                        ads.DebugPackage = false;
                        ads.SendNotifications = true;
                        ads.NotificationStrings.assign(kReminderTexts.begin(), kReminderTexts.end());
                        ads.leaderBoard = Ref<LeaderBoard>(go.AddComponent<LeaderBoard>());
                        go.AddComponent<PushNotifications>();
                        go.AddComponent<ResultsReporter>();
                        // No scene carries a video promotion; the full-screen one lives with the facade.
                        ads.EnableVideoCrossPromotion = false;
                        ads.EnableFullscreenCrossPromotion = true;
                      }};
  Instantiate(facade);  // the facade keeps its object across scene loads when it wakes
  // The full-screen promotion the facade opens, on a canvas of its own over
  // every scene's screens (under the ads and the toasts), for the whole run.
  const Ref<FullscreenCrossPromotionHandler> promotion = promotion::AddFullscreenPromotion().handler;
  DontDestroyOnLoad(promotion.Get()->gameObject());
}

}  // namespace fr
