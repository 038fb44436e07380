// Inside a simulated network: the state its thread and the main thread share,
// and the system that owns the four networks and lets their threads work
// once per frame. Only platform/ads_sdk/*.cpp include this.
#pragma once

#include <array>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "platform/ads_sdk.h"
#include "platform/engine.h"

namespace fr {

struct AdNetwork::Impl {
  Impl(AdNetwork& self, Engine& engine, const AdNetworkBehaviour& behaviour, uint32_t seed);
  ~Impl();

  // Main thread: starts the network's thread (once).
  void StartThread();
  // Main thread: lets the thread do what is due at NOW and waits until it has.
  void AskTick(double now);
  void WaitTick();
  bool threadRunning() const { return worker.joinable(); }
  // Main thread: whether a tick at NOW would do anything (most frames it would not).
  bool WorkDue(double now) const;
  // Main thread, while the device is offline: a video streams, so one that
  // started online fails at the next tick.
  void LoseConnection();

  // Network thread: one tick of work at tickNow, with MU held.
  void Tick(double now, std::vector<AdEvent>& raised, std::optional<AdOutcome>& ended);
  void Roll(AdFormat format, double now, std::vector<AdEvent>& raised);
  void Run();

  // Whether the network reloads a format by itself after a show, as some SDKs do.
  bool AutoLoads(AdFormat format) const;

  AdNetwork& self;
  Engine& engine;
  const AdNetworkBehaviour behaviour;
  std::mt19937 rng;  // network thread only

  static constexpr double kStartUpSeconds = 0.5;

  // ---- shared, under mu ----
  struct Unit {
    enum class State { Idle, Loading, Ready } state = State::Idle;
    double due = 0.0;    // Loading: when the load is decided
    bool online = true;  // Loading: the connection when it was asked for
  };
  struct Showing {
    AdFormat format = AdFormat::Interstitial;
    std::string placement;
    double startedAt = 0.0;
    bool opened = false;             // Opened raised
    std::optional<AdOutcome> endAs;  // set by EndOnScreen
    bool online = true;
  };
  mutable std::mutex mu;
  std::condition_variable cv;
  std::array<Unit, 3> units;  // by AdFormat
  bool startUpPending = false;
  bool initialized = false;
  double startUpDue = 0.0;
  std::optional<Showing> showing;
  uint64_t tickAsked = 0;
  uint64_t tickDone = 0;
  double tickNow = 0.0;
  bool stop = false;

  // ---- main thread ----
  ResultCallback onResult;
  std::thread worker;
};

// Hands the events raised on a network's thread to its listeners; runs on the main thread.
struct AdNetworkDelivery {
  static void Deliver(AdNetwork& net, const AdEvent& event);
  static void Ended(AdNetwork& net, AdOutcome outcome);
};

// The four networks of an engine, ticked at the start of every frame.
class AdNetworkSystem final : public EngineSystem {
 public:
  AdNetworkSystem(Engine& engine, const AdNetworksConfig& config);
  ~AdNetworkSystem() override;
  static AdNetworkSystem* Find();
  static AdNetworkSystem& FindOrInstall();

  void BeginFrame() override;
  AdNetwork& network(int index) { return *networks_[static_cast<size_t>(index)]; }

 private:
  std::array<std::unique_ptr<AdNetwork>, AdNetworksConfig::kNetworkCount> networks_;
};

// The network's own interface: the full-screen ad and the banner strips, on
// a canvas above the game that survives scene loads. Made on first use.
void EnsureAdScreen();

}  // namespace fr
