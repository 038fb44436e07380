/*
 * Checks how a component reports the scene fields still to be filled. The fields take their owner
 * and name when declared, and UnsetSceneFields then names the required ones that hold no living
 * object, so the tests fill fields, destroy objects and compare the list after each change.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "tests/engine_fixture.h"

namespace fr {
namespace {

class Panels : public Component, public SceneFieldOwner {
 public:
  SceneRef<GameObject> CompletePanel{this, "CompletePanel"};
  SceneRefs<GameObject, 2> StartPanels{this, "StartPanels"};
  SceneRef<GameObject> camera{this, "camera", SceneField::Optional};  // never named, set or not
  SceneRefList<GameObject> frames{this, "frames", SceneField::Optional};
  SceneRefs<GameObject, 2> glows{this, "glows", SceneField::Optional};
  // A plain Ref is given no owner or name, so it stays out of the list even while unset.
  Ref<GameObject> notSceneSupplied;
};

class Roster : public Component, public SceneFieldOwner {
 public:
  SceneRefList<GameObject> QualityPanels{this, "QualityPanels"};
};

class SceneFieldsTest : public test::EngineTest {
 protected:
  SceneFieldsTest() {
    SceneManager::RegisterScene("Fields", [](Scene&) {});
    engine_.LoadSceneNow("Fields");
  }
};

TEST_F(SceneFieldsTest, TheDeclarationsAreTheListOfWhatABuilderMustFill) {
  Panels& p = GameObject::Create("Holder").AddComponent<Panels>();
  EXPECT_EQ(p.UnsetSceneFields(), (std::vector<std::string>{"CompletePanel", "StartPanels[0]", "StartPanels[1]"}));

  GameObject& a = GameObject::Create("A");
  GameObject& b = GameObject::Create("B");
  p.CompletePanel = Ref<GameObject>(a);
  p.StartPanels[1] = &b;
  EXPECT_EQ(p.UnsetSceneFields(), (std::vector<std::string>{"StartPanels[0]"}));
  EXPECT_EQ(p.CompletePanel.Get(), &a) << "reads as an ordinary reference";

  p.StartPanels[0] = Ref<GameObject>(a);
  EXPECT_TRUE(p.UnsetSceneFields().empty());
  Destroy(a);
  // The step lets the destruction take effect before the fields are read. A was held by two
  // fields, so both return to the list, while B keeps StartPanels[1] filled.
  Step();
  EXPECT_EQ(p.UnsetSceneFields(), (std::vector<std::string>{"CompletePanel", "StartPanels[0]"}))
      << "a field whose object is gone counts as unset";
}

TEST_F(SceneFieldsTest, AListIsUnsetWhileEmptyAndNamesEachDeadElement) {
  Roster& r = GameObject::Create("Holder").AddComponent<Roster>();
  EXPECT_EQ(r.UnsetSceneFields(), (std::vector<std::string>{"QualityPanels"}));
  GameObject& a = GameObject::Create("A");
  GameObject& b = GameObject::Create("B");
  r.QualityPanels.emplace_back(a);
  r.QualityPanels.emplace_back(b);
  EXPECT_TRUE(r.UnsetSceneFields().empty());
  Destroy(a);
  Step();
  // The dead element keeps its place, so B stays at index 1 and only index 0 is named.
  EXPECT_EQ(r.UnsetSceneFields(), (std::vector<std::string>{"QualityPanels[0]"}));
}

}  // namespace
}  // namespace fr
