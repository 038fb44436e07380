/*
 * Checks that a read is held to its byte limit, that too large and missing are told apart, and how
 * limits are worded.
 */
#include "platform/engine/bounded_file.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/temp_dir.h"

namespace fr {
namespace {

TEST(BoundedFile, ReadsUpToTheLimitCountingTheBytesNotTheReportedSize) {
  test::TempDir dir;
  const auto file = dir.Write("ten", "0123456789");
  EXPECT_EQ(ReadBoundedFile(file, 10).bytes, "0123456789");
  const BoundedRead over = ReadBoundedFile(file, 9);
  EXPECT_FALSE(over.bytes);
  EXPECT_FALSE(over.missing);
  EXPECT_EQ(over.why, "is larger than 9 bytes");
  // /proc reports a size of 0 for files that hold text: the limit still holds.
  EXPECT_TRUE(ReadBoundedFile("/proc/self/status", 64 * 1024).bytes.value_or("").find("Name:") == 0);
  EXPECT_EQ(ReadBoundedFile("/proc/self/status", 16).why, "is larger than 16 bytes");
  const BoundedRead missing = ReadBoundedFile(dir.path() / "none", 10);
  EXPECT_TRUE(missing.missing);
  EXPECT_EQ(missing.why, "does not exist");
  // An empty file fits even a limit of 0 and gives an empty string, not an absent value.
  EXPECT_EQ(ReadBoundedFile(dir.Write("empty", ""), 0).bytes, "");
}

TEST(BoundedFile, LimitsReadAsWords) {
  EXPECT_EQ(ByteLimitText(64 * 1024), "64 KiB");
  EXPECT_EQ(ByteLimitText(1024 * 1024), "1 MiB");
  // 1000 is not a multiple of 1024, so it stays in bytes, while 65536 divides evenly into 64 KiB.
  EXPECT_EQ(ByteLimitText(1000), "1000 bytes");
}

}  // namespace
}  // namespace fr
