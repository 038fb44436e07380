/*
 * Checks how a comma-separated text of provider numbers becomes eight sequences of four, and in
 * which order a counter asks them. The free functions come first, then the same rules through a
 * started AdsLoader fed with its built-in text and with remote ones. Expected sequences are listed
 * in the order of SequencesOf, and a LogCapture has to exist before the parse whose lines it
 * counts. Three outcomes are kept apart: a full text, a short one that is kept with a warning, and
 * an unreadable piece that stops the reading with an error.
 */
#include "ads/ad_sequences.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/remote_settings.h"

#include "tests/ads/ads_fixture.h"

namespace fr::test {
namespace {

using Sequences = std::array<AdSequence, 8>;

Sequences SequencesOf(const AdsLoader& a) {
  return {a.MainMenuSequence,     a.PauseMenuSequence,    a.PauseRestartSequence,    a.PauseHomeSequence,
          a.GameOverHomeSequence, a.GameOverNextSequence, a.GameOverRestartSequence, a.FreeCashSequence};
}

// The search includes the colon and the blank, so a warning that quotes "AdsSequence" is not
// counted: there a quote mark stands between the word and the colon.
std::vector<std::string> SequenceLines(const LogCapture& log) {
  std::vector<std::string> out;
  for (const LogLine& l : log.Lines())
    if (l.text.find("Sequence: ") != std::string::npos) out.push_back(l.text);
  return out;
}

constexpr Sequences kBuiltIn{
    {{0, 1, 2, 3}, {0, 2, 1, 3}, {1, 2, 0, 3}, {0, 1, 2, 3}, {1, 2, 0, 3}, {2, 0, 1, 3}, {0, 2, 1, 3}, {0, 1, 2, 3}}};

// Entries are judged here by form and 32-bit range alone: 7 and -1 are read though no provider has
// them, while 2147483648, one past the largest, gives nothing.
TEST(AdSequenceEntry, ReadsDecimalWholeNumbersWithBlanksAndSigns) {
  struct Case {
    const char* piece;
    std::optional<int32_t> value;
  } cases[] = {{"2", 2},
               {" 3\t", 3},
               {"+1", 1},
               {"-1", -1},
               {"7", 7},
               {"2147483647", 2147483647},
               {"-2147483648", INT32_MIN},
               {"2147483648", std::nullopt},
               {"", std::nullopt},
               {" ", std::nullopt},
               {"2.0", std::nullopt},
               {"0x1", std::nullopt},
               {"1 2", std::nullopt},
               {"+", std::nullopt},
               {"--1", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(ParseSequenceEntry(c.piece), c.value) << "'" << c.piece << "'";
}

TEST(AdRotation, VideoRunsGoBackwardsAtThree) {
  EXPECT_EQ(RotationOrder(0, false), (std::array<int, 4>{0, 1, 2, 3}));
  // At 2 the video order still runs forwards, as (2 + i) % 4; it turns round at 3 and gives 3, 2,
  // 1, 0.
  EXPECT_EQ(RotationOrder(2, true), (std::array<int, 4>{2, 3, 0, 1}));
  EXPECT_EQ(RotationOrder(3, false), (std::array<int, 4>{3, 0, 1, 2}));
  EXPECT_EQ(RotationOrder(3, true), (std::array<int, 4>{3, 2, 1, 0}));
  EXPECT_FALSE(RotationOrder(4, false));
  EXPECT_FALSE(RotationOrder(-1, true));
}

TEST(AdSequenceText, NamesEntriesOutsideTheProvidersAndAShortText) {
  std::string bad = AdsLoader::kDefaultAdsSequence;  // 32 entries of one digit
  // Entry i sits at offset 2 * i, so 62 is entry 31 and 10 is entry 5. The replacements go from
  // back to front because a longer number shifts what follows it.
  bad.replace(62, 1, "2147483647");                  // entry 31
  bad.replace(10, 1, "-1");                          // entry 5
  bad.replace(0, 1, "9");
  const std::string forty = std::string(AdsLoader::kDefaultAdsSequence) + ",9,9,9,9,9,9,9,9";
  struct Case {
    std::string text;
    const char* problems;
  } cases[] = {
      {AdsLoader::kDefaultAdsSequence, ""},
      {forty, ""},  // entries past 32 fill nothing
      {"2,2,2,2", "it has 4 entries, not 32, so the slots from entry 4 on ask provider 0"},
      {bad,
       "entry 0 is 9, entry 5 is -1, entry 31 is 2147483647, not a provider number 0 to 3, so those slots ask no "
       "provider"},
      {"9,9,9,9,9,9", "entry 0 is 9, entry 1 is 9, entry 2 is 9, entry 3 is 9 and 2 more, not a provider number"},
  };
  for (const Case& c : cases) {
    const std::string problems = ParseAdSequences(c.text).problems;
    // A search for an empty text succeeds at 0 in any string, so a text without problems is
    // compared for equality. The others are matched as a beginning.
    if (*c.problems == '\0')
      EXPECT_EQ(problems, "") << c.text;
    else
      EXPECT_EQ(problems.find(c.problems), 0u) << c.text << "\n" << problems;
  }
  EXPECT_NE(ParseAdSequences("9,9,9,9,9,9").problems.find("; it has 6 entries, not 32"), std::string::npos);
}

class AdSequencesTest : public AdsTest {};

TEST_F(AdSequencesTest, TheBuiltInTextGivesTheEightSequencesAndTheirLines) {
  // Capturing starts before StartAds because the loader logs its sequences while starting.
  LogCapture log;
  StartAds();
  EXPECT_EQ(ads->RemoteSettingSequence, AdsLoader::kDefaultAdsSequence);
  EXPECT_EQ(SequencesOf(*ads), kBuiltIn);
  const std::vector<std::string> lines = SequenceLines(log);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "MainMenuSequence: 0 1 2 3 ");
  EXPECT_EQ(lines[2], "PauseRestartSequence: 1 2 0 3 ");
  EXPECT_EQ(lines[7], "FreeCashSequence: 0 1 2 3 ");
}

TEST_F(AdSequencesTest, ARemoteTextReplacesTheBuiltInOneAsAWhole) {
  StartAds();
  const std::string forty = "3,3,3,3,2,2,2,2,1,1,1,1,0,0,0,0,3,2,1,0,0,1,2,3,1,1,2,2,3,3,0,0,9,9,9,9,9,9,9,9";
  struct Case {
    std::string text;
    Sequences sequences;
    size_t pieces;
    bool lines;
  } cases[] = {
      // Four entries: the main menu's sequence only; the rest ask provider 0.
      {"2,2,2,2", {{{2, 2, 2, 2}}}, 4, true},
      // Forty entries: 32..39 are read and change nothing.
      {forty,
       {{{3, 3, 3, 3},
         {2, 2, 2, 2},
         {1, 1, 1, 1},
         {0, 0, 0, 0},
         {3, 2, 1, 0},
         {0, 1, 2, 3},
         {1, 1, 2, 2},
         {3, 3, 0, 0}}},
       40,
       true},
      // A bad piece past 32 only suppresses the lines.
      {forty + ",x",
       {{{3, 3, 3, 3},
         {2, 2, 2, 2},
         {1, 1, 1, 1},
         {0, 0, 0, 0},
         {3, 2, 1, 0},
         {0, 1, 2, 3},
         {1, 1, 2, 2},
         {3, 3, 0, 0}}},
       41,
       false},
      // A bad piece before 32 (two commas): what was read stays, the rest is 0.
      {"3,3,3,3,2,,1,1", {{{3, 3, 3, 3}, {2, 0, 0, 0}}}, 8, false},
      // A trailing comma is an empty piece too.
      {"1,1,1,1,", {{{1, 1, 1, 1}}}, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    RemoteSettings::Take(nlohmann::json{{"AdsSequence", c.text}}.dump(), "test", false);
    LogCapture log;
    // A short text fills few slots, so the fields are cleared first; otherwise numbers from the
    // previous case could pass for a result of this one.
    ads->MainMenuSequence = ads->PauseMenuSequence = AdSequence{};
    for (AdSequence AdsLoader::*s :
         {&AdsLoader::PauseRestartSequence, &AdsLoader::PauseHomeSequence, &AdsLoader::GameOverHomeSequence,
          &AdsLoader::GameOverNextSequence, &AdsLoader::GameOverRestartSequence, &AdsLoader::FreeCashSequence})
      ads->*s = AdSequence{};
    ads->ParseSequences();
    EXPECT_EQ(ads->RemoteSettingSequence, c.text);
    EXPECT_EQ(SequencesOf(*ads), c.sequences);
    // Both lists have one place per piece, even when a bad one stops the reading: 3,3,3,3,2,,1,1
    // gives eight places, yet the pause sequence is 2, 0, 0, 0 because the two 1s are not read.
    EXPECT_EQ(ads->splitstr.size(), c.pieces);
    EXPECT_EQ(ads->intSequence.size(), c.pieces);
    EXPECT_EQ(SequenceLines(log).size(), c.lines ? 8u : 0u);
    EXPECT_EQ(log.Count(LogLevel::Error), c.lines ? 0 : 1);
    // A short text is taken as it is, with one warning that names the setting and the fix.
    EXPECT_EQ(log.Count(LogLevel::Warning), c.pieces < 32 && c.lines ? 1 : 0);
    // The four-entry case alone gets here, which is why the expected text can name the number 4.
    if (c.pieces < 32 && c.lines) {
      EXPECT_TRUE(log.Contains("the remote setting \"AdsSequence\" is kept as it is, but it has 4 entries"));
      EXPECT_TRUE(log.Contains("Fix \"AdsSequence\": 32 provider numbers from 0 to 3, separated by commas."));
    }
    if (c.pieces >= 40) {
      EXPECT_EQ(ads->intSequence[39], 9) << "entries past 32 are read all the same";
    }
  }
}

}  // namespace
}  // namespace fr::test
