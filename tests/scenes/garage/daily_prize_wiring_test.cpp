// The daily-prize dialog's wiring on a phone (where DOUBLE IT's video is
// served), pressed as a player presses it: each row opens the dialog from a
// fresh garage, by its own button or through the shop, taps its controls
// (found in the garage's handles) where they are drawn, and names the
// panels left open, what the wallet holds and which of CLAIM and DOUBLE IT
// a player can still press.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/daily_prize.h"
#include "ads/daily_prize_screen.h"
#include "kernel/pref_keys.h"
#include "platform/ads_sdk.h"
#include "platform/prefs.h"
#include "progress/game_data.h"
#include "scenes/garage/garage_scene.h"
#include "tests/scenes/wiring_fixture.h"

namespace fr {
namespace {

using G = GarageObjects;

constexpr int kCash = 300;

class DailyPrizeWiringTest : public test::WiringTest {
 protected:
  DailyPrizeWiringTest() : WiringTest(RuntimePlatform::Android) {}

  static Panels PrizePanels() {
    const G* g = FindSceneHandles<G>();
    if (!g) return {};
    return {{"shop", g->shopPanel}, {"daily prize", g->dailyPrizeWindow}};
  }
  // Whether a player can press CONTROL: shown and not greyed out.
  static bool Pressable(const Ref<Button>& control) {
    const Button* b = control.Get();
    return b && b->gameObject().activeInHierarchy() && b->interactable;
  }
  static bool MarkShows() {
    const G* g = FindSceneHandles<G>();
    const DailyPrizeScreen* s = g ? g->dailyPrizeScreen.Get() : nullptr;
    return s && s->PrizeReadyMark.Get() && s->PrizeReadyMark.Get()->activeInHierarchy();
  }
};

TEST_F(DailyPrizeWiringTest, EachControlDoesItsOwnOperation) {
  enum class Video { None, Watched, Skipped };
  struct Row {
    const char* what;
    std::vector<Control<G>> presses;  // in order, from the garage
    Video video;                      // how DOUBLE IT's video ends, when one plays
    bool back;                        // then the back key
    std::vector<std::string> open;    // the panels showing afterwards
    int prizesPaid;                   // today's prize, how many times over
    bool claimOffered, doubleOffered, mark;
  };
  const Control<G> open = The(&G::dailyPrize);
  const Row rows[] = {
      {"DAILY PRIZE", {open}, Video::None, false, {"daily prize"}, 0, true, false, true},
      {"DAILY PRIZE, CLOSE", {open, The(&G::closePrize)}, Video::None, false, {}, 0, false, false, true},
      {"DAILY PRIZE, the back key", {open}, Video::None, true, {}, 0, false, false, true},
      {"DAILY PRIZE, CLAIM", {open, The(&G::claimPrize)}, Video::None, false, {"daily prize"}, 1, false, true, false},
      {"DAILY PRIZE, CLAIM, DOUBLE IT watched",
       {open, The(&G::claimPrize), The(&G::doublePrize)},
       Video::Watched,
       false,
       {"daily prize"},
       2,
       false,
       false,
       false},
      {"DAILY PRIZE, CLAIM, DOUBLE IT skipped",
       {open, The(&G::claimPrize), The(&G::doublePrize)},
       Video::Skipped,
       false,
       {"daily prize"},
       1,
       false,
       true,
       false},
      // Once claimed, the same day's dialog opened again pays nothing more.
      {"DAILY PRIZE, CLAIM, CLOSE, DAILY PRIZE",
       {open, The(&G::claimPrize), The(&G::closePrize), open},
       Video::None,
       false,
       {"daily prize"},
       1,
       false,
       true,
       false},
      {"the shop's DAILY PRIZE, CLAIM",
       {The(&G::shop), The(&G::shopDailyPrize), The(&G::claimPrize)},
       Video::None,
       false,
       {"daily prize"},
       1,
       false,
       true,
       false},
  };
  const int prize = DailyPrize::Prizes().at(0).reward;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt(pref_keys::kPrivacyKey, 1);
    PlayerPrefs::SetInt(pref_keys::kTabToContinueKey, 1);
    GameData::SetCash(kCash);
    Enter("Garage");
    if (row.video != Video::None) LoadEverything();
    if (!PressedAll(row.presses)) continue;
    if (row.video != Video::None) {
      if (!AdNetwork::OnScreen()) {
        ADD_FAILURE() << "DOUBLE IT plays its video";
        continue;
      }
      if (row.video == Video::Skipped) AdNetwork::EndOnScreen(AdOutcome::Skipped);
      WatchToTheEnd();
    } else {
      EXPECT_FALSE(AdNetwork::OnScreen());
    }
    if (row.back) PressBack();
    EXPECT_EQ(Open(PrizePanels()), row.open);
    EXPECT_EQ(GameData::GetCash(), kCash + row.prizesPaid * prize);
    const G* found = FindSceneHandles<G>();
    ASSERT_NE(found, nullptr) << "the garage is left";
    const G& g = *found;
    EXPECT_EQ(Pressable(g.claimPrize), row.claimOffered) << "CLAIM";
    EXPECT_EQ(Pressable(g.doublePrize), row.doubleOffered) << "DOUBLE IT";
    EXPECT_EQ(MarkShows(), row.mark) << "the garage button's mark";
  }
}

}  // namespace
}  // namespace fr
