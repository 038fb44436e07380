/*
 * Runs the simulated ad networks, each a small state machine that its own thread advances in
 * lockstep with the main thread. The game's calls record requests under the network's mutex: a
 * load with its due time, a show, an ending. At the start of a frame BeginFrame hands the time to
 * each network with work due and waits; Tick turns that work into events, which Run posts to the
 * main thread. Initialize must come before loads and banners, and Show needs a finished start-up
 * and a ready ad.
 */
#include <algorithm>

#include "platform/ads_sdk/ad_network_impl.h"

namespace fr {

namespace {

size_t Slot(AdFormat f) { return static_cast<size_t>(f); }

// A uniform draw in [0, 1) that is the same on every standard library.
double Draw(std::mt19937& rng) { return static_cast<double>(rng()) / 4294967296.0; }

std::string FormatLabel(AdFormat f) {
  switch (f) {
    case AdFormat::Interstitial: return "INTERSTITIAL";
    case AdFormat::Rewarded: return "REWARDED";
    case AdFormat::Banner: return "BANNER";
  }
  return "AD";
}

}  // namespace

// ---------------------------------------------------------------- names

const char* AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::Banner: return "banner";
  }
  return "?";
}

const char* AdOutcomeName(AdOutcome outcome) {
  switch (outcome) {
    case AdOutcome::Finished: return "finish";
    case AdOutcome::Skipped: return "skip";
    case AdOutcome::Failed: return "fail";
    case AdOutcome::Closed: return "close";
  }
  return "?";
}

// Searches through AdOutcomeName, so both directions share one spelling; a new outcome must join
// this list too.
std::optional<AdOutcome> AdOutcomeFromName(std::string_view name) {
  for (AdOutcome o : {AdOutcome::Finished, AdOutcome::Skipped, AdOutcome::Failed, AdOutcome::Closed})
    if (name == AdOutcomeName(o)) return o;
  return std::nullopt;
}

const char* AdEventKindName(AdEventKind kind) {
  switch (kind) {
    case AdEventKind::Initialized: return "initialized";
    case AdEventKind::Loaded: return "loaded";
    case AdEventKind::FailedToLoad: return "failed to load";
    case AdEventKind::Opened: return "opened";
    case AdEventKind::Started: return "started";
    case AdEventKind::Rewarded: return "rewarded";
    case AdEventKind::Closed: return "closed";
    case AdEventKind::ShowFailed: return "show failed";
    case AdEventKind::AvailabilityChanged: return "availability changed";
  }
  return "?";
}

std::string AdEventMessage(const AdEvent& e) {
  const std::string f = FormatLabel(e.format);
  switch (e.kind) {
    case AdEventKind::Initialized: return "INITIALIZED";
    case AdEventKind::Loaded: return f + "LOADED";
    case AdEventKind::FailedToLoad: return f + "FAILEDTOLOAD|" + e.message;
    case AdEventKind::Opened: return f + "SHOWN";
    case AdEventKind::Started: return f + "STARTED";
    case AdEventKind::Rewarded: return "REWARDAPPROVEDINFO|" + std::to_string(e.rewardAmount) + "|" + e.rewardType;
    case AdEventKind::Closed: return f + "CLOSED";
    case AdEventKind::ShowFailed: return f + "SHOWFAILED|" + e.message;
    case AdEventKind::AvailabilityChanged: return f + (e.available ? "AVAILABLE" : "UNAVAILABLE");
  }
  return f;
}

// ---------------------------------------------------------------- the network's thread

AdNetwork::Impl::Impl(AdNetwork& s, Engine& e, const AdNetworkBehaviour& b, uint32_t seed)
    : self(s), engine(e), behaviour(b) {
  // Mixing in the index gives each network its own repeatable sequence, so one network's loads do
  // not shift another's draws.
  std::seed_seq seq{seed, static_cast<uint32_t>(s.index())};
  rng.seed(seq);
}

// The flag is set under the lock so that the worker cannot test it and then miss the wake-up. The
// join comes before the members the thread uses are destroyed.
AdNetwork::Impl::~Impl() {
  {
    std::lock_guard lock(mu);
    stop = true;
  }
  cv.notify_all();
  if (worker.joinable()) worker.join();
}

