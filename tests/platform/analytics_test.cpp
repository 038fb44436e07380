/*
 * Logs events into a temporary data folder, reads the file back as one JSON value per line, and
 * checks the fields and the change to a new file when the size limit is reached. The data folder
 * must be set before the Engine is built, and events reach the file only after StartWriting.
 */
#include "platform/analytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "tests/temp_dir.h"

namespace fr::test {
namespace {

std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  // Parsing without exceptions turns a broken line into a discarded value, which still counts
  // towards the number of lines.
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line, nullptr, false));
  return out;
}

TEST(Analytics, EachEventIsAJsonLineWithItsNameAndTime) {
  TempDir dir;
  EngineConfig c = EngineConfig::Quiet();
  c.dataDir = dir.path();
  Engine engine(std::move(c));
  Analytics::LogCustomEvent("before writing");  // kept in memory only
  Analytics::StartWriting();
  Analytics::LogGameStart();
  // The name contains quotes and a line break. Unless both are escaped, the event would spread
  // over two lines and the count below would be 3.
  Analytics::LogCustomEvent("ItemPurchased_Name:\"Sedan\"\n_ItemPrice:500");
  const auto lines = Lines(dir.path() / Analytics::kFileName);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["name"], Analytics::kGameStartEvent);
  EXPECT_EQ(lines[0]["standard"], true);
  EXPECT_EQ(lines[1]["name"], "ItemPurchased_Name:\"Sedan\"\n_ItemPrice:500");
  const std::string time = lines[1]["time"];
  EXPECT_EQ(time.size(), 24u) << time;  // 2025-01-02T03:04:05.678Z
  EXPECT_EQ(time.back(), 'Z');
  // Memory also holds the event logged before writing began, hence three here and two in the file.
  EXPECT_EQ(Analytics::recentEvents().size(), 3u);
}

TEST(Analytics, AFullFileBecomesTheOlderOneAndANewFileStarts) {
  TempDir dir;
  EngineConfig c = EngineConfig::Quiet();
  c.dataDir = dir.path();
  Engine engine(std::move(c));
  dir.Write(Analytics::kOlderFileName, "oldest\n");
  // The file ends up at the limit minus 9 bytes, as the line break adds one. The next event is
  // longer than that and forces the change.
  dir.Write(Analytics::kFileName, std::string(Analytics::kMaxFileBytes - 10, 'x') + "\n");
  Analytics::StartWriting();
  Analytics::LogCustomEvent("GamePaused_AtGameTime:0:0:1");
  const auto fresh = Lines(dir.path() / Analytics::kFileName);
  ASSERT_EQ(fresh.size(), 1u);
  EXPECT_EQ(fresh[0]["name"], "GamePaused_AtGameTime:0:0:1");
  // The exact size shows that the full file replaced the older one and was not appended to it.
  EXPECT_EQ(std::filesystem::file_size(dir.path() / Analytics::kOlderFileName), Analytics::kMaxFileBytes - 9);
}

}  // namespace
}  // namespace fr::test
