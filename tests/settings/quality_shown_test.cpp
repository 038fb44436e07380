#include "settings/quality_shown.h"

#include <gtest/gtest.h>

#include <utility>

#include "tests/engine_fixture.h"

namespace fr {
namespace {

class QualityShownTest : public test::EngineTest {
 protected:
  ~QualityShownTest() override { QualitySettings::SetQualityLevel(2); }
};

// A wood of two renderers, one nested deeper, is off at LOW and on at MEDIUM
// and HIGH, following the level as the settings change it mid-scene.
TEST_F(QualityShownTest, TheRenderersFollowTheLevelBothWays) {
  QualitySettings::SetQualityLevel(0);
  GameObject& wood = GameObject::Create("Wood");
  GameObject& a = GameObject::Create("A", &wood.transform());
  GameObject& b = GameObject::Create("B", &a.transform());
  MeshRenderer& ra = a.AddComponent<MeshRenderer>();
  MeshRenderer& rb = b.AddComponent<MeshRenderer>();
  wood.AddComponent<QualityShown>();
  Step();
  EXPECT_FALSE(ra.enabled());
  EXPECT_FALSE(rb.enabled());
  const std::pair<int, bool> cases[] = {{2, true}, {0, false}, {1, true}, {7, true}, {-3, false}};
  for (const auto& [level, shown] : cases) {
    QualitySettings::SetQualityLevel(level);
    Step();
    EXPECT_EQ(ra.enabled(), shown) << level;
    EXPECT_EQ(rb.enabled(), shown) << level;
  }
  // A renderer destroyed meanwhile is skipped.
  Destroy(b);
  Step();
  QualitySettings::SetQualityLevel(2);
  Step();
  EXPECT_TRUE(ra.enabled());
}

}  // namespace
}  // namespace fr