void AdNetwork::Impl::StartThread() {
  if (worker.joinable()) return;
  worker = std::thread([this] { Run(); });
}

// Hands out a ticket: with tickAsked at 5 and tickDone at 4, Run wakes and works at this time.
// WaitTick is the other half.
void AdNetwork::Impl::AskTick(double now) {
  {
    std::lock_guard lock(mu);
    tickNow = now;
    ++tickAsked;
  }
  cv.notify_all();
}

// A stopping worker returns without answering its ticket, so stop must end this wait too.
void AdNetwork::Impl::WaitTick() {
  std::unique_lock lock(mu);
  cv.wait(lock, [this] { return tickDone >= tickAsked || stop; });
}

// The mutex is held for the whole tick and given up only while waiting, so the main thread sees a
// tick either not begun or complete.
void AdNetwork::Impl::Run() {
  std::unique_lock lock(mu);
  for (;;) {
    cv.wait(lock, [this] { return stop || tickDone < tickAsked; });
    if (stop) return;
    std::vector<AdEvent> raised;
    std::optional<AdOutcome> ended;
    Tick(tickNow, raised, ended);
    // Raised here, delivered on the main thread at the start of this frame:
    // the main thread drains its queue only after every network has ticked.
    AdNetwork* net = &self;
    for (AdEvent& ev : raised) {
      ev.raisedOn = std::this_thread::get_id();
      engine.Post([net, ev] { AdNetworkDelivery::Deliver(*net, ev); });
    }
    // Posted after the events, so the show's callback hears the result once its Closed or
    // ShowFailed is delivered.
    if (ended) engine.Post([net, outcome = *ended] { AdNetworkDelivery::Ended(*net, outcome); });
    // Comes after the posts: BeginFrame moves on when it sees this, and the tick's events must be
    // queued by then.
    tickDone = tickAsked;
    cv.notify_all();
  }
}

// Fails only a show that began online, and keeps an ending already chosen. BeginFrame calls it
// before WorkDue, so the failure is handled in the same frame.
void AdNetwork::Impl::LoseConnection() {
  std::lock_guard lock(mu);
  if (showing && showing->online && !showing->endAs) showing->endAs = AdOutcome::Failed;
}

// Repeats the conditions Tick acts on, so an idle network's thread is not woken; a new trigger in
// Tick needs its match here. The 1e-9 absorbs rounding in the due times, which could otherwise
// hold a load back a frame.
bool AdNetwork::Impl::WorkDue(double now) const {
  std::lock_guard lock(mu);
  if (startUpPending && now + 1e-9 >= startUpDue) return true;
  for (const Unit& u : units)
    if (u.state == Unit::State::Loading && now + 1e-9 >= u.due) return true;
  // A showing ad has its opening to report, or an end to make.
  return showing && (!showing->opened || showing->endAs || behaviour.outcome == AdOutcome::Failed ||
                     now + 1e-9 >= showing->startedAt + behaviour.videoSeconds);
}

bool AdNetwork::Impl::AutoLoads(AdFormat format) const {
  // The video network keeps both kinds loaded by itself; the "files" network
  // keeps its rewarded video loaded. The others load only when asked.
  if (format == AdFormat::Banner) return false;
  if (self.index() == 2) return true;
  return self.index() == 3 && format == AdFormat::Rewarded;
}

void AdNetwork::Impl::Roll(AdFormat format, double now, std::vector<AdEvent>& raised) {
  Unit& u = units[Slot(format)];
  if (u.state != Unit::State::Loading || now + 1e-9 < u.due) return;
  AdEvent ev;
  ev.format = format;
  // The connection counts as it was when the load was requested. No number is drawn here, so later
  // draws keep their order.
  if (!u.online) {
    u.state = Unit::State::Idle;
    ev.kind = AdEventKind::FailedToLoad;
    ev.message = "no internet connection";
  } else if (Draw(rng) < behaviour.fillRate) {
    // A draw stays below 1, so a fill rate of 1 fills each time and 0 never does; at 0.5, a draw
    // of 0.49 fills and 0.5 does not.
    u.state = Unit::State::Ready;
    ev.kind = AdEventKind::Loaded;
  } else {
    u.state = Unit::State::Idle;
    ev.kind = AdEventKind::FailedToLoad;
    ev.message = "no fill";
  }
  raised.push_back(ev);
  if (format == AdFormat::Rewarded && ev.kind == AdEventKind::Loaded) {
    AdEvent avail;
    avail.kind = AdEventKind::AvailabilityChanged;
    avail.format = format;
    avail.available = true;
    raised.push_back(avail);
  }
}

