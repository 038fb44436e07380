#include "scenes/settings/settings_screen.h"

#include <utility>

#include "scenes/kit.h"
#include "scenes/settings/key_bindings_screen.h"
#include "settings/game_audio.h"
#include "settings/touch_controls.h"

namespace fr::settings {

namespace {

constexpr Vec2 kSize = kSettingsScreenSize;
constexpr float kLabelX = 60.f;     // rows' captions start here, from the panel's left edge
constexpr float kControlX = 330.f;  // and their controls here
constexpr float kChoiceW = 180.f, kChoiceGap = 24.f;
constexpr float kTouchRowY = 478.f, kLanguageRowY = 548.f;  // below the panel's top

// A row's caption at height Y below the panel's top.
void RowCaption(Transform* panel, const std::string& name, float y, std::string caption) {
  // The 120 is half the box's width: it turns the left edge kLabelX into the centre the kit is
  // given.
  kit::AddLabel(panel, name + " Caption", kit::At(kit::TopLeft, {kLabelX + 120.f, -y}, {240.f, 48.f}),
                std::move(caption), kit::LeftAligned(kit::theme::kBodySize, true));
}

// The centre of choice I of a row at height Y.
kit::Place ChoicePlace(int i, float y) {
  // For I = 1 the centre is 330 + 90 + 204 = 624.
  return kit::At(kit::TopLeft, {kControlX + kChoiceW * 0.5f + static_cast<float>(i) * (kChoiceW + kChoiceGap), -y},
                 {kChoiceW, 60.f});
}

// Adapts an operation without arguments to the slider's callback. The new value is dropped; the
// manager holds the sliders themselves and can read it there.
std::function<void(float)> OnSlide(std::function<void()> op) {
  return [op = std::move(op)](float) { op(); };
}

}  // namespace

SettingsScreen AddSettingsScreen(Transform* canvas, std::function<void()> openLanguage, std::string name) {
  SettingsScreen out;
  GameAudio& audio = GameAudio::Ensure();

  // The dialog's buttons need the manager, which lives on the dialog's root:
  // they reach it through a reference filled in below.
  auto manager = std::make_shared<Ref<GameSettingsManager>>();
  auto call = [manager](void (GameSettingsManager::*op)()) {
    return [manager, op] {
      if (GameSettingsManager* m = manager->Get()) (m->*op)();
    };
  };
  kit::Dialog d = kit::AddDialog(canvas, std::move(name), "SETTINGS", "",
                                 {{"Cancel", "CANCEL", kit::theme::kStop, call(&GameSettingsManager::CancelSettings)},
                                  {"Save", "SAVE", kit::theme::kGo, call(&GameSettingsManager::SaveSettings)}},
                                 kSize);
  // The back key is CANCEL: what was not saved goes back to what is stored.
  kit::BackPresses(d, 0);
  GameObject& root = *d.root.Get();
  GameSettingsManager& m = root.AddComponent<GameSettingsManager>();
  *manager = Ref<GameSettingsManager>(m);
  const Ref<GameSettingsManager> ref(m);
  out.root = d.root;
  out.manager = ref;
  out.cancelButton = d.buttons[0];
  out.saveButton = d.buttons[1];
  Transform* p = &d.panel.Get()->transform();

  // Volumes.
  const float sliderW = kSize.x - kControlX - kLabelX;
  RowCaption(p, "Click Volume", 130.f, "SOUND EFFECTS");
  Slider& click =
      kit::AddSlider(p, "Click Volume", kit::At(kit::TopLeft, {kControlX + sliderW * 0.5f, -130.f}, {sliderW, 44.f}),
                     0.f, 1.f, 0.f, OnSlide(kit::Call(ref, &GameSettingsManager::ClickSoundChange)));
  RowCaption(p, "Music Volume", 200.f, "MUSIC");
  Slider& music =
      kit::AddSlider(p, "Music Volume", kit::At(kit::TopLeft, {kControlX + sliderW * 0.5f, -200.f}, {sliderW, 44.f}),
                     0.f, 1.f, 0.f, OnSlide(kit::Call(ref, &GameSettingsManager::GameMusicSoundChange)));
  m.ClickSlider = Ref<Slider>(click);
  m.GameMusicSlider = Ref<Slider>(music);
  m.ClickSoundAudioSource = audio.ClickSound;
  m.GameMusicAudioSource = audio.GameMusic;
  out.clickSlider = m.ClickSlider;
  out.musicSlider = m.GameMusicSlider;

  // Steering input and graphics quality: three choices each, the chosen one ringed.
  // (Not "Buttons": that is the dialog's own row of CANCEL and SAVE in the same panel.)
  const char* steering[3][2] = {{"Steering Buttons", "BUTTONS"}, {"Steering Wheel", "WHEEL"}, {"Tilt", "TILT"}};
  const char* quality[3][2] = {{"Low", "LOW"}, {"Medium", "MEDIUM"}, {"High", "HIGH"}};
  RowCaption(p, "Steering", 290.f, "STEERING");
  RowCaption(p, "Graphics", 400.f, "GRAPHICS");
  for (int i = 0; i < 3; ++i) {
    kit::Choice c = kit::AddChoice(p, steering[i][0], ChoicePlace(i, 290.f), steering[i][1],
                                   kit::Call(ref, &GameSettingsManager::SetControls, i));
    m.controlsGlow[static_cast<size_t>(i)] = c.highlight;
    out.controlsButtons[static_cast<size_t>(i)] = c.button;
    kit::Choice g = kit::AddChoice(p, quality[i][0], ChoicePlace(i, 400.f), quality[i][1],
                                   kit::Call(ref, &GameSettingsManager::SetGrapghic, i));
    m.graphicGlow[static_cast<size_t>(i)] = g.highlight;
    out.graphicsButtons[static_cast<size_t>(i)] = g.button;
  }
  kit::AddLabel(p, "Steering Hint", kit::At(kit::TopLeft, {kControlX + 294.f, -345.f}, {640.f, 48.f}),
                kit::ForDevice("With TILT, lean the phone left or right to steer",
                               "Keyboard and gamepad always steer; on a computer, tilt follows the mouse"),
                {kit::theme::kSmallSize, TextAnchor::MiddleCenter, false, kit::theme::kTextDim});

  // Off the phone platforms: whether the pedals and steering make way for the keyboard.
  if (!Application::isMobilePlatform()) {
    RowCaption(p, "Touch Controls", kTouchRowY, "TOUCH CONTROLS");
    for (int i = 0; i < 3; ++i) {
      kit::Choice c =
          kit::AddChoice(p, std::string("Touch ") + TouchControls::kModeNames[i], ChoicePlace(i, kTouchRowY),
                         TouchControls::kModeNames[i], kit::Call(ref, &GameSettingsManager::SetTouchControls, i));
      m.touchControlsGlow[static_cast<size_t>(i)] = c.highlight;
      out.touchControlsButtons[static_cast<size_t>(i)] = c.button;
    }
  }

  // On a phone the language takes the touch controls' row: no gap above it.
  if (openLanguage) {
    const float languageY = Application::isMobilePlatform() ? kTouchRowY : kLanguageRowY;
    RowCaption(p, "Language", languageY, "LANGUAGE");
    Button& lang = kit::AddButton(p, "Language", ChoicePlace(0, languageY), "CHANGE", kit::Styled(kit::theme::kInfo),
                                  std::move(openLanguage));
    out.languageButton = Ref<Button>(lang);
  }

  // On a computer the driving keys can be rebound and the gamepad's rumble
  // switched, in a panel of their own over this one.
  if (!Application::isMobilePlatform()) {
    const KeyBindingsScreen keys = AddKeyBindingsScreen(canvas, out.root.Get()->name() + " Keys");
    out.keys = keys;
    const float x = kControlX + kChoiceW + kChoiceGap + kChoiceW + kChoiceGap * 0.5f;
    Button& open =
        kit::AddButton(p, "Keys", kit::At(kit::TopLeft, {x, -kLanguageRowY}, {2.f * kChoiceW + kChoiceGap, 60.f}),
                       "KEYS AND GAMEPAD", kit::Styled(kit::theme::kInfo), kit::SetActive(keys.root, true));
    out.keysButton = Ref<Button>(open);
  }
  return out;
}

}  // namespace fr::settings
