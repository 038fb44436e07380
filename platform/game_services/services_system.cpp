/*
 * Provides sign-in, leaderboards and achievements within the game, backed by a local store. The
 * public GameServices operations find the running ServicesSystem, check that it is set up and,
 * where needed, that the player is signed in, then change its state and queue the caller's answer.
 * BeginFrame delivers those answers after a short delay, so a callback does not run inside the
 * call it was given to. Scores and steps are held in maps, and a change to them is saved at once
 * and raises the revision. Initialize has to come before Activate, and both before signing in or
 * reporting anything.
 */
#include "platform/game_services/services_system.h"

#include <algorithm>
#include <cmath>

#include "platform/toast.h"
#include "platform/ui.h"

namespace fr::game_services {

namespace {
// The service's screens draw over the game and its menus, under the toasts.
constexpr int kScreenSortingOrder = 20000;
}  // namespace

ServicesSystem::ServicesSystem(Engine& engine, GameServicesOptions options) : store_(options.file) {
  definitions = ParseDefinitions(options.definitions.empty() ? BuiltInGameServicesDefinitions()
                                                             : std::string_view(options.definitions));
  // An offline engine fails sign-ins just as the option does, until SetSignInFails says otherwise.
  signInFails = options.signInFails || engine.config().offline;
  look = options.look;
  playerName = store_.ProfileName(options.playerName.empty() ? "Player" : options.playerName, Time::wallClock());
  // From here on the two maps serve the reads, and the store is only written to.
  best = store_.LoadScores();
  achievements_ = store_.LoadAchievements();
}

ServicesSystem* ServicesSystem::Find() {
  Engine* e = Engine::Current();
  return e ? e->GetSystem<ServicesSystem>() : nullptr;
}

void ServicesSystem::BeginFrame() {
  if (pending_.empty()) return;
  const double now = Time::realtimeSinceStartup();
  // Answers may ask for more answers: those wait for a later frame.
  std::vector<PendingAnswer> due;
  // Due answers are moved out before the first one runs, because an answer may call Later, and
  // growing pending_ during this loop would invalidate the iterator.
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->due <= now) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (PendingAnswer& a : due) a.answer();
}

// The delay is the same for all answers, so they are delivered in the order they were asked for.
void ServicesSystem::Later(std::function<void()> answer) {
  pending_.push_back({Time::realtimeSinceStartup() + GameServices::kAnswerSeconds, std::move(answer)});
}

void ServicesSystem::Answer(const GameServices::Done& done, bool success) {
  // The closure takes its own copy of DONE, since the caller's object may be gone when the answer
  // runs.
  if (done) Later([done, success] { done(success); });
}

bool ServicesSystem::Ready(const char* doing) const {
  if (initialized && activated) return true;
  Log::Warning(std::string("Game services: cannot ") + doing + " before Initialize and Activate.");
  return false;
}

void ServicesSystem::Debug(const std::string& line) const {
  if (debugLogging) Log::Info("GameServices: " + line);
}

// The pointer leads into definitions.boards, so it holds only as long as that vector is left
// unchanged. An unknown id gives null.
const LeaderboardDefinition* ServicesSystem::Board(std::string_view id) const {
  for (const auto& b : definitions.boards)
    if (b.id == id) return &b;
  return nullptr;
}

const AchievementDefinition* ServicesSystem::AchievementDef(std::string_view id) const {
  for (const auto& a : definitions.achievements)
    if (a.id == id) return &a;
  return nullptr;
}

// Combines a definition with the saved progress, if there is any. Saved steps are capped by the
// definition, so 8 saved steps show as 5 when the definition asks for 5.
AchievementState ServicesSystem::StateOf(const AchievementDefinition& def) const {
  AchievementState s;
  s.definition = def;
  if (auto it = achievements_.find(def.id); it != achievements_.end()) {
    s.currentSteps = std::min(it->second.steps, def.steps);
    s.unlockedAt = it->second.unlockedAt;
  }
  // An unlocked achievement counts as complete even when fewer steps were saved, say 3 under a
  // definition that now asks for 5.
  if (s.unlocked()) s.currentSteps = def.steps;
  return s;
}

// STEPS is the new total, not an increment. Nothing here stops a locked achievement's count from
// falling, so ReportProgress compares with the current count before it calls. An unlocked
// achievement is left alone.
void ServicesSystem::SetSteps(const AchievementDefinition& def, int steps) {
  StoredAchievement& a = achievements_[def.id];
  if (a.unlockedAt) return;
  a.steps = std::clamp(steps, 0, def.steps);
  if (a.steps >= def.steps) {
    // Unlock saves the record and raises the revision itself, so returning here avoids doing both
    // twice.
    Unlock(def);
    return;
  }
  store_.SaveAchievement(def.id, a);
  ++revision_;
}