// Called by Run with the mutex held. Start-up is settled before the loads, so Initialized comes
// ahead of a Loaded from the same tick. A showing ad can open and end in one tick.
void AdNetwork::Impl::Tick(double now, std::vector<AdEvent>& raised, std::optional<AdOutcome>& ended) {
  if (startUpPending && now + 1e-9 >= startUpDue) {
    startUpPending = false;
    initialized = true;
    raised.push_back({AdEventKind::Initialized, AdFormat::Interstitial});
  }
  for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner}) Roll(f, now, raised);
  if (!showing) return;

  Showing& s = *showing;
  // An ad of a network set to fail goes straight to ShowFailed without Opened, unless an ending
  // was requested first.
  const bool failsToPlay = !s.endAs && behaviour.outcome == AdOutcome::Failed;
  if (!s.opened && !failsToPlay && s.endAs != AdOutcome::Failed) {
    s.opened = true;
    raised.push_back({AdEventKind::Opened, s.format, s.placement});
    if (s.format == AdFormat::Rewarded) {
      raised.push_back({AdEventKind::Started, s.format, s.placement});
      AdEvent gone{AdEventKind::AvailabilityChanged, s.format, s.placement};
      gone.available = false;
      raised.push_back(gone);
    }
  }
  // A requested ending wins over the network's own. Otherwise an ad started at 10 s with 5 s of
  // video ends in the first tick at or after 15 s.
  std::optional<AdOutcome> outcome = s.endAs;
  if (!outcome && (failsToPlay || now + 1e-9 >= s.startedAt + behaviour.videoSeconds)) outcome = behaviour.outcome;
  if (!outcome) return;

  if (*outcome == AdOutcome::Failed) {
    AdEvent ev{AdEventKind::ShowFailed, s.format, s.placement};
    ev.message = "the ad could not be played";
    raised.push_back(ev);
  } else {
    // Only a rewarded video watched to the end pays, and the reward is raised before Closed.
    if (*outcome == AdOutcome::Finished && s.format == AdFormat::Rewarded) {
      AdEvent ev{AdEventKind::Rewarded, s.format, s.placement};
      ev.rewardAmount = behaviour.rewardAmount;
      ev.rewardType = behaviour.rewardType;
      raised.push_back(ev);
    }
    raised.push_back({AdEventKind::Closed, s.format, s.placement});
  }
  // Copied first, because s refers into the value that reset destroys.
  const AdFormat format = s.format;
  const bool online = s.online;
  showing.reset();
  Unit& u = units[Slot(format)];
  // Show freed the unit, so the game may already have asked for the next ad while this one played.
  if (AutoLoads(format) && u.state == Unit::State::Idle) {
    u.state = Unit::State::Loading;
    u.due = now + behaviour.loadDelay;
    u.online = online;
  }
  ended = outcome;
}

// ---------------------------------------------------------------- delivery on the main thread

void AdNetworkDelivery::Deliver(AdNetwork& net, const AdEvent& ev) {
  // The mutex is not held here, so a listener can call Load without deadlock.
  if (net.listener_) net.listener_(ev);
  if (net.receiver_) net.receiver_(AdEventMessage(ev));
}

void AdNetworkDelivery::Ended(AdNetwork& net, AdOutcome outcome) {
  // The callback is moved out before the call, so it runs once, and a Show made inside it can
  // store a new one that stays.
  if (auto call = std::exchange(net.impl_->onResult, {})) call(outcome);
}

// ---------------------------------------------------------------- the game's side

AdNetwork::AdNetwork(int index, Engine& engine, const AdNetworkBehaviour& behaviour, uint32_t seed)
    : index_(index), impl_(std::make_unique<Impl>(*this, engine, behaviour, seed)) {}

AdNetwork::~AdNetwork() = default;

const std::string& AdNetwork::name() const { return impl_->behaviour.name; }

