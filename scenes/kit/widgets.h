// The screen kit's elements. Every builder (menus, garage, HUD, dialogs) makes
// its interface with these, in one argument order: the parent, the object's
// name (scripts click and check objects by their path of names), where it
// sits, then what it shows, then what it does. Each returns the component a
// builder wires or hands to a component's scene-supplied field.
// Main thread only, while a scene is built (or by a component at run time).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui.h"
#include "platform/vehicle.h"
#include "scenes/kit/place.h"
#include "scenes/kit/theme.h"

namespace fr::kit {

struct TextStyle {
  float size = theme::kBodySize;
  TextAnchor align = TextAnchor::MiddleCenter;
  bool bold = false;
  Color color = theme::kText;
};
inline TextStyle Bold(float size, Color color = theme::kText) { return {size, TextAnchor::MiddleCenter, true, color}; }
inline TextStyle LeftAligned(float size = theme::kBodySize, bool bold = false) {
  return {size, TextAnchor::MiddleLeft, bold, theme::kText};
}

struct ButtonStyle {
  Color color = theme::kButton;
  float textSize = theme::kButtonTextSize;
  float cornerRadius = theme::kCornerRadius;
  Color textColor = theme::kText;
};
inline ButtonStyle Styled(Color color, float textSize = theme::kButtonTextSize) {
  return {color, textSize, theme::kCornerRadius, theme::kText};
}

// An empty rectangle that groups elements (shown and hidden together).
GameObject& AddNode(Transform* parent, std::string name, const Place& place);
// A rounded plate behind a group; it lets pointer hits through.
GameObject& AddPanel(Transform* parent, std::string name, const Place& place, Color color = theme::kPanel,
                     float cornerRadius = theme::kCornerRadius);
Text& AddLabel(Transform* parent, std::string name, const Place& place, std::string text, const TextStyle& style = {});
// A coloured or textured picture (SPRITE: a texture name known to the renderer, or empty).
Image& AddImage(Transform* parent, std::string name, const Place& place, Color color, std::string sprite = {});
// A round dot or a rounded tile, for icons drawn without a texture.
Image& AddIcon(Transform* parent, std::string name, const Place& place, Color color, bool round = true);
// A button with a caption (a child label named NAME + " Label"), hover and pressed looks.
Button& AddButton(Transform* parent, std::string name, const Place& place, std::string caption,
                  const ButtonStyle& style = {}, std::function<void()> onClick = {});
// A button that is a picture.
Button& AddImageButton(Transform* parent, std::string name, const Place& place, Color color, std::string sprite = {},
                       std::function<void()> onClick = {});
// A control held down while the pointer is on it (gas, brake, steering).
HoldButton& AddHoldButton(Transform* parent, std::string name, const Place& place, std::string caption,
                          Color color = theme::kControl, float textSize = theme::kBodySize);
// A horizontal slider from MIN to MAX starting at VALUE; ONCHANGE runs when the player moves it.
Slider& AddSlider(Transform* parent, std::string name, const Place& place, float min, float max, float value,
                  std::function<void(float)> onChange = {});
// A progress bar the player cannot drag, from 0 to 1 (a slider without a handle).
Slider& AddProgressBar(Transform* parent, std::string name, const Place& place, float value = 0.f);
// A bar drawn as an image filled from the left over a dark track (a child
// named "Fill"); the returned image's fillAmount (0..1) is the bar.
Image& AddFillBar(Transform* parent, std::string name, const Place& place, Color color = theme::kAccent);
// Lets KEYS work CONTROL (a button or a hold control) from a keyboard, and
// shows HINT (the key's name) small along the control's bottom edge, off the phone
// platforms (a phone has no keys to name).
void AddKeyHint(GameObject& control, std::string hint, std::vector<KeyCode> keys);
// The same for the player's key of a driving action: the hint follows a rebinding.
void AddKeyHint(GameObject& control, DriveAction action);
// A map that turns with the player (its component draws roads and markers;
// a feed fills them), on a dark rounded plate.
MiniMap& AddMiniMap(Transform* parent, std::string name, const Place& place);
// A tick box with its caption to the right.
Toggle& AddToggle(Transform* parent, std::string name, const Place& place, std::string caption, bool on,
                  std::function<void(bool)> onChange = {});

// One of a few choices (a steering input, a quality level): a button and,
// just behind it, a highlight ring (NAME + " Highlight", hidden) that a
// component shows for the chosen one.
struct Choice {
  Ref<Button> button;
  Ref<GameObject> highlight;
};
Choice AddChoice(Transform* parent, std::string name, const Place& place, std::string caption,
                 std::function<void()> onClick = {});

// An on-screen steering wheel the finger or the mouse turns by dragging
// sideways; it springs back when let go (a round plate, the wheel drawn on it).
SteeringWheel& AddSteeringWheel(Transform* parent, std::string name, const Place& place);

// A horizontal meter: a dim track with a bar filled to VALUE (0..1) in COLOR.
// Returns the bar, whose fillAmount a component may change.
Image& AddMeter(Transform* parent, std::string name, const Place& place, float value, Color color = theme::kAccent);
// An invisible surface that reports pointer drags over PLACE (the orbit rig).
DragArea& AddDragArea(Transform* parent, std::string name, const Place& place);

// Words for the device the game runs on: PHONE on the phone platforms, which
// are tapped, else DESKTOP, for a computer's mouse ("TAP TO CONTINUE" or
// "CLICK TO CONTINUE").
const char* ForDevice(const char* phone, const char* desktop);

// The caption label of a button made by AddButton, or nullptr.
Text* CaptionOf(Button& button);

}  // namespace fr::kit
