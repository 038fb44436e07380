// The promotions' wiring, pressed as a player presses them, with the local
// promotion server's sample set served: the main menu's More games window
// (MORE GAMES, its PLAY, CLOSE and the back key), the pause menu's dialog
// with the same page, and the full-screen
// promotion the menu shows on the way back from a drive (PLAY, CLOSE, the
// back key). Each row starts from a fresh menu, taps its controls (found in
// the handles) where they are drawn, and names the windows left open and
// the store page opened; without a server the window says there is nothing
// to show and the full-screen promotion never opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/rate_us.h"
#include "harness/promo_server.h"
#include "kernel/promotion_run.h"
#include "kernel/store_links.h"
#include "missions/hud_controls.h"
#include "missions/hudscript.h"
#include "platform/background.h"
#include "platform/file_server.h"
#include "platform/prefs.h"
#include "platform/run_settings.h"
#include "scenes/frontend/main_menu_scene.h"
#include "scenes/promotion/promotion_windows.h"
#include "settings/set_language.h"
#include "tests/scenes/wiring_fixture.h"
#include "tests/temp_dir.h"

namespace fr {
namespace {

using O = MainMenuObjects;
using F = promotion::FullscreenPromotionWindow;
using Window = promotion::MoreGamesWindow;

constexpr const char* kStorePage = "https://store.example/details?id=";

class MoreGamesWiringTest : public test::WiringTest {
 protected:
  // Serves the sample set and points both pages at it; false (a failure added) when it cannot.
  bool Serve() {
    std::ostringstream out;
    std::string error;
    if (!EnsurePromoSamples(served_.path(), out, error) || !server_.Start(served_.path(), 0, &error)) {
      ADD_FAILURE() << error;
      return false;
    }
    RunSettings::Set(SelfCrossPromotionHandler::kConfigUrlSetting, server_.address() + "/Velnor_SelfCrossPromo.json");
    // The run's full-screen page started with the run, before the server: it fetches now.
    if (const F* f = FindSceneHandles<F>(); f && f->handler.Get()) {
      f->handler.Get()->configFileUrl = server_.address() + "/FullscreenCrossPromo.json";
      f->handler.Get()->checkForUpdates();
    }
    return true;
  }
  // The main menu, the language chosen; AFTERDRIVE: on the way back from a drive.
  void EnterMenu(bool afterDrive) {
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt(SetLanguage::kIsLanguageSelectedKey, 1);
    PlayerPrefs::SetInt(RateUs::kRateUsKey, 1);  // rated: the rating dialog never asks
    PromotionRun::Current().leavingDriveForMenu = afterDrive;
    PromotionRun::Current().fullscreenShownAfterDrive = false;
    Settle();
    Enter(kMainMenuScene);
    Settle();
  }
  void Settle() {
    EXPECT_TRUE(BackgroundWork::RunFramesUntilIdle(20.0, [this] { Step(); }));
  }
  static Panels PromotionPanels() {
    const O* m = FindSceneHandles<O>();
    const F* f = FindSceneHandles<F>();
    return {{"more games", m ? m->moreGamesWindow.window : Ref<GameObject>()},
            {"rating", m ? m->rateUsPanel : Ref<GameObject>()},
            {"full screen", f ? f->window : Ref<GameObject>()}};
  }
  // The pages opened since OPENEDBEFORE of them had been.
  static std::vector<std::string> OpenedSince(size_t openedBefore) {
    const std::vector<std::string>& urls = Application::openedUrls();
    return {urls.begin() + static_cast<std::ptrdiff_t>(std::min(openedBefore, urls.size())), urls.end()};
  }

  // A control of the menu's More games window, or of the full-screen promotion.
  static Control<O> InWindow(Ref<Button> Window::*field) {
    return [field](const O& m) { return Obj(m.moreGamesWindow.*field); };
  }
  static Control<O> FullScreen(Ref<Button> F::*field) {
    return [field](const O&) {
      const F* f = FindSceneHandles<F>();
      return f ? Obj(f->*field) : nullptr;
    };
  }

