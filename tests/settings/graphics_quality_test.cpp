#include "settings/graphics_quality.h"

#include <gtest/gtest.h>

#include "platform/prefs.h"
#include "tests/engine_fixture.h"

namespace fr {
namespace {

class GraphicsQualityTest : public test::EngineTest {};

TEST_F(GraphicsQualityTest, StoredLevelIsAppliedAndANewOneStoredAndApplied) {
  QualitySettings::SetQualityLevel(2);
  EXPECT_EQ(GraphicsQuality::ApplyStored(), GraphicsQuality::kLow) << "a fresh install plays at LOW";
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);

  GraphicsQuality::Store(GraphicsQuality::kMedium);
  EXPECT_EQ(PlayerPrefs::GetInt(GraphicsQuality::kGraphicsKey), 1);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);

  // For this run only: the stored choice stays and comes back when applied.
  GraphicsQuality::ApplyForThisRun(GraphicsQuality::kHigh);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  EXPECT_EQ(GraphicsQuality::Stored(), 1);
  EXPECT_EQ(GraphicsQuality::ApplyStored(), 1);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);

  // The command line's level reads as the stored one (the settings screens
  // re-apply what is stored) until the player stores a choice; nothing is written.
  GraphicsQuality::UseForThisRun(GraphicsQuality::kHigh);
  EXPECT_EQ(GraphicsQuality::ApplyStored(), 2);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  EXPECT_EQ(PlayerPrefs::GetInt(GraphicsQuality::kGraphicsKey), 1);
  GraphicsQuality::Store(GraphicsQuality::kLow);
  EXPECT_EQ(GraphicsQuality::Stored(), 0) << "the player's choice ends the run's level";

  // A stored value outside 0..2 is kept as stored; the engine clamps what it uses.
  PlayerPrefs::SetInt(GraphicsQuality::kGraphicsKey, 7);
  EXPECT_EQ(GraphicsQuality::ApplyStored(), 7);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
}

TEST(GraphicsQualityNames, LevelsByNameInAnyCase) {
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"low", 0}, {"MEDIUM", 1}, {"High", 2}, {"", std::nullopt}, {"ultra", std::nullopt}, {"lo", std::nullopt},
  };
  for (const auto& [name, level] : cases) EXPECT_EQ(GraphicsQuality::FromName(name), level) << name;
}

}  // namespace
}  // namespace fr