bool AdNetwork::IsSupported() { return Application::isMobilePlatform(); }

AdNetwork* AdNetwork::Get(int index) {
  if (index < 0 || index >= AdNetworksConfig::kNetworkCount || !Engine::Current()) return nullptr;
  return &AdNetworkSystem::FindOrInstall().network(index);
}

// Find, unlike Get, creates no networks just to answer. Each network's mutex is taken in turn, so
// the caller must hold none of them.
std::optional<ShownAd> AdNetwork::OnScreen() {
  AdNetworkSystem* sys = AdNetworkSystem::Find();
  if (!sys) return std::nullopt;
  for (int i = 0; i < AdNetworksConfig::kNetworkCount; ++i) {
    Impl& m = sys->network(i).impl();
    std::lock_guard lock(m.mu);
    if (m.showing)
      return ShownAd{i, m.showing->format, m.showing->placement, m.showing->startedAt, m.behaviour.videoSeconds};
  }
  return std::nullopt;
}

// Only marks the ending; Tick carries it out in the next frame. Until then the ad still counts as
// on screen and Show refuses another.
bool AdNetwork::EndOnScreen(AdOutcome outcome) {
  AdNetworkSystem* sys = AdNetworkSystem::Find();
  if (!sys) return false;
  for (int i = 0; i < AdNetworksConfig::kNetworkCount; ++i) {
    Impl& m = sys->network(i).impl();
    std::lock_guard lock(m.mu);
    if (!m.showing) continue;
    if (m.showing->endAs) return false;
    m.showing->endAs = outcome;
    return true;
  }
  return false;
}

bool AdNetwork::Initialize(std::string_view key) {
  if (!IsSupported()) return false;
  if (initializeCalled_) return true;
  // Set ahead of the automatic loads below, since Load does nothing until it is true.
  initializeCalled_ = true;
  key_ = std::string(key);
  if (key_.empty()) Log::Info("Ad network " + name() + ": no app key given; serving test ads.");
  {
    std::lock_guard lock(impl_->mu);
    impl_->startUpPending = true;
    impl_->startUpDue = Time::realtimeSinceStartup() + Impl::kStartUpSeconds;
  }
  impl_->StartThread();
  for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded})
    if (impl_->AutoLoads(f)) Load(f);
  return true;
}

bool AdNetwork::IsInitialized() const {
  std::lock_guard lock(impl_->mu);
  return impl_->initialized;
}

void AdNetwork::Load(AdFormat format) {
  if (!initializeCalled_) return;
  const bool online = Application::internetReachability() != NetworkReachability::NotReachable;
  std::lock_guard lock(impl_->mu);
  Impl::Unit& u = impl_->units[Slot(format)];
  if (u.state != Impl::Unit::State::Idle) return;
  u.state = Impl::Unit::State::Loading;
  // Before start-up is reported, the delay counts from its due time: asked at 1.0 s with start-up
  // due at 1.5 s and a delay of 2 s, the load is due at 3.5 s.
  const double from =
      impl_->initialized ? Time::realtimeSinceStartup() : std::max(Time::realtimeSinceStartup(), impl_->startUpDue);
  u.due = from + impl_->behaviour.loadDelay;
  u.online = online;
}

// Roll skips an idle unit, so a dropped load raises no event. An ad on screen is untouched, as
// Show has already moved it out of the unit.
void AdNetwork::Discard(AdFormat format) {
  std::lock_guard lock(impl_->mu);
  impl_->units[Slot(format)].state = Impl::Unit::State::Idle;
}

bool AdNetwork::IsReady(AdFormat format) const {
  std::lock_guard lock(impl_->mu);
  return impl_->units[Slot(format)].state == Impl::Unit::State::Ready;
}

bool AdNetwork::IsLoading(AdFormat format) const {
  std::lock_guard lock(impl_->mu);
  return impl_->units[Slot(format)].state == Impl::Unit::State::Loading;
}

