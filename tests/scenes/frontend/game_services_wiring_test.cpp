// The game services' screens, pressed as a player presses them from each
// place that opens them (the main menu, the pause menu): LEADERBOARDS and
// ACHIEVEMENTS, a board picked on the left, CLOSE and the back key. The
// screens are the service's own overlay, so their controls are found by the
// names the service gives them; the ways in come from the places' handles.
// Each row names the screen left showing, the board it shows and whether the
// place under it is still there.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "missions/hud_controls.h"
#include "missions/hudscript.h"
#include "platform/game_services.h"
#include "platform/prefs.h"
#include "scenes/frontend/main_menu_scene.h"
#include "settings/set_language.h"
#include "tests/scenes/wiring_fixture.h"

namespace fr {
namespace {

using Screen = GameServicesScreen;
using Find = std::function<const GameObject*()>;

// The service overlay's control at PATH under its window.
Find Overlay(std::string path) {
  return [path] { return GameObject::Find("GameServicesScreen/Window/" + path); };
}
const Find kClose = Overlay("Header/Close");
// The overlay's board control I (in the service's order).
Find Board(size_t i) {
  return [i]() -> const GameObject* {
    const std::vector<LeaderboardDefinition> boards = GameServices::Leaderboards();
    return i < boards.size() ? GameObject::Find("GameServicesScreen/Window/Boards/" + boards[i].id) : nullptr;
  };
}
// The board title the entries show, or "".
std::string ShownBoard() {
  const GameObject* o = GameObject::Find("GameServicesScreen/Window/Entries/Heading/Title");
  const Text* t = o ? o->GetComponent<Text>() : nullptr;
  return t ? t->text : "";
}

class GameServicesWiringTest : public test::WiringTest {
 protected:
  struct Place {
    const char* what;
    std::function<void(GameServicesWiringTest&)> enter;
    Find leaderboards, achievements, under;  // the ways in, and a control of the place under the screens
  };
  static std::vector<Place> Places() {
    const auto menu = [] { return FindSceneHandles<MainMenuObjects>(); };
    const auto pause = [] {
      const HudObjects* h = FindSceneHandles<HudObjects>();
      return h ? &h->pauseMenu : nullptr;
    };
    return {
        {"main menu",
         [](GameServicesWiringTest& t) {
           PlayerPrefs::SetInt(SetLanguage::kIsLanguageSelectedKey, 1);
           t.Enter(kMainMenuScene);
         },
         [menu] { return menu() ? Obj(menu()->leaderboards) : nullptr; },
         [menu] { return menu() ? Obj(menu()->achievements) : nullptr; },
         [menu] { return menu() ? Obj(menu()->play) : nullptr; }},
        {"pause menu",
         [](GameServicesWiringTest& t) {
           t.Enter(Hudscript::kGameplayScene);
           const HudObjects* h = FindSceneHandles<HudObjects>();
           ASSERT_NE(h, nullptr);
           ASSERT_TRUE(t.Pressed(h->pauseButton));
         },
         [pause] { return pause() ? Obj(pause()->leaderboards) : nullptr; },
         [pause] { return pause() ? Obj(pause()->achievements) : nullptr; },
         [pause] { return pause() ? Obj(pause()->resume) : nullptr; }},
    };
  }
};

TEST_F(GameServicesWiringTest, EachControlDoesItsOwnOperation) {
  const std::vector<LeaderboardDefinition> boards = GameServices::Leaderboards();
  ASSERT_GE(boards.size(), 2u);
  enum class Way { Leaderboards, Achievements };
  struct Row {
    const char* what;
    bool signedIn;
    Way way;
    std::vector<Find> presses;  // after the way in
    bool back;                  // then the back key
    Screen showing;
    std::string board;  // the board shown, when the leaderboards are
  };
  const Row rows[] = {
      {"LEADERBOARDS", true, Way::Leaderboards, {}, false, Screen::Leaderboards, boards[0].title},
      {"LEADERBOARDS, the second board",
       true,
       Way::Leaderboards,
       {Board(1)},
       false,
       Screen::Leaderboards,
       boards[1].title},
      {"LEADERBOARDS, CLOSE", true, Way::Leaderboards, {kClose}, false, Screen::None, ""},
      {"LEADERBOARDS, the back key", true, Way::Leaderboards, {}, true, Screen::None, ""},
      {"ACHIEVEMENTS", true, Way::Achievements, {}, false, Screen::Achievements, ""},
      {"ACHIEVEMENTS, CLOSE", true, Way::Achievements, {kClose}, false, Screen::None, ""},
      {"ACHIEVEMENTS, the back key", true, Way::Achievements, {}, true, Screen::None, ""},
      // Signed out, the press only asks to sign in, which fails: nothing shows.
      {"signed out: LEADERBOARDS", false, Way::Leaderboards, {}, false, Screen::None, ""},
  };
  for (const Place& place : Places()) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(place.what) + ": " + row.what);
      GameServices::CloseUI();
      PlayerPrefs::DeleteAll();
      GameServices::SetSignInFails(!row.signedIn);
      place.enter(*this);
      if (!row.signedIn)
        GameServices::SignOut();
      else if (!GameServices::authenticated())
        GameServices::Authenticate({});
      RunFor(GameServices::kAnswerSeconds + 0.1);  // the sign-in's answer
      ASSERT_EQ(GameServices::authenticated(), row.signedIn);
      if (!Pressed(row.way == Way::Leaderboards ? place.leaderboards() : place.achievements())) continue;
      bool pressed = true;
      for (const Find& f : row.presses)
        if (pressed) pressed = Pressed(f());
      if (!pressed) continue;
      if (row.back) PressBack();
      EXPECT_EQ(GameServices::screenShowing(), row.showing);
      EXPECT_EQ(ShownBoard(), row.board);
      const GameObject* under = place.under();
      ASSERT_NE(under, nullptr) << "the place under the screens is gone";
      // The place waits under a screen and takes presses again once it goes.
      EXPECT_EQ(ScreenPlayer::Untappable(*under).empty(), row.showing == Screen::None) << under->Path();
    }
  }
  GameServices::SetSignInFails(false);
}

}  // namespace
}  // namespace fr
