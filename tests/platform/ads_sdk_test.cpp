/*
 * Drives the simulated ad networks through an engine whose time the tests advance by hand in 60 Hz
 * frames. The usual path is to build an engine, get a network by index, attach a Recorder, then
 * initialize, load and show, with frames run in between so that delays pass and events are
 * delivered. Assertions then compare what the recorder collected with the network's own state. The
 * configuration test at the end only parses text and needs no engine.
 */
#include "platform/ads_sdk.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/engine.h"

namespace fr::test {
namespace {

// The quiet configuration left as it is counts as the desktop, where Initialize returns false and
// nothing loads, so tests that need ads switch the platform.
EngineConfig Phone() {
  EngineConfig c = EngineConfig::Quiet();
  c.platform = RuntimePlatform::Android;
  return c;
}

// Entries of events and deliveredOn are pushed together, so the same index describes the same
// event until a test clears just one of them. The callbacks capture this, so a recorder must not
// be moved or copied in place of the attached one while the network can still call it.
struct Recorder {
  std::vector<AdEvent> events;
  std::vector<std::string> messages;
  std::vector<std::thread::id> deliveredOn;
  void Attach(AdNetwork& n) {
    n.SetListener([this](const AdEvent& e) {
      events.push_back(e);
      deliveredOn.push_back(std::this_thread::get_id());
    });
    n.SetMessageReceiver([this](const std::string& m) { messages.push_back(m); });
  }
  // Start-up and availability events are left out, so a test can compare the exact load and show
  // sequence of one format.
  std::vector<AdEventKind> Kinds(AdFormat f) const {
    std::vector<AdEventKind> out;
    for (const AdEvent& e : events)
      if (e.format == f && e.kind != AdEventKind::AvailabilityChanged && e.kind != AdEventKind::Initialized)
        out.push_back(e.kind);
    return out;
  }
};

// Adding 0.5 rounds to the nearest frame: 0.2 s gives 12.5, cut to 12. Without it a product just
// under a whole number would lose a frame.
void RunFor(Engine& e, double seconds) {
  for (int i = 0, n = static_cast<int>(seconds * 60.0 + 0.5); i < n; ++i) e.Step(1.0 / 60.0);
}

TEST(AdNetworks, EventsAreRaisedOnTheNetworksThreadAndDeliveredOnTheMainThread) {
  Engine engine(Phone());
  AdNetwork& net = *AdNetwork::Get(0);
  Recorder rec;
  rec.Attach(net);
  ASSERT_TRUE(net.Initialize("app"));
  net.Load(AdFormat::Interstitial);
  // 2.4 s is 144 frames, just short of the 2.5 s needed; the 0.2 s that follows brings the total
  // to 2.6 s, just past it.
  RunFor(engine, 2.4);
  EXPECT_FALSE(net.IsReady(AdFormat::Interstitial)) << "start-up and load delay: 2.5 s";
  RunFor(engine, 0.2);
  ASSERT_TRUE(net.IsReady(AdFormat::Interstitial));
  ASSERT_EQ(rec.Kinds(AdFormat::Interstitial), std::vector<AdEventKind>{AdEventKind::Loaded});
  for (size_t i = 0; i < rec.events.size(); ++i) {
    EXPECT_EQ(rec.deliveredOn[i], std::this_thread::get_id());
    EXPECT_NE(rec.events[i].raisedOn, std::this_thread::get_id());
  }
}

TEST(AdNetworks, HowAnAdEndsDecidesItsEvents) {
  struct Case {
    AdOutcome outcome;
    std::vector<AdEventKind> after;  // after Opened and Started
    bool rewarded;
  } cases[] = {{AdOutcome::Finished, {AdEventKind::Rewarded, AdEventKind::Closed}, true},
               {AdOutcome::Skipped, {AdEventKind::Closed}, false},
               {AdOutcome::Closed, {AdEventKind::Closed}, false},
               {AdOutcome::Failed, {AdEventKind::ShowFailed}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(AdOutcomeName(c.outcome));
    Engine engine(Phone());
    AdNetwork& net = *AdNetwork::Get(1);
    Recorder rec;
    rec.Attach(net);
    net.Initialize("key");
    net.Load(AdFormat::Rewarded);
    RunFor(engine, 3.0);
    // Start-up and load events are dropped here, so the comparison below covers the show alone.
    rec.events.clear();
    rec.messages.clear();
    // Stays empty until the callback runs, which tells a missing answer apart from any outcome.
    std::optional<AdOutcome> result;
    ASSERT_TRUE(net.Show(AdFormat::Rewarded, "p", [&](AdOutcome o) { result = o; }).started());
    EXPECT_FALSE(net.Show(AdFormat::Rewarded).started()) << "one ad at a time";
    RunFor(engine, 1.0);
    ASSERT_TRUE(AdNetwork::EndOnScreen(c.outcome));
    EXPECT_FALSE(AdNetwork::EndOnScreen(AdOutcome::Finished)) << "it is already ending";
    engine.Step();
    // Finished expects Opened, Started, Rewarded, Closed, while Failed expects Opened, Started,
    // ShowFailed and no Closed.
    std::vector<AdEventKind> want{AdEventKind::Opened, AdEventKind::Started};
    want.insert(want.end(), c.after.begin(), c.after.end());
    EXPECT_EQ(rec.Kinds(AdFormat::Rewarded), want);
    EXPECT_EQ(result, c.outcome);
    EXPECT_FALSE(AdNetwork::OnScreen());
    const bool rewardText =
        std::find(rec.messages.begin(), rec.messages.end(), "REWARDAPPROVEDINFO|10|coins") != rec.messages.end();
    EXPECT_EQ(rewardText, c.rewarded);
  }
}

TEST(AdNetworks, AnAdNobodyEndsPlaysItsLengthAndEndsAsConfigured) {
  AdNetworksConfig config;
  config.networks[3].videoSeconds = 4.f;
  config.networks[3].outcome = AdOutcome::Skipped;
  Engine engine(Phone());
  InstallAdNetworks(engine, config);
  AdNetwork& net = *AdNetwork::Get(3);
  Recorder rec;
  rec.Attach(net);
  net.Initialize("");
  RunFor(engine, 3.0);  // this network keeps its rewarded video loaded by itself
  ASSERT_TRUE(net.Show(AdFormat::Rewarded).started());
  // 3.9 s is still inside the 4 s video, and the next 0.2 s passes its end without any call to
  // EndOnScreen.
  RunFor(engine, 3.9);
  EXPECT_TRUE(AdNetwork::OnScreen());
  RunFor(engine, 0.2);
  EXPECT_FALSE(AdNetwork::OnScreen());
  EXPECT_EQ(rec.Kinds(AdFormat::Rewarded).back(), AdEventKind::Closed);
  EXPECT_TRUE(net.IsLoading(AdFormat::Rewarded)) << "and loads the next one";
}

// Which of 24 loads at fill rate 0.5 filled, for SEED.
std::vector<bool> Fills(uint32_t seed) {
  AdNetworksConfig config;
  config.seed = seed;
  config.networks[0].fillRate = 0.5f;
  // With no delay, the single step after each Load is enough to learn whether it filled.
  config.networks[0].loadDelay = 0.f;
  Engine engine(Phone());
  InstallAdNetworks(engine, config);
  AdNetwork& net = *AdNetwork::Get(0);
  net.Initialize("");
  RunFor(engine, 1.0);
  std::vector<bool> out;
  for (int i = 0; i < 24; ++i) {
    // Discarding first keeps an ad filled in the previous round from being counted again.
    net.Discard(AdFormat::Interstitial);
    net.Load(AdFormat::Interstitial);
    engine.Step();
    out.push_back(net.IsReady(AdFormat::Interstitial));
  }
  return out;
}

TEST(AdNetworks, TheSameSeedFillsTheSameLoads) {
  const std::vector<bool> a = Fills(7);
  EXPECT_EQ(a, Fills(7));
  EXPECT_NE(a, Fills(8));
  const auto filled = std::count(a.begin(), a.end(), true);
  // About 12 of 24 should fill at a rate of 0.5. The bounds accept 5 to 19, enough to catch a rate
  // that is ignored without depending on the exact sequence.
  EXPECT_GT(filled, 4);
  EXPECT_LT(filled, 20);
}

TEST(AdNetworks, OfflineLoadsFailAndTheDesktopHasNoNetworks) {
  {
    // The enclosing block destroys this engine before the desktop one is built, so the two never
    // exist together.
    EngineConfig c = Phone();
    c.offline = true;
    Engine engine(std::move(c));
    AdNetwork& net = *AdNetwork::Get(0);
    Recorder rec;
    rec.Attach(net);
    net.Initialize("");
    net.Load(AdFormat::Rewarded);
    RunFor(engine, 3.0);
    EXPECT_FALSE(net.IsReady(AdFormat::Rewarded));
    ASSERT_EQ(rec.Kinds(AdFormat::Rewarded), std::vector<AdEventKind>{AdEventKind::FailedToLoad});
    EXPECT_EQ(rec.events.back().message, "no internet connection");
  }
  Engine desktop(EngineConfig::Quiet());
  AdNetwork& net = *AdNetwork::Get(0);
  EXPECT_FALSE(net.Initialize("app"));
  net.Load(AdFormat::Interstitial);
  RunFor(desktop, 3.0);
  EXPECT_FALSE(net.IsReady(AdFormat::Interstitial));
  EXPECT_EQ(net.Show(AdFormat::Interstitial).result, AdShowAttempt::Result::Error);
}

TEST(AdNetworksConfigFile, ReadsEveryNetworksBehaviourAndSaysWhatIsWrong) {
  std::string why;
  // A network can be keyed by name or by index: "kestrel" lands in networks[1] and "3" in
  // networks[3].
  auto c = AdNetworksConfig::Parse(
      R"({"seed": 9, "networks": {"kestrel": {"fillRate": 0.25, "loadDelay": 3, "videoSeconds": 6,
          "outcome": "fail", "name": "K"}, "3": {"outcome": "close"}}})",
      &why);
  ASSERT_TRUE(c) << why;
  EXPECT_EQ(c->seed, 9u);
  EXPECT_FLOAT_EQ(c->networks[1].fillRate, 0.25f);
  EXPECT_FLOAT_EQ(c->networks[1].loadDelay, 3.f);
  EXPECT_FLOAT_EQ(c->networks[1].videoSeconds, 6.f);
  EXPECT_EQ(c->networks[1].outcome, AdOutcome::Failed);
  EXPECT_EQ(c->networks[1].name, "K");
  EXPECT_EQ(c->networks[3].outcome, AdOutcome::Closed);
  EXPECT_EQ(c->networks[0].name, "Meridian Ads") << "networks left out keep the defaults";

  struct Bad {
    const char* json;
    const char* says;
  } bad[] = {{"[1]", "JSON object"},
             {"{", "not valid JSON"},
             {R"({"seed": -1})", "seed"},
             {R"({"networks": {"acme": {}}})", "unknown network 'acme'"},
             {R"({"networks": {"0": {"fillRate": 1.5}}})", "networks.0.fillRate"},
             {R"({"networks": {"0": {"loadDelay": "2"}}})", "networks.0.loadDelay"},
             {R"({"networks": {"files": {"outcome": "watch"}}})", "networks.files.outcome"},
             {R"({"networks": {"files": {"fillrate": 1}}})", "unknown setting networks.files.fillrate"},
             {R"({"sead": 1})", "unknown setting 'sead'"}};
  for (const Bad& b : bad) {
    // Cleared so that a message left by the previous row cannot satisfy this one.
    why.clear();
    EXPECT_FALSE(AdNetworksConfig::Parse(b.json, &why)) << b.json;
    EXPECT_NE(why.find(b.says), std::string::npos) << b.json << " -> " << why;
  }
}

}  // namespace
}  // namespace fr::test
