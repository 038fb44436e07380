// The phone's side of the game: the app sent to the background and back, and
// several fingers on the driving controls at once, through the script
// commands a test or the attract mode uses (headless, the same calls the
// window's touch and app events end in).
#include <fstream>

#include <nlohmann/json.hpp>

#include "harness/script.h"
#include "missions/nos_holder.h"
#include "platform/audio.h"
#include "platform/vehicle.h"
#include "progress/game_data.h"
#include "tests/phone_game_fixture.h"
#include "tests/run_binary.h"
#include "tests/temp_dir.h"

namespace fr::test {
namespace {

constexpr const char* kControls = "\"Controls Canvas/Left Hand Controls/Touch Controls/";
constexpr const char* kLayout = "\"Controls Canvas/Left Hand Controls/";

TEST(ScriptParse, TouchAndAppMisuseSaysWhatIsWrong) {
  const struct {
    const char* line;
    const char* why;
  } cases[] = {
      {"touch press 1 Gas", "touch needs down, move or up"},
      {"touch down Gas", "touch needs FINGER PATH or FINGER PATH DX DY"},
      {"touch down one Gas", "touch needs a finger number"},
      {"touch down -1 Gas", "touch needs a finger number"},
      {"touch down 1 Gas 10", "touch needs FINGER PATH or FINGER PATH DX DY"},
      {"touch move 1 Gas left 0", "touch needs numbers"},
      {"app sleep", "app needs background, foreground, low-memory or terminating"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_NE(ParseScript(std::string(c.line) + "\n").error.find(c.why), std::string::npos);
  }
  EXPECT_TRUE(ParseScript("touch down 2 \"A/B\"\ntouch up 2 \"A/B\" 4000 -30\napp low-memory\n").error.empty());
}

class PhoneLifeTest : public PhoneGameTest {
 protected:
  int Run(const std::string& text) {
    ScriptHost host;
    host.frame = [this] { Step(); };
    return RunScript(ParseScript(text).commands, host);
  }
  // The left-hand layout's control NAME.
  static HoldButton* Hold(const std::string& name) {
    const HudObjects* hud = FindSceneHandles<HudObjects>();
    if (!hud) return nullptr;
    const DrivingLayout& left = hud->layouts[0];
    return (name == "Gas" ? left.gas : name == "Right" ? left.right : left.nitro).Get();
  }
};

TEST_F(PhoneLifeTest, ThreeFingersDriveSteerAndFireTheNitroAtOnceAndEachLetsGoOnItsOwn) {
  Drive();
  ASSERT_NE(Hold("Gas"), nullptr);
  const std::string controls = kControls, layout = kLayout;
  ASSERT_EQ(Run("touch down 1 " + controls + "Gas\"\ntouch down 2 " + controls + "Right\"\ntouch down 3 " + layout +
                "Nitro\"\nframes 60\n"),
            0);
  EXPECT_TRUE(Hold("Gas")->held());
  EXPECT_TRUE(Hold("Right")->held());
  EXPECT_TRUE(Hold("Nitro")->held());
  const DriverInputs in = FindObjectOfType<MobileDriveButtons>()->Read();
  EXPECT_GT(in.gas, 0.9f);
  EXPECT_GT(in.steer, 0.5f);
  EXPECT_TRUE(FindObjectOfType<NosHolder>()->IsNosRun);

  // The gas finger slides off its button: only the gas lets go.
  ASSERT_EQ(Run("touch move 1 " + controls + "Gas\" 0 400\nframes 1\n"), 0);
  EXPECT_FALSE(Hold("Gas")->held());
  EXPECT_TRUE(Hold("Right")->held());
  // The steering finger is lifted outside the window: its button lets go.
  ASSERT_EQ(Run("touch up 2 " + controls + "Right\" -3000 -3000\nframes 1\n"), 0);
  EXPECT_FALSE(Hold("Right")->held());
  EXPECT_TRUE(Hold("Nitro")->held());
  ASSERT_EQ(Run("touch up 3 " + layout + "Nitro\"\nframes 1\n"), 0);
  EXPECT_FALSE(Hold("Nitro")->held());
  EXPECT_EQ(Run("touch down 4 \"Controls Canvas/Nothing Here\"\n"), 1);
}

TEST_F(PhoneLifeTest, TheBackgroundPausesMutesAndSavesAndComingBackLeavesThePauseMenu) {
  Hudscript& hud = Drive();
  AudioSystem& audio = engine_.GetOrAddSystem<AudioSystem>();
  GameData::SetCash(4321);
  ASSERT_EQ(Run(std::string("touch down 1 ") + kControls + "Gas\"\nframes 10\n"), 0);
  ASSERT_TRUE(Hold("Gas")->held());

  ASSERT_EQ(Run("app background\nframes 1\n"), 0);
  EXPECT_TRUE(hud.paused());
  EXPECT_EQ(Time::timeScale(), 0.f);
  EXPECT_TRUE(audio.suspended());
  EXPECT_FALSE(Hold("Gas")->held()) << "a finger held when the app left lets go";
  std::vector<float> mixed(256, 1.f);
  audio.MixNow(mixed.data(), 128);
  EXPECT_EQ(*std::max_element(mixed.begin(), mixed.end()), 0.f) << "nothing is heard in the background";

  // A second background event changes nothing; coming back shows the pause menu, not a running car.
  LogCapture log;
  ASSERT_EQ(Run("app background\napp foreground\nframes 30\n"), 0);
  int appLines = 0;
  for (const LogLine& line : log.Lines()) appLines += line.text.rfind("App: ", 0) == 0;
  EXPECT_EQ(appLines, 1) << "only the way back is news";
  EXPECT_FALSE(audio.suspended());
  EXPECT_TRUE(hud.paused());
  EXPECT_EQ(Time::timeScale(), 0.f);
  EXPECT_FALSE(engine_.inBackground());

  // Memory short, then the system ends the app: saved, and the game quits.
  ASSERT_EQ(Run("app low-memory\napp terminating\n"), 0);
  EXPECT_TRUE(Application::quitRequested());
}

// The game sent to the background and then killed, as a phone's system may:
// the store on disk holds the latest wallet.
TEST(PhoneLifeOnDisk, AGameKilledInTheBackgroundKeepsItsWallet) {
  TempDir dir;
  const std::filesystem::path script = dir.path() / "background.txt";
  std::ofstream(script) << "frames 5\nset-pref int totalCash 4321\napp background\necho in the background\n"
                           "wait 100000\n";
  const std::string dd = " --data-dir " + (dir.path() / "data").string();
  RunningFreeroam game("--headless --platform android --scene Example --script " + script.string() + dd);
  ASSERT_TRUE(game.ReadUntil("in the background")) << game.out();
  EXPECT_NE(game.out().find("App: will enter background; pausing, muting and saving the progress"), std::string::npos);
  game.Stop(SIGKILL);
  const RunResult prefs = RunFreeroam("--dump-prefs" + dd);
  const nlohmann::json j = nlohmann::json::parse(prefs.out.substr(prefs.out.find('{')), nullptr, false);
  ASSERT_TRUE(j.is_object()) << prefs.out;
  EXPECT_EQ(j.value(GameData::TotalCash, 0), 4321);
}

}  // namespace
}  // namespace fr::test
