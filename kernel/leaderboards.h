// The game services' leaderboards and achievements as the ad facade forwards
// to them: implemented by LeaderBoard, held by the facade as a scene-supplied
// ScenePort. Main thread only.
#pragma once

#include <cstdint>
#include <string>

namespace fr {

class Leaderboards {
 public:
  virtual ~Leaderboards() = default;

  virtual void OnShowLeaderBoardUI() = 0;
  virtual void OnShowAchievementsUI() = 0;
  virtual void OnAddScoreToLeaderBorad(const std::string& leaderboardId, int64_t score) = 0;
  virtual void AchivementProgress(const std::string& achievementId, float progress) = 0;
  virtual void AchivementIncrement(const std::string& achievementId, int32_t increment) = 0;
  virtual bool IsLogin() const = 0;
};

}  // namespace fr