AdShowAttempt AdNetwork::Show(AdFormat format, std::string_view placement, ResultCallback onResult) {
  if (format == AdFormat::Banner) return {AdShowAttempt::Result::Error, "a banner is shown with ShowBanner"};
  // This check and the next lock the mutex themselves, so they must stay outside the locked block
  // below.
  if (!IsInitialized()) return {AdShowAttempt::Result::Error, "the network " + name() + " is not initialised"};
  if (OnScreen()) return {AdShowAttempt::Result::Error, "another ad is on screen"};
  {
    std::lock_guard lock(impl_->mu);
    Impl::Unit& u = impl_->units[Slot(format)];
    if (u.state != Impl::Unit::State::Ready) return {AdShowAttempt::Result::NotReady, {}};
    u.state = Impl::Unit::State::Idle;  // a shown ad is used up; the next one may load meanwhile
    Impl::Showing s;
    s.format = format;
    s.placement = std::string(placement);
    s.startedAt = Time::realtimeSinceStartup();
    s.online = Application::internetReachability() != NetworkReachability::NotReachable;
    impl_->showing = std::move(s);
  }
  // Needs no lock: only the main thread touches it, and the worker cannot end the show before a
  // later BeginFrame asks for a tick.
  impl_->onResult = std::move(onResult);
  EnsureAdScreen();
  return {AdShowAttempt::Result::Started, {}};
}

// ---------------------------------------------------------------- banner

void AdNetwork::CreateBanner(BannerPosition position) {
  if (!initializeCalled_) return;
  // The flags alone put nothing on screen; bannerOnScreen also needs the banner's unit to be
  // ready.
  bannerMade_ = true;
  bannerShown_ = true;  // a new banner shows as soon as it has loaded, like the real kind
  bannerPosition_ = position;
  EnsureAdScreen();
}

void AdNetwork::SetBannerPosition(BannerPosition position) {
  if (bannerMade_) bannerPosition_ = position;
}

void AdNetwork::ShowBanner() {
  if (bannerMade_) bannerShown_ = true;
}

void AdNetwork::HideBanner() {
  if (bannerMade_) bannerShown_ = false;
}

// The loaded ad goes too, so a banner made later needs a fresh load before it appears.
void AdNetwork::DestroyBanner() {
  if (!bannerMade_) return;
  bannerMade_ = false;
  bannerShown_ = false;
  Discard(AdFormat::Banner);
}

bool AdNetwork::bannerOnScreen() const { return bannerMade_ && bannerShown_ && IsReady(AdFormat::Banner); }

// ---------------------------------------------------------------- the system

AdNetworkSystem::AdNetworkSystem(Engine& engine, const AdNetworksConfig& config) {
  for (int i = 0; i < AdNetworksConfig::kNetworkCount; ++i)
    networks_[static_cast<size_t>(i)] =
        std::make_unique<AdNetwork>(i, engine, config.networks[static_cast<size_t>(i)], config.seed);
}

AdNetworkSystem::~AdNetworkSystem() = default;

AdNetworkSystem* AdNetworkSystem::Find() {
  Engine* e = Engine::Current();
  return e ? e->GetSystem<AdNetworkSystem>() : nullptr;
}

// Needs a current engine, which Get checks before calling.
AdNetworkSystem& AdNetworkSystem::FindOrInstall() {
  if (AdNetworkSystem* s = Find()) return *s;
  InstallAdNetworks(*Engine::Current(), AdNetworksConfig{});
  return *Find();
}

void AdNetworkSystem::BeginFrame() {
  // One network after the other, so their events queue up in network order
  // and a run repeats exactly.
  const double now = Time::realtimeSinceStartup();
  const bool online = Application::internetReachability() != NetworkReachability::NotReachable;
  for (auto& n : networks_) {
    if (!online) n->impl().LoseConnection();
    // A network without a thread would never answer its ticket, and WaitTick would block for good.
    if (!n->impl().threadRunning() || !n->impl().WorkDue(now)) continue;
    n->impl().AskTick(now);
    n->impl().WaitTick();
  }
}

// The first settings stay: an earlier Get has already installed the defaults, and this call then
// changes nothing.
void InstallAdNetworks(Engine& engine, const AdNetworksConfig& config) {
  if (engine.GetSystem<AdNetworkSystem>()) {
    Log::Warning("The ad networks are already running; their settings are not changed.");
    return;
  }
  engine.AddSystem(std::make_unique<AdNetworkSystem>(engine, config));
}

}  // namespace fr
