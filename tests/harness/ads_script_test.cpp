// The ad networks through the binary: scripts end and wait for ads, and the
// ad networks file is checked before anything starts.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/run_binary.h"

namespace fr {
namespace {

using test::RunFreeroam;
using test::TempDir;

// The script makes its own checks and reports them through the exit status. The test then reads
// only the first analytics line; if the file were absent, the string would stay empty and the
// search would fail.
TEST(AdsScript, AFreeCashVideoPaysWhenItFinishesAndNotWhenSkipped) {
  TempDir dir;
  const auto r = RunFreeroam("--headless --platform android --scene Test --data-dir " + dir.path().string() +
                             " --script " + FR_SOURCE_DIR + "/assets/scripts/ads_rewarded_video.txt");
  EXPECT_EQ(r.status, 0) << r.out;
  std::ifstream events(dir.path() / "analytics.jsonl");
  std::string first;
  std::getline(events, first);
  EXPECT_NE(first.find("\"name\":\"game_start\""), std::string::npos) << first;
}

// Two exit codes are told apart here: 1 for a script that was read but failed while running, 2 for
// a script or networks file that is refused as input.
TEST(AdsScript, ScriptsSayWhatIsOnScreenAndBadNetworkFilesStopTheStart) {
  TempDir dir;
  const std::string dd = " --data-dir " + dir.path().string();
  // The click brings up an interstitial while the script expects a rewarded video, so the failure
  // has to name what is really showing.
  const auto wrong = dir.Write("wrong.txt",
                               "wait 3\nclick \"AdTestCanvas/Safe Area/Grid/Placements/PauseMenuAds\"\n"
                               "expect-ad files rewarded 1\n");
  auto r = RunFreeroam("--headless --platform android --scene Test" + dd + " --script " + wrong.string());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("the ad on screen is meridian interstitial"), std::string::npos) << r.out;

  // This line is valid as a script, and fails only because there is nothing to finish.
  const auto none = dir.Write("none.txt", "ad finish\n");
  r = RunFreeroam("--headless --scene Test" + dd + " --script " + none.string());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("no ad is on screen"), std::string::npos) << r.out;

  const auto bad = dir.Write("bad.txt", "ad watch\n");
  r = RunFreeroam("--headless --scene Test" + dd + " --script " + bad.string());
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.out.find("ad needs finish, skip, fail or close"), std::string::npos) << r.out;

  // A fill rate of 2 lies above the upper bound of 1, and the message must give the full path of
  // the field.
  const auto networks = dir.Write("networks.json", R"({"networks": {"kestrel": {"fillRate": 2}}})");
  r = RunFreeroam("--headless --scene Test --frames 1" + dd + " --ad-networks " + networks.string());
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.out.find("networks.kestrel.fillRate must be a number from 0 to 1"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace fr
