// The ad networks, simulated. Four networks, numbered 0 to 3, each behaving
// like the real kind of SDK: it is initialised with the app's key, an ad
// becomes ready a load delay after it was asked for (or the load fails, at
// the network's fill rate), showing a ready ad puts the network's own
// full-screen ad over the game for the video's length, and its banner is a
// strip at one of seven screen positions while shown.
//
// Each initialised network runs its own thread. That thread decides when a
// load is done, whether it filled and how a showing ad ends, and raises the
// events; they reach the listener only on the main thread, through
// Engine::Post. The network's thread works only while the main thread waits
// for it at the start of each frame, on the engine's real-time clock (the
// manual clock headless), so a headless run with the same seed repeats
// exactly.
//
// A showing ad streams: the device losing its connection while it plays
// ends it as failed.
//
// Ads exist only on the phone platforms (--platform android or ios):
// elsewhere Initialize refuses and every network stays silent.
//
// Threading: every operation here is main-thread only; listeners are called
// on the main thread.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace fr {

class Engine;

enum class AdFormat { Interstitial, Rewarded, Banner };
const char* AdFormatName(AdFormat format);  // "interstitial", "rewarded", "banner"

// How an ad on screen ends: watched to the end, skipped, failed to play, or
// closed early with the close control.
enum class AdOutcome { Finished, Skipped, Failed, Closed };
const char* AdOutcomeName(AdOutcome outcome);  // "finish", "skip", "fail", "close"
std::optional<AdOutcome> AdOutcomeFromName(std::string_view name);

enum class AdEventKind {
  Initialized,
  Loaded,
  FailedToLoad,  // message: why (no fill, no connection)
  Opened,
  Started,   // rewarded videos only
  Rewarded,  // rewarded videos watched to the end: rewardAmount, rewardType
  Closed,
  ShowFailed,           // message: why
  AvailabilityChanged,  // rewarded videos: available
};
const char* AdEventKindName(AdEventKind kind);

struct AdEvent {
  AdEventKind kind = AdEventKind::Loaded;
  AdFormat format = AdFormat::Interstitial;
  std::string placement;  // the placement name the show was asked with
  std::string message;
  int rewardAmount = 0;
  std::string rewardType;
  bool available = false;
  std::thread::id raisedOn;  // the network's thread
};

// The network's text form of EVENT, for SDKs that send events as messages:
// "INTERSTITIALLOADED", "REWARDEDFAILEDTOLOAD|no fill",
// "REWARDAPPROVEDINFO|10|coins", ...
std::string AdEventMessage(const AdEvent& event);

enum class BannerPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// What a network does; read from the --ad-networks file.
struct AdNetworkBehaviour {
  std::string name;                         // shown on its ads
  float fillRate = 1.f;                     // share of loads that get an ad, 0..1
  float loadDelay = 2.f;                    // seconds from a load request to loaded or failed
  float videoSeconds = 5.f;                 // how long an ad plays
  AdOutcome outcome = AdOutcome::Finished;  // how an ad ends when nobody ends it first
  int rewardAmount = 10;
  std::string rewardType = "coins";
};

struct AdNetworksConfig {
  static constexpr int kNetworkCount = 4;
  // Short names used by the file and by scripts, by network number.
  static constexpr std::array<const char*, kNetworkCount> kIds{"meridian", "kestrel", "playfield", "files"};
  static constexpr size_t kMaxFileBytes = 256 * 1024;  // the largest behaviour file read

  uint32_t seed = 1;
  std::array<AdNetworkBehaviour, kNetworkCount> networks = Defaults();

  static std::array<AdNetworkBehaviour, kNetworkCount> Defaults();
  // The network number for "0".."3" or one of kIds, or nothing.
  static std::optional<int> NetworkIndex(std::string_view name);
  // Reads a JSON document such as
  //   {"seed": 7, "networks": {"kestrel": {"fillRate": 0.5, "loadDelay": 3,
  //    "videoSeconds": 5, "outcome": "skip"}}}
  // Networks left out keep the defaults. On a malformed document returns
  // nothing and sets *ERROR to what is wrong and where.
  static std::optional<AdNetworksConfig> Parse(std::string_view json, std::string* error);
};

