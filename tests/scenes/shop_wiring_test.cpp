// The one shop's wiring in each place that opens it, on a phone (where its
// FREE CASH video is served), pressed as a player presses it: the way in,
// then the shop's own controls found in the place's handles, each tapped
// where it is drawn. A row names what the presses must do: the shop open or
// closed (and the screen under it still there), a video on screen, and what
// the wallet holds once the video ends.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/on_rewarded_complete.h"
#include "kernel/pref_keys.h"
#include "missions/hud_controls.h"
#include "missions/hudscript.h"
#include "platform/ads_sdk.h"
#include "platform/prefs.h"
#include "progress/game_data.h"
#include "scenes/example/example_scene.h"
#include "scenes/frontend/mode_select_scene.h"
#include "scenes/garage/garage_scene.h"
#include "tests/scenes/wiring_fixture.h"

namespace fr {
namespace {

using G = GarageObjects;
using M = ModeSelectObjects;
using W = example::ExampleWorld;
using P = HudObjects::PauseMenu;

constexpr int kCash = 300;

// The shop's parts in one place, read from that place's handles when a row needs them.
struct ShopParts {
  Ref<GameObject> root;
  Ref<Button> freeCash, close;
  Ref<Button> watch;  // the question FREE CASH asks first, where it asks
  Ref<Button> wayIn;
};

class ShopWiringTest : public test::WiringTest {
 protected:
  ShopWiringTest() : WiringTest(RuntimePlatform::Android) {}

  struct Place {
    const char* what;
    std::function<void(ShopWiringTest&)> enter;  // loads the scene and brings up the screen with the way in
    std::function<ShopParts()> parts;
    int paid;  // what a watched FREE CASH video pays
  };
  static std::vector<Place> Places() {
    const auto hud = [] { return FindSceneHandles<HudObjects>(); };
    return {
        {"garage's +",
         [](ShopWiringTest& t) {
           PlayerPrefs::SetInt(pref_keys::kPrivacyKey, 1);
           PlayerPrefs::SetInt(pref_keys::kTabToContinueKey, 1);
           t.Enter("Garage");
         },
         [] {
           const G* g = FindSceneHandles<G>();
           return g ? ShopParts{g->shopPanel, g->shopFreeCash, g->shopClose, {}, g->shop} : ShopParts{};
         },
         OnRewardedComplete::kFreeCashAmount},
        {"mode selection's SHOP",
         [](ShopWiringTest& t) {
           t.Enter(kModeSelectScene);
           t.RunFor(1.5);  // the cards spring in
         },
         [] {
           const M* m = FindSceneHandles<M>();
           return m ? ShopParts{m->shopPanel, m->freeCash, m->shopClose, {}, m->shopButton} : ShopParts{};
         },
         OnRewardedComplete::kFreeCashAmount},
        {"pause menu's SHOP",
         [hud](ShopWiringTest& t) {
           t.Enter(Hudscript::kGameplayScene);
           const HudObjects* h = hud();
           ASSERT_NE(h, nullptr);
           ASSERT_TRUE(t.Pressed(h->pauseButton));
           if (AdNetwork::EndOnScreen(AdOutcome::Closed)) t.Step();  // the pause placement's interstitial
         },
         [hud] {
           const HudObjects* h = hud();
           if (!h) return ShopParts{};
           const P& p = h->pauseMenu;
           return ShopParts{p.shopPanel, p.shopFreeCash, p.shopClose, p.watchVideo, p.shop};
         },
         1000},
        {"parked selection's SHOP",
         [](ShopWiringTest& t) {
           t.Enter(Hudscript::kGameplayScene);
           ASSERT_TRUE(t.PressedAll<W>({The(&W::changeCarButton)}));
           t.RunFor(5.6);  // parked, and the overlay gone
         },
         [] {
           const W* w = FindSceneHandles<W>();
           return w ? ShopParts{w->shopPanel, w->shopFreeCash, w->shopClose, {}, w->shopButton} : ShopParts{};
         },
         OnRewardedComplete::kFreeCashAmount},
    };
  }
  static bool Shows(const Ref<GameObject>& o) { return o.Get() && o.Get()->activeInHierarchy(); }
  template <class C>
  static bool Shows(const Ref<C>& c) {
    return c.Get() && c.Get()->gameObject().activeInHierarchy();
  }
};

TEST_F(ShopWiringTest, EachPlacesShopDoesWhatItsControlsSay) {
  enum class Video { None, Watched, Skipped };
  struct Row {
    const char* what;
    std::vector<Ref<Button> ShopParts::*> presses;  // after the way in, in order
    bool back;                                      // then the back key
    Video video;
    bool open;  // the shop still showing at the end
  };
  const Row rows[] = {
      {"the way in", {}, false, Video::None, true},
      {"CLOSE", {&ShopParts::close}, false, Video::None, false},
      {"the back key", {}, true, Video::None, false},
      {"FREE CASH, watched", {&ShopParts::freeCash, &ShopParts::watch}, false, Video::Watched, true},
      {"FREE CASH, skipped", {&ShopParts::freeCash, &ShopParts::watch}, false, Video::Skipped, true},
  };
  for (const Place& place : Places()) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(place.what) + ": " + row.what);
      PlayerPrefs::DeleteAll();
      GameData::SetCash(kCash);
      place.enter(*this);
      if (row.video != Video::None) LoadEverything();
      ShopParts shop = place.parts();
      ASSERT_FALSE(Shows(shop.root)) << "built hidden";
      ASSERT_TRUE(Pressed(shop.wayIn));
      bool pressed = true;
      for (Ref<Button> ShopParts::*control : row.presses) {
        shop = place.parts();
        if (control == &ShopParts::watch && !shop.watch.Get()) continue;  // this place asks nothing first
        if (!(pressed = Pressed(shop.*control))) break;
      }
      if (!pressed) continue;
      if (row.back) PressBack();
      if (row.video == Video::None) {
        EXPECT_FALSE(AdNetwork::OnScreen());
      } else {
        EXPECT_TRUE(AdNetwork::OnScreen()) << "FREE CASH plays its video";
        if (row.video == Video::Skipped) AdNetwork::EndOnScreen(AdOutcome::Skipped);
        WatchToTheEnd();
        RunFor(1.0);
      }
      shop = place.parts();
      EXPECT_EQ(Shows(shop.root), row.open);
      EXPECT_FALSE(Shows(shop.watch)) << "no question left open";
      EXPECT_TRUE(Shows(shop.wayIn)) << "the screen under the shop stays";
      EXPECT_EQ(GameData::GetCash(), kCash + (row.video == Video::Watched ? place.paid : 0));
    }
  }
}

}  // namespace
}  // namespace fr