  test::TempDir served_;
  LocalFileServer server_;
};

TEST_F(MoreGamesWiringTest, EachControlDoesItsOwnOperation) {
  RunSettings::Set(StoreLinks::kAppPageSetting, kStorePage);
  enum class Url { None, MoreGamesApp, FullScreenApp };
  struct Row {
    const char* what;
    bool afterDrive;
    std::vector<Control<O>> presses;
    bool back;    // then the back key
    double wait;  // then this long
    std::vector<std::string> open;
    Url opened;
  };
  const Row rows[] = {
      {"MORE GAMES", false, {The(&O::moreGames)}, false, 0.0, {"more games"}, Url::None},
      {"MORE GAMES, PLAY",
       false,
       {The(&O::moreGames), InWindow(&Window::play)},
       false,
       0.0,
       {"more games"},
       Url::MoreGamesApp},
      {"MORE GAMES, CLOSE", false, {The(&O::moreGames), InWindow(&Window::close)}, false, 0.0, {}, Url::None},
      {"MORE GAMES, the back key", false, {The(&O::moreGames)}, true, 0.0, {}, Url::None},
      {"after a drive", true, {}, false, 0.0, {"full screen"}, Url::None},
      {"after a drive, PLAY", true, {FullScreen(&F::play)}, false, 0.0, {"full screen"}, Url::FullScreenApp},
      // CLOSE lets the window go once its closing animation has run.
      {"after a drive, CLOSE", true, {FullScreen(&F::close)}, false, 0.0, {"full screen"}, Url::None},
      {"after a drive, CLOSE, a moment later", true, {FullScreen(&F::close)}, false, 1.0, {}, Url::None},
      {"after a drive, the back key", true, {}, true, 1.0, {}, Url::None},
  };
  ASSERT_TRUE(Serve());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EnterMenu(row.afterDrive);
    const size_t opened = Application::openedUrls().size();
    if (!PressedAll(row.presses)) continue;
    if (row.back) PressBack();
    if (row.wait > 0.0) RunFor(row.wait);
    EXPECT_EQ(Open(PromotionPanels()), row.open);
    const O* m = FindSceneHandles<O>();
    const F* f = FindSceneHandles<F>();
    ASSERT_TRUE(m && f);
    std::vector<std::string> expected;
    if (row.opened == Url::MoreGamesApp) expected = {kStorePage + m->moreGamesWindow.handler.Get()->appId};
    if (row.opened == Url::FullScreenApp) expected = {kStorePage + f->handler.Get()->appId};
    EXPECT_EQ(OpenedSince(opened), expected);
    if (!expected.empty()) {
      EXPECT_NE(expected[0], kStorePage) << "an app was chosen";
    }
  }
}

// With no server the window says so, PLAY is greyed out, and the way back
// from a drive puts no empty full-screen window in front of the player.
TEST_F(MoreGamesWiringTest, WithNothingToShowTheWindowSaysSoAndNothingOpens) {
  EnterMenu(true);
  EXPECT_EQ(Open(PromotionPanels()), std::vector<std::string>{});
  ASSERT_TRUE(PressedAll<O>({The(&O::moreGames)}));
  const O* m = FindSceneHandles<O>();
  ASSERT_NE(m, nullptr);
  const SelfCrossPromotionHandler* page = m->moreGamesWindow.handler.Get();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->NothingToShow.Get()->activeInHierarchy());
  EXPECT_FALSE(page->PromoImage.Get()->gameObject().activeInHierarchy());
  ASSERT_NE(m->moreGamesWindow.play.Get(), nullptr);
  EXPECT_FALSE(m->moreGamesWindow.play.Get()->interactable) << "PLAY with no app to play";
  EXPECT_EQ(Open(PromotionPanels()), std::vector<std::string>{"more games"});
}

// The pause menu's more-games dialog, the same page in the drive: PLAY opens
// the app's store page, ALL OUR GAMES the maker's, and CLOSE or the back key
// close the dialog alone, leaving the menu paused under it.
TEST_F(MoreGamesWiringTest, ThePauseMenusMoreGamesDialogDoesItsOwnOperations) {
  using H = HudObjects;
  using P = H::PauseMenu;
  RunSettings::Set(StoreLinks::kAppPageSetting, kStorePage);
  const auto pause = [](Ref<Button> P::*field) -> Control<H> {
    return [field](const H& h) { return Obj(h.pauseMenu.*field); };
  };
  enum class Url { None, App, Maker };
  struct Row {
    const char* what;
    std::vector<Control<H>> presses;  // after MORE GAMES
    bool back;
    bool open;  // the dialog still showing
    Url opened;
  };
  const Row rows[] = {
      {"MORE GAMES", {}, false, true, Url::None},
      {"PLAY", {pause(&P::moreAppsPlay)}, false, true, Url::App},
      {"ALL OUR GAMES", {pause(&P::allGames)}, false, true, Url::Maker},
      {"CLOSE", {pause(&P::moreGamesClose)}, false, false, Url::None},
      {"the back key", {}, true, false, Url::None},
  };
  ASSERT_TRUE(Serve());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    PlayerPrefs::DeleteAll();
    Enter(Hudscript::kGameplayScene);
    Settle();
    const size_t opened = Application::openedUrls().size();
    if (!PressedAll<H>({[](const H& h) { return h.pauseButton.Get(); }, pause(&P::moreGames)})) continue;
    Settle();  // the page starts with the dialog: a first run fetches its app now
    if (!PressedAll(row.presses)) continue;
    if (row.back) PressBack();
    const H* h = FindSceneHandles<H>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->pauseMenu.moreGamesDialog.Get()->activeInHierarchy(), row.open);
    EXPECT_TRUE(h->pauseMenu.root.Get()->activeInHierarchy()) << "the menu stays";
    const SelfCrossPromotionHandler* page = FindObjectOfType<SelfCrossPromotionHandler>(true);  // the drive's one
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->showsApp());
    std::vector<std::string> expected;
    if (row.opened == Url::App) expected = {kStorePage + page->appId};
    if (row.opened == Url::Maker) expected = {StoreLinks::kDeveloperPage};
    EXPECT_EQ(OpenedSince(opened), expected);
  }
}

}  // namespace
}  // namespace fr
