// The rating dialog: five stars, then Thanks for a low rating (it just
// closes) or Submit for four or five (the game's store page, and the back
// key on the main menu quits from then on). Opens only until the player has
// been sent to the store once. Main thread only.
#pragma once

#include <memory>

#include "kernel/pref_keys.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace fr {

class RateUs : public Component, public SceneFieldOwner, public SetAtCreation<RateUs> {
 public:
  // 1 once the player went to the store page to rate; default 0.
  static constexpr const char* kRateUsKey = pref_keys::kRateUsKey;
  static constexpr int kStarCount = 5;
  static constexpr int kHighRating = 4;  // and above: Submit

  // Scene-supplied.
  std::shared_ptr<Texture> star;                       // an empty star
  std::shared_ptr<Texture> FilledStar;                 // a filled one
  SceneRefs<Button, kStarCount> Stars{this, "Stars"};  // in order; each carries an image
  SceneRef<GameObject> ThanksButton{this, "ThanksButton"};
  SceneRef<GameObject> SubmitButton{this, "SubmitButton"};
  SceneRef<GameObject> MainPanel{this, "MainPanel"};

  void Awake() override;

  void OpenRateUs();
  // Fills the first N stars (0..5; others clamp) and offers Submit or Thanks.
  void Rate(int n);
  void Thanks();
  void Close();
  void Submit();

 private:
  void FillStars(int n);
};

}  // namespace fr
