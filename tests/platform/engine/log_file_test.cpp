#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/log.h"
#include "tests/temp_dir.h"

namespace fr {
namespace {

namespace fs = std::filesystem;

using test::ReadFileBytes;

// The log file never grows past its limit: it becomes FILE.1 (one older
// file, replaced each time) and a new file starts, also at start-up when an
// earlier run left it full.
TEST(LogFileTest, RotatesAtItsLimitKeepingOneOlderFile) {
  test::TempDir dir;
  const fs::path file = dir.path() / "free-roam.log";
  constexpr uint64_t kLimit = 200;
  Log::SetStderr(false);
  ASSERT_TRUE(Log::SetFile(file, kLimit));
  for (int i = 0; i < 40; ++i) Log::Info("line " + std::to_string(i) + " of the run");
  Log::SetFile({});

  EXPECT_LT(fs::file_size(file), kLimit);
  EXPECT_LT(fs::file_size(file.string() + ".1"), kLimit + 64);
  EXPECT_FALSE(fs::exists(file.string() + ".2"));
  EXPECT_NE(ReadFileBytes(file).find("line 39 of the run"), std::string::npos);
  EXPECT_EQ(ReadFileBytes(file.string() + ".1").find("line 0 of"), std::string::npos);  // long gone

  std::ofstream(file, std::ios::app) << std::string(300, 'x') << "\n";  // left full
  ASSERT_TRUE(Log::SetFile(file, kLimit));
  Log::Info("the next run");
  Log::SetFile({});
  Log::SetStderr(true);
  EXPECT_EQ(ReadFileBytes(file), "[info] the next run\n");
}

}  // namespace
}  // namespace fr
