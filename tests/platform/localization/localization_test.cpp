// The localisation service: reading catalogues, number templates, setting the
// language and what Translate gives back.
#include <gtest/gtest.h>

#include "platform/localization.h"
#include "tests/engine_fixture.h"
#include "tests/temp_dir.h"

#include <fstream>
#include <map>

namespace fr {
namespace {

// Holds one example of each kind of entry the parser must keep or drop. The entry with the empty
// msgid is the header, which supplies the language name. The text ends without a newline, so the
// last entry has to be completed by the end of the input.
constexpr const char* kCatalogue = R"(# Spanish
msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"
"X-Language-Name: Español\n"

#: scenes/menu.cpp
msgid "PLAY"
msgstr "JUGAR"

msgid "A long "
"sentence"
msgstr "Una frase "
"larga con \"comillas\""

#, fuzzy
msgid "Settings"
msgstr "Ajustes"

msgctxt "verb"
msgid "Drift"
msgstr "Derrapar"

msgid "car"
msgid_plural "cars"
msgstr[0] "coche"
msgstr[1] "coches"

msgid "Untranslated"
msgstr ""

#~ msgid "Old"
#~ msgstr "Viejo"

msgid "Reward: {}"
msgstr "Premio: {}"

msgid "Drift: {} m / {} m"
msgstr "Derrape: {} m / {} m")";

TEST(Catalogues, KeepConfirmedSingularEntriesAndTheLanguageName) {
  std::string error;
  const auto c = ParseCatalogue(kCatalogue, "es", &error);
  ASSERT_TRUE(c.has_value()) << error;
  EXPECT_EQ(c->name, "Español");
  EXPECT_EQ(c->code, "es");
  // Strings on continuation lines are joined with nothing between them, so the space in "A long
  // sentence" comes from inside the first quotes. Escaped quotes arrive as plain ones.
  const std::map<std::string, std::string> want = {{"PLAY", "JUGAR"},
                                                   {"A long sentence", "Una frase larga con \"comillas\""},
                                                   {"Reward: {}", "Premio: {}"},
                                                   {"Drift: {} m / {} m", "Derrape: {} m / {} m"}};
  using Entries = std::map<std::string, std::string>;
  // Copied into an ordered map, so the comparison does not depend on the order of the parsed
  // entries.
  EXPECT_EQ(Entries(c->entries.begin(), c->entries.end()), want)
      << "fuzzy, context, plural, empty and retired entries are left out";
}

TEST(Catalogues, ADamagedFileIsRefusedWithItsLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"msgid \"a\"\nmsgstr \"b", "line 2: msgstr: the string is not closed"},
      {"msgid \"a\"\nmsgstr b", "line 2: msgstr: a quoted string was expected"},
      {"\"orphan\"", "line 1: a string with no keyword before it"},
      {"msgstr \"x\"", "line 1: msgstr before msgid"},
      {"msgid \"a\"\nmsgtxt \"b\"", "line 2: unknown keyword 'msgtxt'"},
      {"msgid \"a\\q\"", "line 1: msgid: unknown escape \\q"},
      {"msgid \"a\" junk", "line 1: msgid: text after the closing quote"},
  };
  for (const Case& k : cases) {
    std::string error;
    EXPECT_FALSE(ParseCatalogue(k.text, "xx", &error).has_value()) << k.text;
    EXPECT_EQ(error, k.error);
  }
  // Also shows that the error pointer may be null when parsing succeeds.
  EXPECT_TRUE(ParseCatalogue("", "xx", nullptr).has_value()) << "an empty catalogue is valid";
}