// A repeated call does nothing, which keeps the first unlock time and shows the toast once.
void ServicesSystem::Unlock(const AchievementDefinition& def) {
  StoredAchievement& a = achievements_[def.id];
  if (a.unlockedAt) return;
  a.steps = def.steps;
  // Cut to whole seconds because the store keeps Unix seconds; the time in memory then matches the
  // one loaded at the next start.
  a.unlockedAt = std::chrono::floor<std::chrono::seconds>(Time::wallClock());
  store_.SaveAchievement(def.id, a);
  ++revision_;
  // The service's own pop-up, as a phone's shows over the game.
  Log::Info("Achievement unlocked: " + def.title);
  Toast::Show("Achievement unlocked: " + def.title, Toast::kLongSeconds);
}

// A board's first score is a new best whatever its value, and an equal score is not. Where lower
// is better and the best is 90, posting 85 replaces it, while 90 or 95 changes nothing.
void ServicesSystem::PostScore(const LeaderboardDefinition& board, int64_t score) {
  auto it = best.find(board.id);
  const bool better =
      it == best.end() || (board.order == ScoreOrder::HigherIsBetter ? score > it->second : score < it->second);
  Debug("score " + std::to_string(score) + " posted to " + board.id + (better ? ", a new best" : ""));
  if (!better) return;
  best[board.id] = score;
  store_.SaveScore(board.id, score, Time::wallClock());
  ++revision_;
}

// Closes the old screen first, so there is one at most. It needs a current engine, which the
// public callers have ensured by reaching the service through Find.
void ServicesSystem::ShowScreen(GameServicesScreen which) {
  CloseScreen();
  Engine* engine = Engine::Current();
  GameObject& root = engine->persistentScene().CreateObject("GameServicesScreen");
  root.AddComponent<Canvas>().sortingOrder = kScreenSortingOrder;
  BuildServicesScreen(root, which);
  screenRoot_ = Ref<GameObject>(root);
  screen = which;
}

// With no screen open this only resets the two fields, so ShowScreen and SignOut call it without
// asking first.
void ServicesSystem::CloseScreen() {
  if (GameObject* root = screenRoot_.Get()) {
    root->SetActive(false);  // gone from this frame's drawing and pointer hits
    Destroy(*root);
  }
  screenRoot_.Reset();
  screen = GameServicesScreen::None;
}

}  // namespace fr::game_services

// ---------------------------------------------------------------- the public operations

