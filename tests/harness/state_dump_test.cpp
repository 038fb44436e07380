#include "harness/state_dump.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/prefs.h"
#include "platform/render.h"
#include "tests/engine_fixture.h"

namespace fr::test {
namespace {

// Keys that differ only in bytes that are not UTF-8 stay distinct in the
// JSON, which is valid and reads back to the same bytes.
TEST_F(EngineTest, DumpedPrefsKeepEveryKeyDistinctAndValid) {
  const std::set<std::string> keys = {
      "a\xff",
      "a\xfe",
      "a\\xff",  // a backslash and 'x' as text
      "a\\",
      "Gr\xC3\xBC\xC3\x9F"
      "e",  // valid UTF-8 stays as it is
      "cut \xE6\xB1",
      "overlong \xC0\xAF",
      "surrogate \xED\xA0\x80",
      std::string("zero\0byte", 9),
  };
  for (const std::string& key : keys) PlayerPrefs::SetString(key, key);

  const std::string text = DumpJson(PrefsToJson(), -1);
  const nlohmann::json back = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  ASSERT_FALSE(back.is_discarded()) << text;
  ASSERT_EQ(back.size(), keys.size()) << text;
  std::set<std::string> read;
  for (const auto& [key, value] : back.items()) {
    read.insert(UnescapeDumped(key));
    EXPECT_EQ(UnescapeDumped(value.get<std::string>()), UnescapeDumped(key));
  }
  EXPECT_EQ(read, keys);
  EXPECT_TRUE(
      back.contains("Gr\xC3\xBC\xC3\x9F"
                    "e"))
      << text;
  EXPECT_TRUE(back.contains("a\\xff")) << text;
  EXPECT_TRUE(back.contains("a\\\\xff")) << text;
}

// The dump counts the live effects, so a script can check a slide smoked and marked the road.
TEST_F(EngineTest, DumpCountsLiveParticlesAndSkidMarks) {
  EXPECT_EQ(StateToJson()["particles"], 0);
  EXPECT_EQ(StateToJson()["skidMarks"], 0);
  auto& smoke = GameObject::Create("Smoke").AddComponent<ParticleSystem>();
  smoke.startLifetime = 10.f;
  QualitySettings::SetQualityLevel(2);
  smoke.Emit(7);
  SkidMarks& marks = SkidMarks::Find();
  for (float x : {0.f, 1.f, 2.f}) marks.AddPoint(0, {x, 0.f, 0.f}, kUp, 0.2f, 1.f);
  const nlohmann::json j = StateToJson();
  EXPECT_EQ(j["particles"], 7);
  EXPECT_EQ(j["skidMarks"], 2);
}

}  // namespace
}  // namespace fr::test
