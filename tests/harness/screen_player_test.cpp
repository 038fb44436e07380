// The attract mode's hands: a button is tapped only where a player could tap
// it, and a step that cannot be done, or a warning in the log, ends the run
// naming the step.
#include <gtest/gtest.h>

#include <sstream>

#include "harness/screen_player.h"
#include "platform/ui/ui_system.h"
#include "scenes/kit.h"
#include "tests/engine_fixture.h"

namespace fr {
namespace {

class ScreenPlayerTest : public test::EngineTest {
 protected:
  ScreenPlayerTest() {
    engine_.AddSystem(std::make_unique<UiSystem>());
    SceneManager::RegisterScene("PlayerTest", [](Scene&) {});
    engine_.LoadSceneNow("PlayerTest");
    canvas_ = &kit::AddCanvas("Canvas", 0).transform();
  }

  // The failure of running ACT, or an empty one when it went through.
  StepFailed FailureOf(const std::function<void()>& act) {
    try {
      act();
    } catch (const StepFailed& f) {
      return f;
    }
    return {};
  }

  Transform* canvas_ = nullptr;
  std::ostringstream out_;
  ScreenPlayer player_{[this] { engine_.Step(1.0 / 60.0); }, out_};
};

TEST_F(ScreenPlayerTest, OnlyAButtonAPlayerCouldTapIsTapped) {
  int taps = 0;
  kit::AddButton(canvas_, "Free", kit::At(kit::Left, {120.f, 0.f}, {200.f, 60.f}), "FREE", {}, [&] { ++taps; });
  kit::AddButton(canvas_, "Beyond", kit::At(kit::Right, {60.f, 0.f}, {200.f, 60.f}), "BEYOND", {}, [&] { ++taps; });
  Button& grey =
      kit::AddButton(canvas_, "Grey", kit::At(kit::Top, {0.f, -60.f}, {200.f, 60.f}), "GREY", {}, [&] { ++taps; });
  grey.interactable = false;
  kit::AddButton(canvas_, "Covered", kit::Centered({200.f, 60.f}), "UNDER", {}, [&] { ++taps; });
  kit::AddImage(canvas_, "Cover", kit::Centered({400.f, 200.f}), kit::theme::kBackdrop).raycastTarget = true;
  GameObject& off = kit::AddButton(canvas_, "Off", kit::At(kit::Bottom, {0.f, 60.f}, {200.f, 60.f}), "OFF", {}, [&] {
                      ++taps;
                    }).gameObject();
  off.SetActive(false);

  player_.Step("tapping");
  player_.Tap("Canvas/Free", 0.1);
  EXPECT_EQ(taps, 1);
  struct Case {
    const char* path;
    const char* why;
  };
  const Case refused[] = {
      {"Canvas/Beyond", "reaches outside the 1280x720 window"},
      {"Canvas/Grey", "is greyed out"},
      {"Canvas/Covered", "is covered by 'Canvas/Cover'"},
      {"Canvas/Off", "stayed hidden"},
      {"Canvas/Nowhere", "is not in the scene"},
  };
  for (const Case& c : refused) {
    const StepFailed f = FailureOf([&] { player_.Tap(c.path, 0.1); });
    EXPECT_EQ(f.step, "tapping") << c.path;
    EXPECT_NE(f.why.find(c.why), std::string::npos) << c.path << ": " << f.why;
  }
  EXPECT_EQ(taps, 1) << "no refused button was pressed";
}

TEST_F(ScreenPlayerTest, AWarningInTheLogFailsTheStepItCameIn) {
  player_.Step("driving");
  player_.Frame();
  Log::Info("a plain line is no failure");
  player_.Frame();
  Log::Warning("The player vehicle fell below the world");
  const StepFailed f = FailureOf([&] { player_.Frame(); });
  EXPECT_EQ(f.step, "driving");
  EXPECT_NE(f.why.find("a warning in the log: The player vehicle fell below the world"), std::string::npos) << f.why;
  EXPECT_NE(out_.str().find("driving"), std::string::npos) << "each step is named in the output";
}

}  // namespace
}  // namespace fr