namespace fr {

using game_services::ServicesSystem;

namespace {

// Used by the operations that act, which should leave a warning when the service is absent. The
// queries and CloseUI call Find directly and stay silent.
ServicesSystem* Service() {
  ServicesSystem* s = ServicesSystem::Find();
  if (!s) Log::Warning("Game services are not running in this engine; start them with InstallGameServices.");
  return s;
}

// The service, when it is set up and the player is signed in; otherwise DONE(false) later.
ServicesSystem* SignedIn(const char* doing, const GameServices::Done& done) {
  // Without a service there is no queue to answer through, so in this one case DONE is not called
  // at all.
  ServicesSystem* s = Service();
  if (!s) return nullptr;
  if (!s->Ready(doing)) {
    s->Answer(done, false);
    return nullptr;
  }
  if (!s->signedIn) {
    s->Debug(std::string("cannot ") + doing + ": nobody is signed in");
    s->Answer(done, false);
    return nullptr;
  }
  return s;
}

}  // namespace

void GameServices::Initialize(const GameServicesConfig& config) {
  (void)config;
  if (ServicesSystem* s = Service()) {
    s->initialized = true;
    s->Debug("initialised");
  }
}

void GameServices::SetDebugLogging(bool on) {
  if (ServicesSystem* s = Service()) s->debugLogging = on;
}

void GameServices::Activate() {
  ServicesSystem* s = Service();
  if (!s) return;
  if (!s->initialized) {
    Log::Warning("Game services: Activate needs Initialize first.");
    return;
  }
  s->activated = true;
}

bool GameServices::activated() {
  ServicesSystem* s = ServicesSystem::Find();
  return s && s->activated;
}

// The outcome is decided when the answer runs, not at the call, so a SetSignInFails or SignOut
// made in between still counts.
void GameServices::Authenticate(Done done) {
  ServicesSystem* s = Service();
  if (!s) return;
  if (!s->Ready("sign in")) {
    s->Answer(done, false);
    return;
  }
  s->Debug("signing in " + s->playerName);
  // Remembers which sign-in period the request belongs to. Asked at generation 0 and followed by a
  // SignOut, which makes it 1, the answer finds 0 against 1 and reports failure.
  const uint32_t generation = s->signInGeneration;
  // Capturing the bare pointer works because the closure waits in this service's own queue and so
  // cannot outlast it.
  s->Later([s, done, generation] {
    const bool success = !s->signInFails && generation == s->signInGeneration;
    // The "or" keeps an existing session: a failed second sign-in does not sign the player out.
    s->signedIn = s->signedIn || success;
    s->Debug(success ? s->playerName + " is signed in" : "sign-in failed: the service cannot be reached");
    if (done) done(success);
  });
}

bool GameServices::authenticated() {
  ServicesSystem* s = ServicesSystem::Find();
  return s && s->signedIn;
}

std::string GameServices::playerName() {
  ServicesSystem* s = ServicesSystem::Find();
  return s ? s->playerName : std::string();
}

void GameServices::SignOut() {
  ServicesSystem* s = Service();
  if (!s) return;
  s->signedIn = false;
  // Raised even when nobody is signed in, because a sign-in may still be waiting for its answer.
  ++s->signInGeneration;
  s->CloseScreen();
  s->Debug("signed out");
}

void GameServices::SetSignInFails(bool fails) {
  if (ServicesSystem* s = Service()) s->signInFails = fails;
}

void GameServices::ShowLeaderboardUI() {
  // With an empty Done, a refusal shows up only in the log, and a signed-out player's only while
  // debug logging is on.
  if (ServicesSystem* s = SignedIn("show the leaderboards", {})) s->ShowScreen(GameServicesScreen::Leaderboards);
}

void GameServices::ShowAchievementsUI() {
  if (ServicesSystem* s = SignedIn("show the achievements", {})) s->ShowScreen(GameServicesScreen::Achievements);
}

void GameServices::CloseUI() {
  if (ServicesSystem* s = ServicesSystem::Find()) s->CloseScreen();
}

GameServicesScreen GameServices::screenShowing() {
  ServicesSystem* s = ServicesSystem::Find();
  return s ? s->screen : GameServicesScreen::None;
}

void GameServices::ReportScore(int64_t score, std::string_view leaderboardId, Done done) {
  ServicesSystem* s = SignedIn("post a score", done);
  if (!s) return;
  const LeaderboardDefinition* board = s->Board(leaderboardId);
  if (!board) {
    Log::Warning("Game services: no leaderboard '" + std::string(leaderboardId) + "'; the score " +
                 std::to_string(score) + " is not posted.");
    s->Answer(done, false);
    return;
  }
  s->PostScore(*board, score);
  // True means the score was accepted for a known board, not that it became the new best.
  s->Answer(done, true);
}

// PROGRESS is a percentage of the whole achievement, clamped to 0..100. An incremental achievement
// turns it into a step count; any other unlocks at 100, and a lower value changes nothing but is
// still answered with true.
void GameServices::ReportProgress(std::string_view achievementId, double progress, Done done) {
  ServicesSystem* s = SignedIn("report achievement progress", done);
  if (!s) return;
  const AchievementDefinition* def = s->AchievementDef(achievementId);
  // NaN has to be stopped here: clamp would pass it on, and converting it to an int is undefined.
  if (!def || !std::isfinite(progress)) {
    Log::Warning("Game services: progress " + std::to_string(progress) + " on '" + std::string(achievementId) +
                 "' is refused (" + (def ? "not a number" : "no such achievement") + ").");
    s->Answer(done, false);
    return;
  }
  const double share = std::clamp(progress, 0.0, 100.0) / 100.0;
  // With 6 steps, 16.666666 percent comes to 0.99999996 steps, which floor alone would make 0; the
  // added 0.0001 lifts it to 1. At 16.6 percent the sum is 0.9961, which stays 0.
  if (def->incremental()) {
    // Progress comes as a float percent: 1 of 6 arrives as 16.666666, a hair under
    // the step it means, so a step within 1/10000 counts as reached.
    const int steps = static_cast<int>(std::floor(share * def->steps + 1e-4));
    // A late or repeated report cannot take steps away: with 3 of 6 reached, 33.4 percent means 2
    // steps and is ignored.
    const int now = s->StateOf(*def).currentSteps;
    if (steps > now) s->SetSteps(*def, steps);
  } else if (share >= 1.0) {
    s->Unlock(*def);
  }
  s->Debug("progress " + std::to_string(progress) + " on " + def->id);
  s->Answer(done, true);
}

void GameServices::IncrementAchievement(std::string_view achievementId, int steps, Done done) {
  ServicesSystem* s = SignedIn("increment an achievement", done);
  if (!s) return;
  const AchievementDefinition* def = s->AchievementDef(achievementId);
  // The order matters: def is tested for null before it is used, and the first reason that applies
  // is the one logged.
  const char* why = !def                  ? "no such achievement"
                    : !def->incremental() ? "it is not incremental; report its progress instead"
                    : steps <= 0          ? "the steps must be more than 0"
                                          : nullptr;
  if (why) {
    Log::Warning("Game services: increment of '" + std::string(achievementId) + "' by " + std::to_string(steps) +
                 " is refused: " + why + ".");
    s->Answer(done, false);
    return;
  }
  // Added in 64 bits because a large STEPS could overflow an int, then capped before narrowing: 4
  // of 10 plus 2147483647 becomes 10.
  const int64_t total = static_cast<int64_t>(s->StateOf(*def).currentSteps) + steps;
  s->SetSteps(*def, static_cast<int>(std::min<int64_t>(total, def->steps)));
  s->Debug("increment " + std::to_string(steps) + " on " + def->id);
  s->Answer(done, true);
}

std::vector<LeaderboardDefinition> GameServices::Leaderboards() {
  ServicesSystem* s = ServicesSystem::Find();
  return s ? s->definitions.boards : std::vector<LeaderboardDefinition>{};
}

// Ranks the player's best among the board's targets and returns the top kTopEntries, plus the
// player's own row when it lies further down. An unknown board, or no service, gives an empty
// list.
std::vector<LeaderboardEntry> GameServices::BoardEntries(std::string_view leaderboardId) {
  ServicesSystem* s = ServicesSystem::Find();
  const LeaderboardDefinition* board = s ? s->Board(leaderboardId) : nullptr;
  if (!board) return {};
  std::vector<LeaderboardEntry> all = board->targets;
  // The 0 is a placeholder, since ranks are given out after sorting. A player without a score gets
  // no row.
  if (auto it = s->best.find(board->id); it != s->best.end()) all.push_back({0, s->playerName, it->second, true});
  const bool higher = board->order == ScoreOrder::HigherIsBetter;
  // Ties go to the player, who reached the mark.
  std::stable_sort(all.begin(), all.end(), [higher](const LeaderboardEntry& a, const LeaderboardEntry& b) {
    // Equal targets are left in the order the board lists them, as the sort is stable. With
    // targets 500 and 300 and a player's best of 300, higher being better, the player ranks 2 and
    // the 300 target 3.
    if (a.score != b.score) return higher ? a.score > b.score : a.score < b.score;
    return a.isPlayer && !b.isPlayer;
  });
  std::vector<LeaderboardEntry> out;
  for (size_t i = 0; i < all.size(); ++i) {
    // Numbered over the full list before the cut, so a player's row from far down keeps its true
    // rank.
    all[i].rank = static_cast<int>(i) + 1;
    if (static_cast<int>(i) < kTopEntries || all[i].isPlayer) out.push_back(all[i]);
  }
  return out;
}

std::optional<int64_t> GameServices::PlayerBest(std::string_view leaderboardId) {
  ServicesSystem* s = ServicesSystem::Find();
  if (!s) return std::nullopt;
  // The map compares plain std::string keys, so the view has to be copied into one for the lookup.
  auto it = s->best.find(std::string(leaderboardId));
  return it == s->best.end() ? std::nullopt : std::optional<int64_t>(it->second);
}

// Follows the definitions' order, so saved progress for an id that is no longer defined does not
// appear.
std::vector<AchievementState> GameServices::Achievements() {
  std::vector<AchievementState> out;
  if (ServicesSystem* s = ServicesSystem::Find())
    for (const auto& def : s->definitions.achievements) out.push_back(s->StateOf(def));
  return out;
}

std::optional<AchievementState> GameServices::Achievement(std::string_view achievementId) {
  ServicesSystem* s = ServicesSystem::Find();
  const AchievementDefinition* def = s ? s->AchievementDef(achievementId) : nullptr;
  return def ? std::optional<AchievementState>(s->StateOf(*def)) : std::nullopt;
}

void InstallGameServices(Engine& engine, GameServicesOptions options) {
  // Looks in the engine passed in, whereas the public operations act on the current engine's
  // service.
  if (engine.GetSystem<ServicesSystem>()) {
    Log::Warning("Game services are already running; the second start is ignored.");
    return;
  }
  engine.AddSystem(std::make_unique<ServicesSystem>(engine, std::move(options)));
}

}  // namespace fr
