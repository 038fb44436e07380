// The career end to end, headless: the short one (three missions, one
// purchase, pauses) through the real screens with the game restarted
// halfway, and a second half that refuses a store the first did not leave.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "harness/career.h"
#include "tests/run_binary.h"

namespace fr::test {
namespace {

// One run of the binary plays both halves, and a second run on the same data directory reads back
// what was stored. The temporary directory makes the career begin from an empty store.
TEST(Career, TheShortCareerGoesThroughTheScreensAcrossARestart) {
  TempDir dir;
  const std::string dd = " --data-dir " + dir.path().string();
  const RunResult r = RunFreeroam("--headless --demo career-short" + dd);
  ASSERT_EQ(r.status, 0) << r.out;
  // Each text is looked for on its own, so the list proves that the steps happened but not in
  // which order.
  for (const char* line :
       {"garage, first visit: test drive", "graphics LOW -> MEDIUM", "steering input: the wheel",
        "completed Stunt 1: reward 3000 Coins", "completed Stunt 3: reward 5000 Coins",
        "bought the Sports Coupe for 9000 cash; 2 of 6 cars owned", "first half done", "every setting as before",
        "a new colour for the Sports Coupe", "pause with the on-screen button", "Español: \"PLAY\" reads \"JUGAR\"",
        "cars owned: 2 of 6", "x real time"})
    EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
  EXPECT_EQ(r.out.find("MISMATCH"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("career failed"), std::string::npos) << r.out;

  // What the player did is what the store kept.
  const RunResult prefs = RunFreeroam("--dump-prefs" + dd);
  // Parsing starts at the first brace, so text printed ahead of the JSON does no harm. With
  // exceptions turned off, bad JSON gives a discarded value, which the next check rejects.
  const nlohmann::json j = nlohmann::json::parse(prefs.out.substr(prefs.out.find('{')), nullptr, false);
  ASSERT_TRUE(j.is_object()) << prefs.out;
  // The fallback differs from the expected value in each of these checks, so a key missing from
  // the store fails instead of passing by default.
  EXPECT_EQ(j.value("Car2", 0), 1);
  EXPECT_EQ(j.value("Graphics", 0), 1);
  EXPECT_EQ(j.value("Controls", 0), 1);
  EXPECT_EQ(j.value("RateUs", 0), 1);
  // The expected value is 0 here, which is why the fallback is -1: a fallback of 0 would hide a
  // missing key.
  EXPECT_EQ(j.value("SelectedLanguage", -1), 0);
  // Only the presence of the key is checked, so the career may pick another colour without
  // breaking this test.
  EXPECT_TRUE(j.contains("Car2Color"));
}

// On the phone the first half also sits through every rewarded video and
// claims the daily prize, each paid exactly what its button promised.
TEST(Career, OnThePhoneEveryVideoPaysWhatItPromisedAndTheDailyPrizeIsClaimed) {
  // Stopping after the first half is enough, since the videos and the daily prize looked for below
  // all belong to it.
  TempDir dir;
  const RunResult r =
      RunFreeroam("--headless --platform android --demo career-short --half 1 --data-dir " + dir.path().string());
  ASSERT_EQ(r.status, 0) << r.out;
  // The amounts differ between the kinds of video: 100 in the garage, 1000 in the pause menu and
  // 6000 for the doubled Stunt 1, whose plain reward is 3000.
  for (const char* line : {"paid 100 of the 100 promised", "claimed the prize of day 1: 100 of 100",
                           "rewarded video: the daily prize's DOUBLE IT", "rewarded video: the pause menu's 1000",
                           "paid 1000 of the 1000 promised", "rewarded video: 2X REWARD for Stunt 1",
                           "paid 6000 of the 6000 promised", "first half done"})
    EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
  EXPECT_EQ(r.out.find("MISMATCH"), std::string::npos) << r.out;
}

// The career must stop at the first video that pays nothing, so the step named at the end is the
// garage's, and the status is 1.
TEST(Career, AVideoThatDoesNotPayEndsTheCareerNamingTheStep) {
  TempDir dir;
  // All four networks skip, so no other network can step in and pay for the video.
  dir.Write("networks.json", R"({"networks": {"meridian": {"outcome": "skip"}, "kestrel": {"outcome": "skip"},
                                 "playfield": {"outcome": "skip"}, "files": {"outcome": "skip"}}})");
  const RunResult r = RunFreeroam("--headless --platform android --demo career-short --half 1 --ad-networks " +
                                  (dir.path() / "networks.json").string() + " --data-dir " + dir.path().string());
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("paid 0 of the 100 promised: MISMATCH"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("career failed at step \"rewarded video: the garage's FREE CASH\""), std::string::npos) << r.out;
}

// A checkpoint is refused in two ways: status 2 when it is absent or cannot be read in full,
// status 1 when it reads well but disagrees with the store.
TEST(Career, TheSecondHalfRefusesAStoreTheFirstHalfDidNotLeave) {
  // A complete checkpoint that records 3000 cash. No store is written beside it, so the second
  // half finds another amount, which is how the last case provokes its failure.
  nlohmann::json half1 = {{"rewards", 3000},
                          {"driftBonuses", 0},
                          {"cameras", 0},
                          {"diamondsPicked", 0},
                          {"dailyPrizes", 0},
                          {"videos", 0},
                          {"spentCash", 0},
                          {"spentDiamonds", 0},
                          {"startCash", 0},
                          {"startDiamonds", 0},
                          {"completed", {1, 0, 0, 0, 0, 0, 0, 0, 0}},
                          {"nextMission", 1},
                          {"visits", 1},
                          {"gameSeconds", 30.0},
                          {"wallSeconds", 0.5},
                          {"prefs", {{"totalCash", 3000}}}};
  struct Case {
    const char* what;
    std::string file;  // the first half's file; empty: none
    int status;
    const char* says;
  };
  // The field is taken out of a copy, because the last case needs the complete checkpoint.
  nlohmann::json bad = half1;
  bad.erase("completed");
  const Case cases[] = {
      {"no first half", "", 2, "no usable first half"},
      {"not JSON", "{\"rewards\": ", 2, "no usable first half"},
      {"a field missing", bad.dump(), 2, "no usable first half"},
      {"the cash lost across the restart", half1.dump(), 1, "the restart changed totalCash"},
  };
  for (const Case& c : cases) {
    // A new directory for each case keeps a checkpoint or store from reaching the next one.
    TempDir dir;
    // Without this condition the first case would write an empty file, and a missing file would go
    // untested.
    if (!c.file.empty()) dir.Write(kCareerCheckpointFile, c.file);
    const RunResult r = RunFreeroam("--headless --demo career --half 2 --data-dir " + dir.path().string());
    EXPECT_EQ(r.status, c.status) << c.what << "\n" << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.what << "\n" << r.out;
  }
}

}  // namespace
}  // namespace fr::test
