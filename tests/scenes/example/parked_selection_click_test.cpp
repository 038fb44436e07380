// The parked selection clicks as every other screen does: its selection
// holds the game's one click, and a press plays it at the stored volume, or
// at the first-run default while none is stored (never silenced).
#include <gtest/gtest.h>

#include <optional>

#include "garage/gameplay_car_selection.h"
#include "kernel/pref_keys.h"
#include "missions/hudscript.h"
#include "platform/audio.h"
#include "platform/prefs.h"
#include "scenes/example/example_scene.h"
#include "settings/game_audio.h"
#include "settings/game_settings_manager.h"
#include "tests/scenes/wiring_fixture.h"

namespace fr {
namespace {

using W = example::ExampleWorld;

class ParkedSelectionClickTest : public test::WiringTest {
 protected:
  // The clicks heard since the history was last cleared, at their volumes.
  static std::vector<float> Clicks() {
    std::vector<float> volumes;
    for (const AudioEvent& e : AudioSystem::Find()->history())
      if (e.kind == AudioEvent::Kind::OneShot && e.clip == "Click") volumes.push_back(e.volume);
    return volumes;
  }
};

TEST_F(ParkedSelectionClickTest, APressInTheParkedSelectionPlaysTheGamesClick) {
  struct Case {
    const char* what;
    std::optional<float> stored;
    float heard;
  };
  // The fresh store first: the game's click is made then, at the default.
  const Case cases[] = {{"nothing stored", std::nullopt, GameSettingsManager::kDefaultVolume},
                        {"stored at a fifth", 0.2f, 0.2f},
                        {"stored out of range", 7.f, 1.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerPrefs::DeleteAll();
    if (c.stored) PlayerPrefs::SetFloat(pref_keys::kClickChangeKey, *c.stored);
    Enter(Hudscript::kGameplayScene);
    const GameplayCarSelection* selection = GameplayCarSelection::Instance();
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(selection->ClickSound.Get(), GameAudio::Ensure().ClickSound.Get()) << "the game's one click";
    ASSERT_TRUE(PressedAll<W>({The(&W::changeCarButton)}));
    RunFor(5.6);  // parked, and the overlay gone
    AudioSystem::Find()->ClearHistory();
    ASSERT_TRUE(PressedAll<W>({The(&W::nextVehicle)}));
    EXPECT_EQ(selection->selectedIndex, 1);
    EXPECT_EQ(Clicks(), std::vector<float>{c.heard});
  }
}

}  // namespace
}  // namespace fr
