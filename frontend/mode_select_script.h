// The mode selection ("ModeSelect"), reached from the garage's Play: the two
// mode cards spring in, traffic or free mode is stored under "scene" and the
// gameplay scene loads behind the held loader; Back goes to the garage. The
// cash shows on the screen and on its shop and settings panels; the shop
// offers the free-cash rewarded video. Main thread only.
#pragma once

#include <string>

#include "kernel/scene_names.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace fr {

class ModeSelectScript : public Component, public SceneFieldOwner {
 public:
  // Stored under Hudscript::kSceneKey, which the gameplay scene reads.
  static constexpr int kTrafficMode = 1;
  static constexpr int kFreeMode = 0;
  static constexpr const char* kGameplayScene = scene_names::kGameplay;
  static constexpr const char* kGarageScene = scene_names::kGarage;
  static constexpr float kCardSeconds = 1.3f;

  // Scene-supplied.
  SceneRef<Text> totalcoin{this, "totalcoin"};
  SceneRef<Text> shopcoin{this, "shopcoin"};
  SceneRef<Text> settingcoin{this, "settingcoin"};
  SceneRef<GameObject> loading{this, "loading"};  // the held loader's panel
  SceneRef<RectTransform> freeMode{this, "freeMode"};
  SceneRef<RectTransform> trafficMode{this, "trafficMode"};

  void Awake() override;
  void Start() override;
  void Update() override;

  void OnTrafficMode();
  void OnFreeMode();
  void OnBack();
  // The free-cash video ("FreeCash"), as every screen's: RewardButtons::WatchVideo.
  void WatchVideo(std::string kind);
  void OnPrivacy(std::string link);
  void OnShop();

 private:
  void Play(int mode);
};

}  // namespace fr
