// The game services in the running engine: the signed-in state, the boards'
// best scores and the achievements' steps mirrored to the service's file, the
// answers waiting to be delivered, and the screen showing. Private to the
// game services. Main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/game_services.h"
#include "platform/game_services/definitions.h"
#include "platform/game_services/services_store.h"

namespace fr::game_services {

class ServicesSystem final : public EngineSystem {
 public:
  ServicesSystem(Engine& engine, GameServicesOptions options);
  static ServicesSystem* Find();

  // Delivers the answers that are due.
  void BeginFrame() override;

  // Runs ANSWER kAnswerSeconds of real time from now.
  void Later(std::function<void()> answer);
  // DONE(SUCCESS) later; nothing when DONE is empty.
  void Answer(const GameServices::Done& done, bool success);
  // True when the service was set up, with a log line saying what to do when not.
  bool Ready(const char* doing) const;
  // The service's own line, when its debug logging is on.
  void Debug(const std::string& line) const;

  const LeaderboardDefinition* Board(std::string_view id) const;
  const AchievementDefinition* AchievementDef(std::string_view id) const;
  AchievementState StateOf(const AchievementDefinition& def) const;
  // Sets the achievement's steps (never beyond its last); unlocks it on the last.
  void SetSteps(const AchievementDefinition& def, int steps);
  void Unlock(const AchievementDefinition& def);
  // Keeps SCORE when it beats the player's best on BOARD.
  void PostScore(const LeaderboardDefinition& board, int64_t score);

  void ShowScreen(GameServicesScreen screen);
  void CloseScreen();
  // Bumped whenever something a screen shows changes.
  uint64_t revision() const { return revision_; }

  Definitions definitions;
  std::map<std::string, int64_t> best;  // board id -> the player's best score
  std::string playerName;
  bool initialized = false;
  bool activated = false;
  bool debugLogging = false;
  bool signedIn = false;
  bool signInFails = false;
  uint32_t signInGeneration = 0;  // a sign-out makes answers to earlier sign-ins fail
  GameServicesScreen screen = GameServicesScreen::None;
  ServicesLook look;

 private:
  struct PendingAnswer {
    double due;
    std::function<void()> answer;
  };

  ServicesStore store_;
  std::map<std::string, StoredAchievement> achievements_;
  std::vector<PendingAnswer> pending_;
  Ref<GameObject> screenRoot_;
  uint64_t revision_ = 1;
};

// Builds the screen's objects under ROOT (a canvas kept across scene loads).
void BuildServicesScreen(GameObject& root, GameServicesScreen screen);

}  // namespace fr::game_services
