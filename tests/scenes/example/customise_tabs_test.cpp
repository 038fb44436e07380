// The customise panel marks its open tab: an accent bar under COLOUR or
// VINYL, shown with that tab's picker and never with the other's.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "missions/hudscript.h"
#include "platform/ui.h"
#include "progress/game_data.h"
#include "scenes/example/example_scene.h"
#include "tests/scenes/wiring_fixture.h"

namespace fr {
namespace {

using W = example::ExampleWorld;

class CustomiseTabsTest : public test::WiringTest {
 protected:
  // The marks shown now, as the tab each lies under ("COLOUR", "VINYL" or "?").
  static std::vector<std::string> MarkedTabs(const W& w) {
    const std::vector<UiElement> layout = LayoutInterface({1280.f, 720.f});
    auto rectOf = [&](const GameObject* o) -> const UiRect* {
      for (const UiElement& e : layout)
        if (e.object == o) return &e.rect;
      return nullptr;
    };
    std::vector<std::string> marked;
    for (const UiElement& e : layout) {
      if (e.object->name() != "Open Tab Mark" || !e.object->activeInHierarchy()) continue;
      std::string under = "?";
      for (const auto& [tab, name] : {std::pair{w.colorTab, "COLOUR"}, std::pair{w.vinylTab, "VINYL"}}) {
        const UiRect* t = rectOf(&tab.Get()->gameObject());
        if (t && e.rect.min.x >= t->min.x - 1.f && e.rect.max.x <= t->max.x + 1.f && e.rect.max.y <= t->min.y &&
            e.rect.max.y >= t->min.y - 8.f)
          under = name;
      }
      marked.push_back(under);
    }
    return marked;
  }
};

TEST_F(CustomiseTabsTest, TheOpenTabIsMarkedUnderItsButton) {
  GameData::SetCarPurchaseStatus(1);  // only an owned car is customised
  Enter(Hudscript::kGameplayScene);
  const W* w = FindSceneHandles<W>();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(PressedAll<W>({The(&W::changeCarButton)}));
  RunFor(5.6);  // parked, and the overlay gone
  ASSERT_TRUE(PressedAll<W>({The(&W::customizeButton)}));
  Step(2);
  ASSERT_TRUE(w->customizePanel.Get()->activeInHierarchy());
  EXPECT_EQ(MarkedTabs(*w), std::vector<std::string>{"COLOUR"}) << "the panel opens on the colours";
  ASSERT_TRUE(PressedAll<W>({The(&W::vinylTab)}));
  EXPECT_EQ(MarkedTabs(*w), std::vector<std::string>{"VINYL"});
  ASSERT_TRUE(PressedAll<W>({The(&W::colorTab)}));
  EXPECT_EQ(MarkedTabs(*w), std::vector<std::string>{"COLOUR"});
}

}  // namespace
}  // namespace fr
