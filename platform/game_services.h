// Local game services, as a phone's game-services SDK offers them: a local
// player who signs in, leaderboards and achievements, and the service's own
// leaderboards and achievements screens.
//
// Everything is kept in the service's own SQLite file in the data folder
// ("game_services.sqlite"), apart from the game's preferences. The boards and
// achievements (identifiers, titles, incremental steps) are defined in
// assets/game_services.json, built into the game. Each board keeps the
// player's best score and shows it ranked among the board's targets (fixed
// Gold, Silver and Bronze marks from the same file).
//
// Like an SDK, the service answers later: every completion callback runs on
// the main thread kAnswerSeconds of real time after the call (real time, so a
// paused game still gets its answer). Operations need Initialize and Activate
// first; a player who is not signed in gets a failed callback from every
// operation that needs one. With the sign-in switch on (--offline turns it on)
// every sign-in fails.
//
// Main thread only.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace fr {

class Engine;

enum class ScoreOrder { HigherIsBetter, LowerIsBetter };
// Time scores are milliseconds ("1:02.35"); cash and numbers are whole units.
enum class ScoreFormat { Number, Time, Cash };

struct LeaderboardEntry {
  int rank = 0;  // 1 for the best
  std::string name;
  int64_t score = 0;
  bool isPlayer = false;
};

struct LeaderboardDefinition {
  std::string id;
  std::string title;
  ScoreOrder order = ScoreOrder::HigherIsBetter;
  ScoreFormat format = ScoreFormat::Number;
  std::vector<LeaderboardEntry> targets;  // name and score; rank unused
};

struct AchievementDefinition {
  std::string id;
  std::string title;
  std::string description;
  int steps = 1;  // more than 1: an incremental achievement
  bool incremental() const { return steps > 1; }
};

struct AchievementState {
  AchievementDefinition definition;
  int currentSteps = 0;
  std::optional<std::chrono::system_clock::time_point> unlockedAt;  // set once unlocked
  bool unlocked() const { return unlockedAt.has_value(); }
};

// The client configuration an SDK is initialised with; defaults throughout.
struct GameServicesConfig {
  bool enableSavedGames = false;
};

enum class GameServicesScreen { None, Leaderboards, Achievements };

// The score as a board shows it: "1:02.35", "12,500", "$12,500".
std::string FormatScore(ScoreFormat format, int64_t score);

class GameServices {
 public:
  using Done = std::function<void(bool success)>;

  // Real seconds between a call and its completion callback.
  static constexpr double kAnswerSeconds = 0.5;
  // The service's file in the data folder.
  static constexpr const char* kFileName = "game_services.sqlite";
  // How many entries a board shows from the top.
  static constexpr int kTopEntries = 8;

  // Set-up, as the game does it once: initialise with a configuration, then
  // activate (again before each use does no harm).
  static void Initialize(const GameServicesConfig& config);
  static void SetDebugLogging(bool on);  // the service's own lines in the log
  static void Activate();
  static bool activated();

  // The local player. DONE(true) once signed in, DONE(false) when sign-in failed.
  static void Authenticate(Done done);
  static bool authenticated();
  static std::string playerName();
  // Signs out at once (closing the screens).
  static void SignOut();
  // Sign-in fails while this is on.
  static void SetSignInFails(bool fails);

  // The service's screens; they need a signed-in player (else a log line and nothing).
  static void ShowLeaderboardUI();
  static void ShowAchievementsUI();
  static void CloseUI();
  static GameServicesScreen screenShowing();

  // Posts SCORE to a board; the board keeps the player's best.
  static void ReportScore(int64_t score, std::string_view leaderboardId, Done done);
  // PROGRESS in percent: 100 or more unlocks a standard achievement; an
  // incremental one moves to that share of its steps (never back).
  static void ReportProgress(std::string_view achievementId, double progress, Done done);
  // Adds STEPS (more than 0) to an incremental achievement; it unlocks on its last step.
  static void IncrementAchievement(std::string_view achievementId, int steps, Done done);

  // What the service holds, for its screens and for tests.
  static std::vector<LeaderboardDefinition> Leaderboards();
  // The board's top entries, best first, with the player's own after them
  // when it ranks lower; empty for an unknown board.
  static std::vector<LeaderboardEntry> BoardEntries(std::string_view leaderboardId);
  static std::optional<int64_t> PlayerBest(std::string_view leaderboardId);
  static std::vector<AchievementState> Achievements();
  static std::optional<AchievementState> Achievement(std::string_view achievementId);
};

// How the service's screens look. A game hands in its own palette and type
// sizes (and the edge its labels draw) so the screens read as part of it; the
// defaults are a plain dark look of the service's own.
struct ServicesLook {
  // Nearly opaque: the screens show over the pause menu, whose title must not read through.
  Color backdrop{0.02f, 0.025f, 0.035f, 0.97f};
  Color window{0.09f, 0.105f, 0.14f, 0.98f};
  Color panel{0.14f, 0.16f, 0.21f, 1.f};
  Color control{0.19f, 0.21f, 0.27f, 1.f};
  Color accent{0.98f, 0.72f, 0.12f, 1.f};
  Color onAccent{0.1f, 0.08f, 0.03f, 1.f};  // text on the accent
  Color text{0.95f, 0.96f, 0.98f, 1.f};
  Color quiet{0.62f, 0.66f, 0.74f, 1.f};
  float titleSize = 36.f;
  float headingSize = 30.f;
  float bodySize = 24.f;
  float smallSize = 17.f;
  float cornerRadius = 12.f;
  bool outline = false;  // a dark edge round the labels
};

struct GameServicesOptions {
  std::filesystem::path file;  // empty: kept in memory
  std::string definitions;     // JSON text; empty: the built-in assets/game_services.json
  bool signInFails = false;
  std::string playerName = "Player";
  ServicesLook look;
};

// Starts the service in ENGINE, once, at start-up.
void InstallGameServices(Engine& engine, GameServicesOptions options);

// The built-in definitions (assets/game_services.json).
std::string_view BuiltInGameServicesDefinitions();

}  // namespace fr
