// A windowed run that cannot start says why in a message box on its window;
// print-only (the tests' switch) it prints the line, exits 1 and never waits
// on a box nobody will close.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/engine/data_folder_lock.h"
#include "platform/window.h"
#include "tests/run_binary.h"
#include "tests/window/window_fixture.h"

namespace fr {
namespace {

TEST(StopMessageWindowTest, ALockedDataFolderEndsAWindowedRunWithItsReasonWithoutWaiting) {
  ASSERT_NE(std::getenv(WindowSystem::kPrintOnlyVariable), nullptr) << "the tests run print-only";
  test::TempDir dir;
  DataFolderLock first;
  std::string error;
  ASSERT_TRUE(first.Acquire(dir.path(), &error)) << error;
  test::RunningFreeroam second("--windowed --size 640x360 --gl " + std::string(GlApiName(test::TestGlApi())) +
                               " --data-dir " + dir.path().string());
  const test::RunResult r = second.Wait(60);
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("Another copy of the game (process "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("close it first, or give this copy another folder with --data-dir"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace fr
