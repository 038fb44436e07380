// What the held loader and the free loader show while a scene loads in the
// background: a progress bar, a percentage ("50 %") and the frames of a
// "loading" animation lit one after another. Both loaders derive from it.
//
// The animation restarts every 2 s of game time for as long as the component
// lives, first 0.02 s after it starts: every frame is hidden, then frame i is
// shown (i + 1) x 0.5 s later. A restart does not stop the previous run.
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/ui.h"

namespace fr {

// The share of a background load to show: the engine's progress holds at 0.9
// until the scene may become active, so 0.9 counts as complete. Clamped to 0..1.
float LoadShare(float engineProgress);
// The whole percentage of SHARE (halves round to even) followed by " %".
std::string PercentText(float share);

class LoadingDisplay : public Component, public SceneFieldOwner {
 public:
  // Scene-supplied. The animation frames may be none.
  SceneRefList<Image> loadingImages{this, "loadingImages", SceneField::Optional};
  SceneRef<Slider> loadingBar{this, "loadingBar"};
  SceneRef<Text> loadingText{this, "loadingText"};

  static constexpr float kFirstFrameDelay = 0.02f;
  static constexpr float kAnimationPeriod = 2.f;
  static constexpr float kFrameInterval = 0.5f;

  void Start() override;
  // Hides every frame and runs the animation once more.
  void StartLoading();

 protected:
  // Writes ENGINEPROGRESS into the bar and the percentage.
  void ShowProgress(float engineProgress);
  // Shows OP's progress every frame until it is done, calling OnReady on each
  // frame from the one on which it is ready to become active (0.9).
  Routine FollowLoad(std::shared_ptr<AsyncOperation> op, bool callOnReady);
  virtual void OnReady(AsyncOperation& op) { (void)op; }

 private:
  Routine Loading();
};

}  // namespace fr