TEST(Catalogues, NumbersStandForThemselves) {
  struct Case {
    const char* text;
    const char* pattern;
    std::vector<std::string> numbers;
  };
  // Separators between digits belong to the number, so "1,000", "01:30" and "0.1.0" each become
  // one {}. A full stop after the last digit stays in the pattern, as "3." shows. The numbers come
  // back in reading order.
  const Case cases[] = {{"Reward: 3000", "Reward: {}", {"3000"}},
                        {"Drift: 12 m / 1,000 m", "Drift: {} m / {} m", {"12", "1,000"}},
                        {"Time: 01:30", "Time: {}", {"01:30"}},
                        {"v0.1.0", "v{}", {"0.1.0"}},
                        {"End.", "End.", {}},
                        {"3.", "{}.", {"3"}}};
  for (const Case& k : cases) {
    std::vector<std::string> numbers;
    EXPECT_EQ(NumberTemplate(k.text, &numbers), k.pattern);
    EXPECT_EQ(numbers, k.numbers) << k.text;
  }
  const auto c = ParseCatalogue(kCatalogue, "es", nullptr);
  ASSERT_TRUE(c);
  // The text becomes "Drift: {} m / {} m" with the numbers 250 and 1000. That pattern finds
  // "Derrape: {} m / {} m", and the numbers are put back in the same order.
  EXPECT_EQ(Lookup(*c, "Drift: 250 m / 1000 m"), "Derrape: 250 m / 1000 m");
  EXPECT_EQ(Lookup(*c, "PLAY"), "JUGAR");
  EXPECT_EQ(Lookup(*c, "Play"), std::nullopt) << "exact matches only";
  // The pattern here is "Reward {}", which lacks the colon of the catalogue's entry and so matches
  // nothing.
  EXPECT_EQ(Lookup(*c, "Reward 3000"), std::nullopt);
}

class LocalizationTest : public test::EngineTest {};

TEST_F(LocalizationTest, TheGameCataloguesLoadAndTheLanguageIsSetByName) {
  const std::vector<std::string> languages = Localization::Languages();
  // English plus at least two translations. The test then takes the second name from the list
  // instead of fixing a language, and relies only on its LOADING differing from the English word.
  ASSERT_GE(languages.size(), 3u);
  EXPECT_EQ(languages[0], "English");
  EXPECT_EQ(Localization::CurrentLanguage(), "English");
  EXPECT_EQ(Localization::Translate("LOADING"), "LOADING");

  ASSERT_TRUE(Localization::SetCurrentLanguage(languages[1]));
  EXPECT_EQ(Localization::CurrentLanguage(), languages[1]);
  EXPECT_NE(Localization::Translate("LOADING"), "LOADING");
  EXPECT_EQ(Localization::Translate("No such text anywhere"), "No such text anywhere") << "English when missing";
  // A text that is nothing but a number has no words to translate and must come back unchanged.
  EXPECT_EQ(Localization::Translate("3000"), "3000");

  LogCapture log;
  EXPECT_FALSE(Localization::SetCurrentLanguage("Klingon"));
  EXPECT_TRUE(log.Contains("No translation into 'Klingon'"));
  EXPECT_EQ(Localization::CurrentLanguage(), languages[1]) << "an unknown name keeps the language";
  EXPECT_TRUE(Localization::SetCurrentLanguage("English"));
  EXPECT_EQ(Localization::Translate("LOADING"), "LOADING");
}

TEST_F(LocalizationTest, AMissingOrDamagedCatalogueLeavesTheRestWorking) {
  test::TempDir dir;
  // The list mixes a comment, a damaged file, a file that is never written and an entry that is no
  // language code. The good one stands last, so it is read only if each earlier failure lets the
  // loop go on.
  std::ofstream(dir.path() / "LINGUAS") << "# two of them\nde\nxx\n../etc\nes\n";
  // Each stream is a temporary that closes at the end of its statement, so the files are complete
  // before ReadCatalogues opens them.
  std::ofstream(dir.path() / "de.po") << "msgid \"a\"\nmsgstr \"b";
  std::ofstream(dir.path() / "es.po") << kCatalogue;
  LogCapture log;
  const std::vector<Catalogue> read = ReadCatalogues(dir.path());
  // Damaged catalogues are left out entirely, not returned half filled; each rejected entry leaves
  // its own message in the log.
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].name, "Español");
  EXPECT_TRUE(log.Contains("de.po is damaged at line 2"));
  EXPECT_TRUE(log.Contains("xx.po is missing"));
  EXPECT_TRUE(log.Contains("'../etc', which is not a language code"));
}

}  // namespace
}  // namespace fr