// The outcome of asking a network to show an ad.
struct AdShowAttempt {
  enum class Result { Started, NotReady, Error };
  Result result = Result::NotReady;
  std::string error;  // for Error: what went wrong (not initialised, another ad showing)
  bool started() const { return result == Result::Started; }
};

// The ad on screen now.
struct ShownAd {
  int network = 0;
  AdFormat format = AdFormat::Interstitial;
  std::string placement;
  double startedAt = 0.0;  // engine real time
  float seconds = 0.f;     // its length
};

class AdNetwork {
 public:
  using Listener = std::function<void(const AdEvent&)>;
  using MessageReceiver = std::function<void(const std::string&)>;
  using ResultCallback = std::function<void(AdOutcome)>;

  // Network INDEX (0..3) of the current engine, or nullptr. The networks are
  // made with the engine's first use of them (with the defaults unless
  // InstallAdNetworks came first) and live as long as the engine.
  static AdNetwork* Get(int index);
  // The ad showing now, if any (one at a time across all networks).
  static std::optional<ShownAd> OnScreen();
  // Ends the ad on screen with OUTCOME, as its close or skip control or a
  // script does; its events follow at the start of the next frame. False
  // when no ad is showing or it is already ending.
  static bool EndOnScreen(AdOutcome outcome);

  int index() const { return index_; }
  const std::string& name() const;
  // Ads are served on the phone platforms only.
  static bool IsSupported();

  // Starts the network with the app's KEY. False (and nothing started) off
  // the phone platforms; a second call changes nothing and returns true.
  bool Initialize(std::string_view key);
  // True once the network's start-up has finished (a moment after Initialize).
  bool IsInitialized() const;
  bool initializeCalled() const { return initializeCalled_; }
  const std::string& key() const { return key_; }
  void SetUserId(std::string id) { userId_ = std::move(id); }
  const std::string& userId() const { return userId_; }
  void SetPaused(bool paused) { paused_ = paused; }
  bool paused() const { return paused_; }

  // Events as values, or as the network's text messages (AdEventMessage); either or both.
  void SetListener(Listener listener) { listener_ = std::move(listener); }
  void SetMessageReceiver(MessageReceiver receiver) { receiver_ = std::move(receiver); }

  // Starts loading an ad unless one is loading or ready. Off without a connection, it fails.
  void Load(AdFormat format);
  // Drops a loaded or loading ad (a new Load starts afresh).
  void Discard(AdFormat format);
  bool IsReady(AdFormat format) const;
  bool IsLoading(AdFormat format) const;
  // Shows a ready interstitial or rewarded video now. ON_RESULT, when given, is
  // called once with how it ended (after its events).
  AdShowAttempt Show(AdFormat format, std::string_view placement = {}, ResultCallback onResult = {});

  // The banner: made hidden at POSITION, loaded like an ad, drawn while shown.
  void CreateBanner(BannerPosition position);
  bool hasBanner() const { return bannerMade_; }
  void SetBannerPosition(BannerPosition position);
  void ShowBanner();
  void HideBanner();
  void DestroyBanner();
  // True while the strip is on screen (shown and loaded).
  bool bannerOnScreen() const;
  bool bannerShown() const { return bannerShown_; }
  BannerPosition bannerPosition() const { return bannerPosition_; }

  // Used by the network's own view and its thread; not for game code.
  struct Impl;
  explicit AdNetwork(int index, Engine& engine, const AdNetworkBehaviour& behaviour, uint32_t seed);
  ~AdNetwork();
  AdNetwork(const AdNetwork&) = delete;
  AdNetwork& operator=(const AdNetwork&) = delete;
  Impl& impl() { return *impl_; }

 private:
  int index_;
  std::string key_;
  std::string userId_;
  bool initializeCalled_ = false;
  bool paused_ = false;
  bool bannerMade_ = false;
  bool bannerShown_ = false;
  BannerPosition bannerPosition_ = BannerPosition::Bottom;
  Listener listener_;
  MessageReceiver receiver_;
  std::unique_ptr<Impl> impl_;
  friend struct AdNetworkDelivery;
};

// Makes the four networks of ENGINE with CONFIG. Call once at start-up, before
// the first use; a later call changes nothing and logs.
void InstallAdNetworks(Engine& engine, const AdNetworksConfig& config);

}  // namespace fr
