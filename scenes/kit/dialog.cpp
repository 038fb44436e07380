/*
 * Builds two kinds of modal interface, a titled dialog over a dimming backdrop and a bare message
 * panel, and hands back weak references to their parts in a Dialog. Both share one button row
 * builder, which needs the root reference set first because closing buttons copy it. Both start
 * hidden, so the caller activates the root to show them and may then tie the back key to one of
 * the buttons.
 */
#include "scenes/kit/dialog.h"

#include <utility>

#include "scenes/kit/actions.h"
#include "scenes/kit/list.h"
#include "scenes/kit/screen.h"
#include "scenes/kit/widgets.h"

namespace fr::kit {

namespace {

// The dialog's buttons side by side, centred, ROW high and LIFT above the
// bottom of PARENT; a button that closes hides D's root after its own action.
void AddButtonRow(Dialog& d, Transform* parent, Vec2 row, float lift, float buttonHeight,
                  std::vector<DialogButton>& buttons) {
  // Three buttons at 170 take 510 of the row before gaps, two at 200 take 400.
  const float bw = buttons.size() > 2 ? 170.f : 200.f;
  List list =
      AddList(parent, "Buttons", At(Bottom, {0.f, lift}, row), ListLayout{Axis::Horizontal, 24.f, ListAlign::Center});
  for (DialogButton& button : buttons) {
    GameObject* slot = list.Add(button.name + " Slot", {bw, buttonHeight});
    if (!slot) break;
    std::function<void()> action = std::move(button.onClick);
    // The button's own action runs first, then the root is hidden; Then skips an empty action, so
    // a button without onClick still closes.
    if (button.closes) action = Then(std::move(action), SetActive(d.root, false));
    Button& b =
        AddButton(&slot->transform(), button.name, Fill(), button.caption, Styled(button.color), std::move(action));
    d.buttons.emplace_back(b);
  }
}

}  // namespace

Dialog AddDialog(Transform* parent, std::string name, std::string title, std::string message,
                 std::vector<DialogButton> buttons, Vec2 size) {
  Dialog d;
  GameObject& root = AddNode(parent, std::move(name), Fill());
  // The backdrop dims the whole screen, under a notch too; the panel is centred.
  if (RectTransform* rt = root.GetComponent<RectTransform>()) rt->ignoresSafeArea = true;
  d.root = Ref<GameObject>(root);
  // The backdrop takes every pointer hit, so nothing behind the dialog reacts.
  AddFullScreenImage(&root.transform(), "Backdrop", theme::kBackdrop, true);
  GameObject& panel = AddPanel(&root.transform(), "Panel", Fitted(size), theme::kPanelSolid, 18.f);
  d.panel = Ref<GameObject>(panel);
  Transform* p = &panel.transform();
  const float w = size.x - 48.f;
  d.title = Ref<Text>(AddLabel(p, "Title", At(Top, {0.f, -46.f}, {w, 56.f}), std::move(title),
                               Bold(theme::kHeadingSize, theme::kAccent)));
  // The message gets what 200 units of title and buttons leave: a height of 360 gives it 160, and
  // 200 or less gives it nothing.
  d.message = Ref<Text>(AddLabel(p, "Message", At(Center, {0.f, 14.f}, {w, size.y - 200.f}), std::move(message)));
  AddButtonRow(d, p, {w, 72.f}, 56.f, 64.f, buttons);
  d.back = Ref<BackHandler>(root.AddComponent<BackHandler>());
  root.SetActive(false);
  return d;
}

Dialog AddMessagePanel(Transform* parent, std::string name, std::string message, std::vector<DialogButton> buttons,
                       Vec2 size) {
  Dialog d;
  GameObject& panel = AddPanel(parent, std::move(name), Fitted(size), theme::kPanelSolid, 18.f);
  // With no backdrop the panel is its own root, so closing hides just the panel.
  d.root = d.panel = Ref<GameObject>(panel);
  const float w = size.x - 48.f;
  d.message = Ref<Text>(AddLabel(&panel.transform(), "Message", At(Top, {0.f, -size.y * 0.3f}, {w, size.y * 0.45f}),
                                 std::move(message), Bold(theme::kBodySize)));
  AddButtonRow(d, &panel.transform(), {w, 64.f}, 50.f, 58.f, buttons);
  d.back = Ref<BackHandler>(panel.AddComponent<BackHandler>());
  panel.SetActive(false);
  return d;
}

void BackPresses(Dialog& d, size_t i) {
  BackHandler* back = d.back.Get();
  if (!back || i >= d.buttons.size()) return;
  back->onBack.AddListener([button = d.buttons[i]] {
    if (Button* b = button.Get()) b->Click();
  });
}

}  // namespace fr::kit
