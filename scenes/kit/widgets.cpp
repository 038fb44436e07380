/*
 * Builds interface elements by stacking components on a new object. Objects are created in
 * AddNode, which gives them their rectangle; the other builders add the image, control or text on
 * top and return the part a caller goes on to wire. Compound elements nest these builders, so a
 * button's caption is an ordinary label child. That child is tied to its control only by name, the
 * control's name plus " Label", which AddHintLabel and CaptionOf both search for. Sliders and
 * toggles get their starting value before a listener is attached.
 */
#include "scenes/kit/widgets.h"

#include <algorithm>
#include <utility>

namespace fr::kit {

namespace {

// The tints a button's state puts on its image: it shows its own colour when
// the pointer is over it, a little darker at rest, darker still when pressed.
void SetButtonLooks(Button& b) {
  b.normalColor = {0.88f, 0.88f, 0.88f, 1.f};
  b.highlightedColor = Color::White();
  b.pressedColor = {0.66f, 0.66f, 0.66f, 1.f};
  // The only state that also lowers alpha, so a disabled button looks faded as well as darker.
  b.disabledColor = {0.6f, 0.6f, 0.6f, 0.45f};
}

}  // namespace

GameObject& AddNode(Transform* parent, std::string name, const Place& place) {
  GameObject& o = GameObject::Create(std::move(name), parent);
  // The rectangle goes on before anything else, so builders and AddHintLabel can look it up on any
  // node made here.
  ApplyPlace(o.AddComponent<RectTransform>(), place);
  return o;
}

GameObject& AddPanel(Transform* parent, std::string name, const Place& place, Color color, float cornerRadius) {
  GameObject& o = AddNode(parent, std::move(name), place);
  Panel& p = o.AddComponent<Panel>();
  p.color = color;
  p.cornerRadius = cornerRadius;
  p.raycastTarget = false;
  return o;
}

Text& AddLabel(Transform* parent, std::string name, const Place& place, std::string text, const TextStyle& style) {
  GameObject& o = AddNode(parent, std::move(name), place);
  Text& t = o.AddComponent<Text>();
  t.text = std::move(text);
  t.fontSize = style.size;
  t.alignment = style.align;
  t.bold = style.bold;
  t.color = style.color;
  return t;
}

Image& AddImage(Transform* parent, std::string name, const Place& place, Color color, std::string sprite) {
  GameObject& o = AddNode(parent, std::move(name), place);
  Image& img = o.AddComponent<Image>();
  img.color = color;
  img.sprite = std::move(sprite);
  img.raycastTarget = false;
  return img;
}

Image& AddIcon(Transform* parent, std::string name, const Place& place, Color color, bool round) {
  Image& img = AddImage(parent, std::move(name), place, color);
  // Half the shorter side turns a square into a circle: 40 x 40 gets radius 20. A 60 x 40 icon
  // gets 20 too and becomes a pill.
  img.cornerRadius = round ? std::min(place.size.x, place.size.y) * 0.5f : 4.f;
  return img;
}

Button& AddButton(Transform* parent, std::string name, const Place& place, std::string caption,
                  const ButtonStyle& style, std::function<void()> onClick) {
  // Copied before NAME is moved into AddNode on the next line. The " Label" ending must stay the
  // same here, in AddHoldButton, in AddHintLabel and in CaptionOf, or the caption is no longer
  // found.
  const std::string labelName = name + " Label";
  GameObject& o = AddNode(parent, std::move(name), place);
  Image& img = o.AddComponent<Image>();
  img.color = style.color;
  img.cornerRadius = style.cornerRadius;
  Button& b = o.AddComponent<Button>();
  SetButtonLooks(b);
  // An empty std::function throws when called, so it is not registered at all.
  if (onClick) b.onClick.AddListener(std::move(onClick));
  // The caption is made even when empty, so a component can fill it in later.
  AddLabel(&o.transform(), labelName, Fill(6.f), std::move(caption),
           TextStyle{style.textSize, TextAnchor::MiddleCenter, true, style.textColor});
  return b;
}

Choice AddChoice(Transform* parent, std::string name, const Place& place, std::string caption,
                 std::function<void()> onClick) {
  constexpr float kRing = 5.f;
  Place ring = place;
  // Both the size and the margin are changed so that the ring shows 5 units on each side for
  // either kind of place: a 200 x 60 button gets a 210 x 70 ring, and a stretched one with margin
  // 8 gets a ring with margin 3.
  ring.size += Vec2(2.f * kRing);
  ring.margin -= kRing;
  // Made before the button so that it is the earlier sibling and lies behind it. The radius grows
  // by the ring's width, 12 to 17, which keeps the two curves parallel.
  GameObject& highlight = AddPanel(parent, name + " Highlight", ring, theme::kAccent, theme::kCornerRadius + kRing);
  highlight.SetActive(false);
  Button& b = AddButton(parent, std::move(name), place, std::move(caption), {}, std::move(onClick));
  return {Ref<Button>(b), Ref<GameObject>(highlight)};
}

SteeringWheel& AddSteeringWheel(Transform* parent, std::string name, const Place& place) {
  GameObject& o = AddNode(parent, std::move(name), place);
  Image& plate = o.AddComponent<Image>();
  plate.color = {0.f, 0.f, 0.f, 0.22f};
  plate.cornerRadius = std::min(place.size.x, place.size.y) * 0.5f;
  o.AddComponent<HoldButton>().keepsDrag = true;  // the drag may leave the wheel
  return o.AddComponent<SteeringWheel>();
}

Button& AddImageButton(Transform* parent, std::string name, const Place& place, Color color, std::string sprite,
                       std::function<void()> onClick) {
  GameObject& o = AddNode(parent, std::move(name), place);
  Image& img = o.AddComponent<Image>();
  img.color = color;
  img.sprite = std::move(sprite);
  img.cornerRadius = theme::kCornerRadius;
  Button& b = o.AddComponent<Button>();
  SetButtonLooks(b);
  if (onClick) b.onClick.AddListener(std::move(onClick));
  return b;
}

HoldButton& AddHoldButton(Transform* parent, std::string name, const Place& place, std::string caption, Color color,
                          float textSize) {
  const std::string labelName = name + " Label";
  GameObject& o = AddNode(parent, std::move(name), place);
  Image& img = o.AddComponent<Image>();
  img.color = color;
  // A quarter of the shorter side gives rounded corners rather than a circle: 120 x 80 gets radius
  // 20.
  img.cornerRadius = std::min(place.size.x, place.size.y) * 0.25f;
  HoldButton& b = o.AddComponent<HoldButton>();
  AddLabel(&o.transform(), labelName, Fill(4.f), std::move(caption), Bold(textSize));
  return b;
}

Slider& AddSlider(Transform* parent, std::string name, const Place& place, float min, float max, float value,
                  std::function<void(float)> onChange) {
  GameObject& o = AddNode(parent, std::move(name), place);
  Slider& s = o.AddComponent<Slider>();
  s.minValue = min;
  s.maxValue = max;
  // Set silently and before ONCHANGE is attached, so building the slider does not run the caller's
  // handler.
  s.SetValueWithoutNotify(value);
  if (onChange) s.onValueChanged.AddListener(std::move(onChange));
  return s;
}

Slider& AddProgressBar(Transform* parent, std::string name, const Place& place, float value) {
  GameObject& o = AddNode(parent, std::move(name), place);
  Slider& s = o.AddComponent<Slider>();
  s.interactable = false;
  s.showHandle = false;
  s.SetValueWithoutNotify(value);
  return s;
}

Image& AddFillBar(Transform* parent, std::string name, const Place& place, Color color) {
  Image& track = AddImage(parent, std::move(name), place, {0.06f, 0.07f, 0.09f, 0.9f});
  track.cornerRadius = place.size.y * 0.5f;
  // The fill is a child stretched over the track, and it is the fill that is returned; to move or
  // hide the whole bar, a caller has to go to its parent.
  Image& fill = AddImage(&track.transform(), "Fill", Fill(), color);
  fill.cornerRadius = place.size.y * 0.5f;
  fill.fillMethod = FillMethod::Horizontal;
  fill.fillAmount = 0.f;
  return fill;
}

namespace {
// The key's name under the caption. A phone has no keys to name: there the
// label is built switched off and the caption keeps its place.
Text& AddHintLabel(GameObject& control, std::string hint) {
  // The hint's height is a fifth of the control's, held between 16 and 24: a control 60 high gives
  // 12, raised to 16; 100 gives 20; 200 gives 40, cut to 24.
  const RectTransform* rt = control.GetComponent<RectTransform>();
  const Vec2 size = rt ? rt->sizeDelta : Vec2{100.f, 60.f};
  const float h = std::clamp(size.y * 0.2f, 16.f, 24.f);
  const bool shown = !Application::isMobilePlatform();
  // The caption moves up to make room.
  if (Transform* caption = control.transform().Find(control.name() + " Label"); caption && shown)
    if (auto* crt = caption->gameObject().GetComponent<RectTransform>()) crt->anchoredPosition.y += h * 0.45f;
  // The offset is to the label's centre, so its lower edge sits 4 units above the control's: with
  // h = 20 the centre is at 14 and the label spans 4 to 24.
  Text& label = AddLabel(&control.transform(), "Key Hint", At(Bottom, {0.f, h * 0.5f + 4.f}, {size.x - 8.f, h}),
                         std::move(hint), {h * 0.8f, TextAnchor::MiddleCenter, true, theme::kTextDim});
  label.gameObject().SetActive(shown);
  return label;
}
}  // namespace

void AddKeyHint(GameObject& control, std::string hint, std::vector<KeyCode> keys) {
  // The binding is added on every platform; only the label depends on the device.
  control.AddComponent<KeyBinding>().keys = std::move(keys);
  AddHintLabel(control, std::move(hint));
}

void AddKeyHint(GameObject& control, DriveAction action) {
  KeyBinding& binding = control.AddComponent<KeyBinding>();
  binding.action = action;
  // The binding keeps a reference to the label, which is how the shown key name can change after a
  // rebinding. The label is handed over even when it is switched off.
  binding.hintLabel = Ref<Text>(AddHintLabel(control, KeyBindings::Hint(action)));
}

MiniMap& AddMiniMap(Transform* parent, std::string name, const Place& place) {
  return AddNode(parent, std::move(name), place).AddComponent<MiniMap>();
}

Toggle& AddToggle(Transform* parent, std::string name, const Place& place, std::string caption, bool on,
                  std::function<void(bool)> onChange) {
  GameObject& o = AddNode(parent, std::move(name), place);
  Toggle& t = o.AddComponent<Toggle>();
  t.SetIsOnWithoutNotify(on);
  if (onChange) t.onValueChanged.AddListener(std::move(onChange));
  // The tick box is the left square of the rectangle; the caption follows it.
  const float box = place.size.y;
  // The box is as wide as the element is high, followed by a gap of 12. For 300 x 40 the caption
  // is 300 - 40 - 12 = 248 wide with its centre at 52 + 124 = 176, so it spans 52 to 300 from the
  // left edge.
  AddLabel(&o.transform(), "Caption",
           At(Left, {box + 12.f + (place.size.x - box - 12.f) * 0.5f, 0.f}, {place.size.x - box - 12.f, place.size.y}),
           std::move(caption), LeftAligned());
  return t;
}

Image& AddMeter(Transform* parent, std::string name, const Place& place, float value, Color color) {
  const float radius = place.size.y * 0.5f;
  Image& track = AddImage(parent, std::move(name), place, {1.f, 1.f, 1.f, 0.14f});
  track.cornerRadius = radius;
  Image& bar = AddImage(&track.transform(), "Bar", Fill(), color);
  bar.cornerRadius = radius;
  bar.fillMethod = FillMethod::Horizontal;
  // Only this starting value is clamped (1.3 becomes 1); later writes to the returned bar's
  // fillAmount do not pass through here.
  bar.fillAmount = Clamp01(value);
  return bar;
}

DragArea& AddDragArea(Transform* parent, std::string name, const Place& place) {
  return AddNode(parent, std::move(name), place).AddComponent<DragArea>();
}

const char* ForDevice(const char* phone, const char* desktop) {
  // Hands back one of the two pointers without copying the text, so the string must outlive the
  // use of the result.
  return Application::isMobilePlatform() ? phone : desktop;
}

Text* CaptionOf(Button& button) {
  // Looks at direct children only and compares with the button's present name, so renaming the
  // button alone makes this return nullptr. A button from AddImageButton is built without a
  // caption and gives nullptr as well.
  for (Transform* child : button.transform().children())
    if (child->gameObject().name() == button.gameObject().name() + " Label")
      return child->gameObject().GetComponent<Text>();
  return nullptr;
}

}  // namespace fr::kit
