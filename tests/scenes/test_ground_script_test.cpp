/*
 * Runs the game through RunFreeroam and judges it by the exit status and output text that come
 * back. One test has a script drive the car through a trigger, the other parses the handling
 * report line by line.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/run_binary.h"

namespace fr {
namespace {

TEST(TestGroundScript, DrivesTheCarThroughTheGate) {
  test::TempDir dir;
  const auto r = test::RunFreeroam("--headless --scene TestGround --data-dir " + dir.path().string() + " --script " +
                                   std::string(FR_SOURCE_DIR) + "/assets/scripts/test_ground_gate.txt");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("Trigger enter: 'Gate' by 'Player Car'"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Trigger exit: 'Gate' by 'Player Car'"), std::string::npos) << r.out;
}

// The figures themselves are judged by the report (its exit status), not here.
TEST(HandlingReport, PrintsOneLinePerFigure) {
  const auto r = test::RunFreeroam("--headless --handling-report");
  EXPECT_TRUE(r.status == 0 || r.status == 1) << r.out;
  std::istringstream lines(r.out);
  std::string line;
  int figures = 0;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string name, unit, extra;
    double value = 0;
    ASSERT_TRUE(words >> name >> value >> unit) << line;
    // A figure is exactly three words, name, number and unit: "accel_0_100 9.5 s" passes, a fourth
    // word fails.
    EXPECT_FALSE(words >> extra) << line;
    ++figures;
  }
  EXPECT_GE(figures, 10);
  // The trailing space makes the whole name match, so "accel_0_1000" would not do.
  EXPECT_NE(r.out.find("accel_0_100 "), std::string::npos) << r.out;
}

}  // namespace
}  // namespace fr
