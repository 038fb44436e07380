/*
 * Contends for one data folder with two locks and an engine, all in one process, to check the
 * refusal, its message and the handover after release.
 */
#include "platform/engine/data_folder_lock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/engine.h"
#include "platform/prefs.h"
#include "tests/temp_dir.h"

namespace fr {
namespace {

TEST(DataFolderLockTest, OneHolderAtATimeAndASecondIsToldWho) {
  test::TempDir dir;
  DataFolderLock first;
  std::string error;
  ASSERT_TRUE(first.Acquire(dir.path(), &error)) << error;

  DataFolderLock second;
  EXPECT_FALSE(second.Acquire(dir.path(), &error));
  // Both locks belong to this process, so the holder named in the message is the test's own
  // process id.
  EXPECT_NE(error.find("Another copy of the game (process " + std::to_string(getpid()) + ")"), std::string::npos)
      << error;
  EXPECT_NE(error.find(dir.path().string()), std::string::npos) << error;

  // An engine on the folder refuses to start and writes nothing there.
  {
    EngineConfig config;
    config.dataDir = dir.path();
    config.logToStderr = false;
    Engine engine(std::move(config));
    EXPECT_NE(engine.startError().find("Another copy of the game"), std::string::npos) << engine.startError();
    EXPECT_FALSE(engine.prefs().persistent());
  }
  // Looked for after the engine is destroyed, so a file written during shutdown would be caught
  // too.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.sqlite"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "free-roam.log"));

  first.Release();
  EXPECT_TRUE(second.Acquire(dir.path(), &error)) << error;
}

}  // namespace
}  // namespace fr
