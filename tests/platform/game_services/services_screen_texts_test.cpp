// The game services' own screens speak the player's language: every text on
// the leaderboards (each board picked in turn, with and without a score) and
// on the achievements (locked, in progress, unlocked), and the toast of an
// unlock, has an entry in every catalogue, and every label fits its box in
// every language at 1024 x 768. The player's name is theirs.
#include <gtest/gtest.h>

#include <set>

#include "platform/game_services.h"
#include "platform/localization.h"
#include "platform/toast.h"
#include "platform/ui.h"
#include "tests/services_run.h"

namespace fr::test {
namespace {

// The English texts have letters; marks ("\u2605", "50%") and numbers need no entry.
bool HasLetter(const std::string& s) {
  for (unsigned char c : s)
    if (std::isalpha(c)) return true;
  return false;
}

constexpr Vec2 kWindow{1024.f, 768.f};

// The services screen's labels that do not fit their boxes in any language, one a line.
std::string LabelsThatDoNotFit(const TextMetrics& metrics) {
  std::string out;
  size_t measured = 0;
  for (const std::string& language : Localization::Languages()) {
    if (!Localization::SetCurrentLanguage(language)) return "cannot set " + language;
    for (const UiElement& e : LayoutInterface(kWindow)) {
      const Text* t = e.object->GetComponent<Text>();
      if (!t || t->text.empty() || e.rect.size().x <= 0.f || e.rect.size().y <= 0.f) continue;
      ++measured;
      if (!metrics.Fit(*t, e.rect.size(), e.scale).fits)
        out += "\n  " + language + ": " + e.object->name() + " \"" + Localization::Translate(t->text) + "\"";
    }
  }
  Localization::SetCurrentLanguage(Localization::kSourceLanguage);
  if (measured == 0) return "no label of the screen was laid out";
  return out;
}

void Collect(std::set<std::string>& texts) {
  GameObject* root = GameObject::Find("GameServicesScreen");
  ASSERT_NE(root, nullptr);
  for (Text* t : root->GetComponentsInChildren<Text>())
    if (HasLetter(t->text) && t->text != GameServices::playerName()) texts.insert(t->text);
}

TEST(ServicesScreenTextsTest, EveryCatalogueTranslatesTheLeaderboardsAndTheAchievements) {
  ServicesRun run;  // the built-in boards and achievements
  GameServices::Initialize({});
  GameServices::Activate();
  GameServices::Authenticate({});
  run.Run(GameServices::kAnswerSeconds + 0.05);
  const std::vector<LeaderboardDefinition> boards = GameServices::Leaderboards();
  const std::vector<AchievementState> achievements = GameServices::Achievements();
  ASSERT_GE(boards.size(), 3u);
  ASSERT_GE(achievements.size(), 3u);

  const TextMetrics metrics;
  std::set<std::string> texts;
  // Half the boards with the player's score, half without; every board picked.
  for (size_t i = 0; i < boards.size(); i += 2) GameServices::ReportScore(61000, boards[i].id, {});
  run.Run(GameServices::kAnswerSeconds + 0.05);
  GameServices::ShowLeaderboardUI();
  run.Run(0.1);
  for (const LeaderboardDefinition& board : boards) {
    GameObject* item = GameObject::Find("GameServicesScreen/Window/Boards/" + board.id);
    ASSERT_NE(item, nullptr) << board.id;
    ASSERT_TRUE(item->GetComponent<Button>()->Click());
    run.Run(0.1);
    Collect(texts);
    EXPECT_EQ(LabelsThatDoNotFit(metrics), "") << board.id;
  }
  // Locked, in progress and unlocked cards, and the toasts of the unlocks.
  for (size_t i = 0; i < achievements.size(); ++i) {
    const AchievementDefinition& a = achievements[i].definition;
    if (i % 3 == 1) GameServices::ReportProgress(a.id, 100.0, {});
    if (i % 3 == 2 && a.incremental()) GameServices::IncrementAchievement(a.id, 1, {});
  }
  run.Run(GameServices::kAnswerSeconds + 0.05);
  GameServices::ShowAchievementsUI();
  run.Run(0.1);
  Collect(texts);
  EXPECT_EQ(LabelsThatDoNotFit(metrics), "") << "achievements";
  for (const AchievementState& a : achievements) GameServices::ReportProgress(a.definition.id, 100.0, {});
  run.Run(GameServices::kAnswerSeconds + 0.05);
  for (const std::string& toast : Toast::history())
    if (toast.rfind("Achievement unlocked", 0) == 0) texts.insert(toast);

  const std::vector<Catalogue> catalogues = ReadCatalogues(CatalogueFolder());
  ASSERT_GE(catalogues.size(), 2u);
  for (const Catalogue& c : catalogues) {
    std::string missing;
    for (const std::string& text : texts)
      if (!Lookup(c, text)) missing += "\nmsgid \"" + text + "\"\nmsgstr \"\"\n";
    EXPECT_TRUE(missing.empty()) << c.name << " (" << c.code << ".po) has no entry for:\n" << missing;
  }
}

}  // namespace
}  // namespace fr::test
