#include "platform/run_settings.h"

#include "tests/engine_fixture.h"
#include "tests/temp_dir.h"

namespace fr {
namespace {

using RunSettingsTest = test::EngineTest;

TEST_F(RunSettingsTest, ReadsTextsFromTheFileAndSkipsWhatIsNotOne) {
  test::TempDir dir;
  LogCapture log;
  EXPECT_FALSE(RunSettings::LoadFile(dir.path() / "missing.json"));
  EXPECT_TRUE(log.Lines().empty());  // no file is no settings, not a fault

  EXPECT_TRUE(RunSettings::LoadFile(dir.Write("s.json", R"({"Url": "http://127.0.0.1/x", "Port": 80, "Empty": ""})")));
  EXPECT_EQ(RunSettings::Get("Url"), "http://127.0.0.1/x");
  EXPECT_FALSE(RunSettings::Get("Port"));
  EXPECT_TRUE(log.Contains("Setting 'Port'"));
  EXPECT_FALSE(RunSettings::Get("Empty"));  // empty counts as not set

  // The command line, set after the file, wins; a damaged file changes nothing.
  RunSettings::Set("Url", "https://example.org/d.json");
  EXPECT_FALSE(RunSettings::LoadFile(dir.Write("bad.json", R"({"Url": )")));
  EXPECT_FALSE(RunSettings::LoadFile(dir.Write("list.json", R"(["Url"])")));
  EXPECT_EQ(RunSettings::Get("Url"), "https://example.org/d.json");
  EXPECT_TRUE(log.Contains("skipped"));
}

}  // namespace
}  // namespace fr
