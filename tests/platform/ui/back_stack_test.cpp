// The back key's stack: the panel opened last closes first, a screen's own
// back runs only with no panel open, and each press takes one step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/ui.h"
#include "tests/engine_fixture.h"

namespace fr {
namespace {

class BackStackTest : public test::EngineTest {
 protected:
  // A panel (hidden, with the default back) or a screen that notes its back in backs_.
  GameObject& Panel(const char* name) {
    GameObject& o = GameObject::Create(name);
    o.AddComponent<BackHandler>();
    o.SetActive(false);
    return o;
  }
  GameObject& ScreenNoting(const char* name) {
    GameObject& o = GameObject::Create(name);
    BackHandler& h = o.AddComponent<BackHandler>();
    h.kind = BackHandler::Kind::Screen;
    h.onBack.AddListener([this, name] { backs_.push_back(name); });
    return o;
  }
  void PressBack() {
    engine_.input().SetKey(KeyCode::Escape, true);
    Step();
    engine_.input().SetKey(KeyCode::Escape, false);
    Step();
  }
  std::vector<std::string> backs_;
};

TEST_F(BackStackTest, TheLastOpenedPanelClosesFirstThenTheScreensBackRuns) {
  ScreenNoting("Menu");
  GameObject& settings = Panel("Settings");
  GameObject& language = Panel("Language");
  GameObject& shop = Panel("Shop");
  settings.SetActive(true);
  language.SetActive(true);
  shop.SetActive(true);
  shop.SetActive(false);  // closed by its own control: out of the stack
  EXPECT_EQ(BackStack::openPanels(), 2u);

  PressBack();
  EXPECT_FALSE(language.activeSelf());
  EXPECT_TRUE(settings.activeSelf());
  EXPECT_TRUE(backs_.empty());
  PressBack();
  EXPECT_FALSE(settings.activeSelf());
  EXPECT_TRUE(backs_.empty());
  PressBack();
  EXPECT_EQ(backs_, std::vector<std::string>{"Menu"});
  // Opened again, a panel is the topmost again.
  settings.SetActive(true);
  PressBack();
  EXPECT_FALSE(settings.activeSelf());
  EXPECT_EQ(backs_.size(), 1u);
}

TEST_F(BackStackTest, APanelUnderAHiddenParentOrSwitchedOffIsNotInTheStack) {
  ScreenNoting("Game");
  GameObject& menu = Panel("Pause");
  GameObject& dialog = GameObject::Create("Dialog", &menu.transform());
  dialog.AddComponent<BackHandler>();
  menu.SetActive(true);
  EXPECT_EQ(BackStack::Top(), dialog.GetComponent<BackHandler>()) << "a child opened with its parent is above it";
  dialog.SetActive(false);
  EXPECT_EQ(BackStack::Top(), menu.GetComponent<BackHandler>());
  menu.GetComponent<BackHandler>()->SetEnabled(false);  // a dialog that waits for an answer
  PressBack();
  EXPECT_TRUE(menu.activeSelf());
  EXPECT_EQ(backs_, std::vector<std::string>{"Game"});
}

TEST_F(BackStackTest, OnePressTakesOneStepEvenWhenTheStepOpensAnotherPanel) {
  GameObject& rating = Panel("Rating");
  GameObject& menu = GameObject::Create("Menu");
  BackHandler& h = menu.AddComponent<BackHandler>();
  h.kind = BackHandler::Kind::Screen;
  h.onBack.AddListener([&rating] { rating.SetActive(true); });
  PressBack();
  EXPECT_TRUE(rating.activeSelf()) << "the screen's back opened the rating dialog";
  PressBack();
  EXPECT_FALSE(rating.activeSelf()) << "and the next press closed it";
  Destroy(menu);
  Step();
  EXPECT_FALSE(BackStack::Back()) << "nothing left to go back through";
}

}  // namespace
}  // namespace fr
