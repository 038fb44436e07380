#include <gtest/gtest.h>

#include "tests/run_binary.h"

namespace fr {
namespace {

// The mode card and the held loader's CONTINUE take a player from the mode
// selection into the world with traffic on.
TEST(ModeSelectScript, TheTrafficCardLeadsToADriveInTraffic) {
  test::TempDir dir;
  const auto r =
      test::RunFreeroam("--headless --scene ModeSelect --data-dir " + (dir.path() / "data").string() + " --script " +
                        std::string(FR_SOURCE_DIR) + "/assets/scripts/mode_select_traffic.txt");
  EXPECT_EQ(r.status, 0) << r.out;
}

}  // namespace
}  // namespace fr
