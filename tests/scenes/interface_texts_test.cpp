// Every interface text of every scene has a translation in every catalogue:
// a new label without one fails here, naming it.
#include <gtest/gtest.h>

#include <set>

#include "platform/localization.h"
#include "platform/physics.h"
#include "platform/ui.h"
#include "scenes/scene_registry.h"

namespace fr {
namespace {

// Texts the game writes into labels and toasts while it runs, beside those the
// scenes are built with.
const char* const kRuntimeTexts[] = {
    "Go!",
    "{} m",
    "Drift: {} m / {} m",
    "Actual Speed: {}KMH",
    "Reward: 1000 coins",
    "No Internet Connection",
    // The rewarded-video buttons' toasts and the ad networks' own screens.
    "No Internet",
    "Sorry! No Video Available.",
    "Next prize in {}h {}m",
    "Rewarded video",
    "Advertisement",
    "Skip",
    "Close",
    "Watch to the end for your reward",
    "Reward earned",
    "SELECTED",
    "Not Enough Cash To Purchase this Item!",
    "Not Enough Gems To Purchase this Item!",
    "Buy this car for {} cash?",
    "Buy this car for {} diamonds?",
    "This car is free. Take it?",
};

bool HasLetter(const std::string& s) {
  for (unsigned char c : s)
    if (std::isalpha(c) || c >= 0x80) return true;
  return false;
}

// On the desktop and on a phone, whose screens differ (the video offers, the words for the device).
class InterfaceTextsTest : public ::testing::TestWithParam<RuntimePlatform> {
 protected:
  static EngineConfig Config(RuntimePlatform platform) {
    EngineConfig c = EngineConfig::Quiet();
    c.platform = platform;
    return c;
  }
  InterfaceTextsTest() : engine_(Config(GetParam())) {
    engine_.AddSystem(std::make_unique<PhysicsSystem>());
    RegisterAllScenes();
  }
  void Step(int n) { engine_.Step(1.0 / 60.0, n); }
  Engine engine_;
};

// Every text of every scene's labels once its scene has run two frames, and
// the runtime texts; with SHOWN_ONLY, only the labels shown then.
std::set<std::string> SceneTexts(Engine& engine, bool shownOnly = false) {
  std::set<std::string> texts;
  if (!shownOnly) texts.insert(std::begin(kRuntimeTexts), std::end(kRuntimeTexts));
  for (const std::string& name : SceneManager::SceneNames()) {
    if (name == "Demo") continue;  // the engine's own headless demo has no interface
    EXPECT_TRUE(engine.LoadSceneNow(name)) << name;
    engine.Step(1.0 / 60.0, 2);
    for (Scene* scene : engine.loadedScenes())
      for (GameObject* o : scene->objects())
        if (const Text* t = o->GetComponent<Text>(); t && HasLetter(t->text) && (!shownOnly || o->activeInHierarchy()))
          texts.insert(t->text);
  }
  return texts;
}

TEST_P(InterfaceTextsTest, EveryCatalogueTranslatesEveryText) {
  const std::set<std::string> texts = SceneTexts(engine_);
  ASSERT_GT(texts.size(), 20u);
  const std::vector<std::string> languages = Localization::Languages();
  const std::set<std::string> names(languages.begin(), languages.end());  // drawn in their own language
  const std::vector<Catalogue> catalogues = ReadCatalogues(CatalogueFolder());
  ASSERT_GE(catalogues.size(), 2u) << "English and at least two translations";
  for (const Catalogue& c : catalogues) {
    std::string missing;
    for (const std::string& text : texts)
      if (!names.count(text) && !Lookup(c, text)) missing += "\nmsgid \"" + text + "\"\nmsgstr \"\"\n";
    EXPECT_TRUE(missing.empty()) << c.name << " (" << c.code << ".po) has no entry for:\n" << missing;
  }
}

INSTANTIATE_TEST_SUITE_P(DesktopAndPhone, InterfaceTextsTest,
                         ::testing::Values(RuntimePlatform::Desktop, RuntimePlatform::Android));

// A phone has no mouse and, as a rule, no keyboard: no text it shows as a
// screen opens tells the player to scroll, click or press a key.
TEST(PhoneInterfaceTextsTest, NoShownTextSpeaksOfAMouseOrKeys) {
  EngineConfig config = EngineConfig::Quiet();
  config.platform = RuntimePlatform::Android;
  Engine engine(std::move(config));
  engine.AddSystem(std::make_unique<PhysicsSystem>());
  RegisterAllScenes();
  const char* const kDesktopWords[] = {"Scroll", "scroll", "Click", "CLICK", "click", "Arrows",  "arrow keys",
                                       "ESC",    "Enter",  "ENTER", "mouse", "Mouse", "keyboard"};
  for (const std::string& text : SceneTexts(engine, true))
    for (const char* word : kDesktopWords) EXPECT_EQ(text.find(word), std::string::npos) << "'" << text << "'";
}

}  // namespace
}  // namespace fr
