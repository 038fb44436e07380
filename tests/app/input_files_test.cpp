// Every file the game reads, given as something that is not a small regular
// file: a pipe, /dev/zero, a folder, a file one byte over its limit, and one
// a byte under it. Files named on the command line stop the run with status 2
// and one line; files in the data folder give one log line and the game runs
// on without them. Nothing blocks, aborts or trips a sanitizer.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "harness/script.h"
#include "platform/ads_sdk.h"
#include "platform/remote_settings.h"
#include "platform/run_settings.h"
#include "tests/run_binary.h"

namespace fr {
namespace {

using test::RunFreeroam;
using test::TempDir;

namespace fs = std::filesystem;

enum class Bad { Fifo, DevZero, Folder, OverLimit, UnderLimit };

// Puts at FILE what BAD names; a file under the limit is MAKE's text padded to LIMIT - 1 bytes.
void Make(const fs::path& file, Bad bad, size_t limit, std::string (*make)(size_t)) {
  switch (bad) {
    case Bad::Fifo: ASSERT_EQ(mkfifo(file.c_str(), 0644), 0); break;
    case Bad::DevZero: fs::create_symlink("/dev/zero", file); break;
    case Bad::Folder: fs::create_directory(file); break;
    case Bad::OverLimit: std::ofstream(file, std::ios::binary) << std::string(limit + 1, ' '); break;
    case Bad::UnderLimit: std::ofstream(file, std::ios::binary) << make(limit - 1); break;
  }
}

std::string PaddedJson(size_t size) { return "{" + std::string(size - 2, ' ') + "}"; }
std::string PaddedScript(size_t size) {
  const std::string head = "frames 1\n#";
  return head + std::string(size - head.size() - 1, '.') + "\n";
}

struct Expect {
  Bad bad;
  const char* says;
};
const std::vector<Expect> kRefusals = {
    {Bad::Fifo, "is a pipe (FIFO), not a regular file"},
    {Bad::DevZero, "is a device, not a regular file"},
    {Bad::Folder, "is a folder, not a file"},
    {Bad::OverLimit, "is larger than "},
};

TEST(InputFiles, ACommandLineFileThatIsNoSmallRegularFileEndsTheRunInOneLine) {
  struct Kind {
    const char* option;
    const char* named;  // as the line names it
    size_t limit;
    const char* limitText;
    std::string (*make)(size_t);
  };
  const Kind kinds[] = {
      {"--script", "script", kMaxScriptBytes, "1 MiB", PaddedScript},
      {"--ad-networks", "ad networks", AdNetworksConfig::kMaxFileBytes, "256 KiB", PaddedJson},
      {"--remote-settings", "remote settings", RemoteSettings::kMaxBytes, "64 KiB", PaddedJson},
  };
  for (const Kind& k : kinds) {
    for (const Expect& e : kRefusals) {
      TempDir dir;
      const fs::path file = dir.path() / "input";
      Make(file, e.bad, k.limit, k.make);
      const auto r = RunFreeroam(std::string("--headless --scene Demo --frames 2 ") + k.option + " " + file.string() +
                                 " --data-dir " + (dir.path() / "data").string());
      EXPECT_EQ(r.status, 2) << k.option << " " << e.says << "\n" << r.out;
      const std::string line = "freeroam: the " + std::string(k.named) + " file '" + file.string() + "' " + e.says;
      EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
      if (e.bad == Bad::OverLimit) {
        EXPECT_NE(r.out.find(k.limitText), std::string::npos) << r.out;
      }
    }
    TempDir dir;
    const fs::path file = dir.path() / "input";
    Make(file, Bad::UnderLimit, k.limit, k.make);
    const auto r = RunFreeroam(std::string("--headless --scene Demo --frames 2 ") + k.option + " " + file.string() +
                               " --data-dir " + (dir.path() / "data").string());
    EXPECT_EQ(r.status, 0) << k.option << " one byte under the limit\n" << r.out;
  }
  // The right size but the wrong kind of document.
  TempDir dir;
  const std::string dd = " --data-dir " + (dir.path() / "data").string();
  const fs::path list = dir.Write("list.json", "[1, 2]");
  auto r = RunFreeroam("--headless --scene Demo --frames 2 --ad-networks " + list.string() + dd);
  EXPECT_EQ(r.status, 2) << r.out;
  r = RunFreeroam("--headless --scene Demo --frames 2 --remote-settings " + list.string() + dd);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("are not a JSON object; ignored"), std::string::npos) << r.out;
}

TEST(InputFiles, ADataFolderFileThatIsNoSmallRegularFileIsLoggedAndLeftAlone) {
  struct Kind {
    const char* name;
    size_t limit;  // 0: a database, not read as a whole
    const char* logged;
  };
  const Kind kinds[] = {
      {RunSettings::kFileName, RunSettings::kMaxFileBytes, "; it is skipped and the built-in values are used"},
      {RemoteSettings::kCacheFile, RemoteSettings::kMaxBytes, "The kept copy of the remote settings"},
      {"notifications.sqlite", 0, "this run keeps it in memory only"},
      {"game_services.sqlite", 0, "this run keeps it in memory only"},
  };
  for (const Kind& k : kinds) {
    for (const Expect& e : kRefusals) {
      if (k.limit == 0 && e.bad == Bad::OverLimit) continue;
      TempDir dir;
      Make(dir.path() / k.name, e.bad, k.limit, PaddedJson);
      const auto r = RunFreeroam("--headless --scene Demo --frames 2 --data-dir " + dir.path().string());
      EXPECT_EQ(r.status, 0) << k.name << " " << e.says << "\n" << r.out;
      EXPECT_NE(r.out.find(e.says), std::string::npos) << k.name << "\n" << r.out;
      EXPECT_NE(r.out.find(k.logged), std::string::npos) << k.name << "\n" << r.out;
      EXPECT_TRUE(fs::exists(fs::symlink_status(dir.path() / k.name))) << k.name << " is left where it is";
    }
    if (k.limit == 0) continue;
    TempDir dir;
    Make(dir.path() / k.name, Bad::UnderLimit, k.limit, PaddedJson);
    const auto r = RunFreeroam("--headless --scene Demo --frames 2 --data-dir " + dir.path().string());
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("[warning]"), std::string::npos) << k.name << " one byte under the limit\n" << r.out;
  }
  // The progress store is the one file the game cannot do without: it stops, saying why, and leaves it.
  {
    TempDir dir;
    Make(dir.path() / "prefs.sqlite", Bad::Fifo, 0, PaddedJson);
    const auto r = RunFreeroam("--headless --scene Demo --frames 2 --data-dir " + dir.path().string());
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("prefs.sqlite is not a regular file; move it away"), std::string::npos) << r.out;
  }
  // The listing of the schedule refuses a pipe in one line instead of waiting on it.
  TempDir dir;
  Make(dir.path() / "notifications.sqlite", Bad::Fifo, 0, PaddedJson);
  const auto r = RunFreeroam("--notifications --data-dir " + dir.path().string());
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("is a pipe (FIFO), not a regular file; move it out of the data folder"), std::string::npos)
      << r.out;
}

}  // namespace
}  // namespace fr
