// An engine behaving as a phone (or the desktop) with the run's ad facade and
// the simulated networks, in a data folder of its own, on a manual clock.
#pragma once

#include <gtest/gtest.h>

#include "ads/ad_ids.h"
#include "ads/ads_loader.h"
#include "ads/files_ads_manager.h"
#include "ads/on_rewarded_complete.h"
#include "ads/provider0_ads.h"
#include "ads/provider1_ads.h"
#include "ads/provider2_ads.h"
#include "ads/u_analytical.h"
#include "platform/ads_sdk.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/run_settings.h"
#include "progress/game_data.h"
#include "scenes/run_objects.h"
#include "tests/temp_dir.h"

namespace fr::test {

inline EngineConfig AdsEngineConfig(const TempDir& dir, RuntimePlatform platform) {
  EngineConfig c = EngineConfig::Quiet();
  c.dataDir = dir.path();
  c.platform = platform;
  return c;
}

class AdsTest : public ::testing::Test {
 public:
  static constexpr double kDt = 1.0 / 60.0;

  explicit AdsTest(RuntimePlatform platform = RuntimePlatform::Android) : engine_(AdsEngineConfig(dir_, platform)) {
    // Provider 2 serves only with its game id; the others take test ads without ids.
    RunSettings::Set("Provider2AdId", "sim-playfield-0001");
    SceneManager::RegisterScene("Blank", [](Scene&) {});
    engine_.LoadSceneNow("Blank");
  }

  // Starts the run's objects over networks behaving as CONFIG says; NETWORKS
  // edits the defaults (every network fills after 2 s, videos last 5 s and finish).
  void StartAds(const AdNetworksConfig& config = {}) {
    InstallAdNetworks(engine_, config);
    CreateRunObjects();
    Step();
    ads = AdsLoader::instance.Get();
    ASSERT_NE(ads, nullptr);
  }
  // Waits until every network has loaded what it was asked to.
  void LoadEverything() { RunFor(3.0); }

  void Step(int n = 1) { engine_.Step(kDt, n); }
  void RunFor(double seconds) {
    const double until = Time::realtimeSinceStartup() + seconds - 1e-9;
    while (Time::realtimeSinceStartup() < until) engine_.Step(kDt);
  }
  // Runs until the ad on screen has ended (at most a minute).
  void WatchToTheEnd() {
    for (int i = 0; i < 3600 && AdNetwork::OnScreen(); ++i) Step();
    Step();
  }
  int OnScreenNetwork() {
    const auto ad = AdNetwork::OnScreen();
    return ad ? ad->network : -1;
  }

  TempDir dir_;
  Engine engine_;
  AdsLoader* ads = nullptr;
};

// Every network fills, except those listed.
inline AdNetworksConfig NetworksWithout(std::initializer_list<int> empty) {
  AdNetworksConfig c;
  for (int i : empty) c.networks[static_cast<size_t>(i)].fillRate = 0.f;
  return c;
}

}  // namespace fr::test
