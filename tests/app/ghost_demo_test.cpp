// The attract mode against its own best: a time attack driven twice on one
// data folder races the first run's ghost the second time, with a split at
// every checkpoint; the same driving rides on its ghost to the centimetre.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "tests/run_binary.h"
#include "tests/temp_dir.h"

namespace fr::test {
namespace {

TEST(GhostDemo, TheSecondRunRacesTheFirstRunsGhostWithASplitAtEveryCheckpoint) {
  TempDir dir;
  const std::string args = "--headless --demo time1 --data-dir " + dir.path().string();
  const RunResult first = RunFreeroam(args);
  ASSERT_EQ(first.status, 0) << first.out;
  EXPECT_EQ(first.out.find("racing the best run"), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("your best now"), std::string::npos) << first.out;

  const RunResult second = RunFreeroam(args);
  ASSERT_EQ(second.status, 0) << second.out;
  EXPECT_NE(second.out.find("racing the best run"), std::string::npos) << second.out;
  int splits = 0;
  std::istringstream lines(second.out);
  for (std::string line; std::getline(lines, line);) {
    const size_t at = line.find("its ghost ");
    if (at == std::string::npos || line.rfind("[info]", 0) == 0) continue;  // the demo's lines, not the log's
    ++splits;
    float metres = 99.f;
    ASSERT_EQ(std::sscanf(line.c_str() + at, "its ghost %f m away", &metres), 1) << line;
    EXPECT_LT(metres, 0.05f) << "the same driving rides on its ghost: " << line;
  }
  EXPECT_EQ(splits, 10) << second.out;  // every checkpoint of the course
  EXPECT_NE(second.out.find("best "), std::string::npos) << second.out;
}

}  // namespace
}  // namespace fr::test
