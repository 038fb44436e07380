// A modal dialog: a dimmed backdrop over the whole window that catches every
// pointer hit (nothing behind it can be pressed), a panel in the centre that
// shrinks to fit small windows, a title, a message and a row of buttons.
// Built hidden; show it by switching its root on. A button that closes the
// dialog hides the root after its own action; the back key closes it while it
// is the topmost panel open. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui.h"
#include "scenes/kit/theme.h"

namespace fr::kit {

struct DialogButton {
  std::string name;  // the button object's name
  std::string caption;
  Color color = theme::kButton;
  std::function<void()> onClick;
  bool closes = true;  // hide the dialog after ONCLICK
};

struct Dialog {
  Ref<GameObject> root;   // switch on to show
  Ref<GameObject> panel;  // extra content goes here
  Ref<Text> title;
  Ref<Text> message;
  std::vector<Ref<Button>> buttons;  // in the order given
  // The back key closes the dialog (hides its root) unless a listener on
  // its onBack says otherwise; switched off, the dialog waits for an answer.
  Ref<BackHandler> back;
};

// The back key presses D's button I (a CANCEL that also restores).
void BackPresses(Dialog& d, size_t i);

Dialog AddDialog(Transform* parent, std::string name, std::string title, std::string message,
                 std::vector<DialogButton> buttons, Vec2 size = {640.f, 340.f});

// A message panel in the centre (not modal: the screen around it still
// works) whose first child is the message label, a component's way to say
// why something did not happen ("Not Enough Cash To Purchase this Item!"),
// with a row of buttons under it. Built hidden; the root is the panel.
Dialog AddMessagePanel(Transform* parent, std::string name, std::string message, std::vector<DialogButton> buttons,
                       Vec2 size = {560.f, 200.f});

}  // namespace fr::kit
