// Interface components that game code writes to. They hold state only and
// work headless; the window's interface layer lays them out against a
// 1280 x 720 reference and draws them. Main thread only.
#pragma once

#include <string>

#include "platform/engine.h"

namespace fr {

// Marks the root of an interface tree. Higher sortingOrder draws on top.
class Canvas : public Component {
 public:
  int sortingOrder = 0;
  Vec2 referenceResolution{1280.f, 720.f};
};

// Where an interface element sits inside its parent's rectangle, in reference
// pixels with the origin at the bottom left, as the game's layouts use.
class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0.f, 0.f};
  Vec2 sizeDelta{100.f, 100.f};
  Vec3 localScale{1.f};
};

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

class Text : public Component {
 public:
  std::string text;
  float fontSize = 24.f;
  Color color = Color::White();
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = false;
  bool outline = true;  // a dark edge so labels read over the world
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Component {
 public:
  Color color = Color::White();
  std::string sprite;  // a texture name known to the renderer; empty = plain colour
  float fillAmount = 1.f;
  FillMethod fillMethod = FillMethod::Horizontal;
  bool raycastTarget = true;  // counts for the pointer hit test
  float cornerRadius = 0.f;
};

// A clickable control. Click() runs the listeners when the button is
// interactable and its object active; it returns whether it did.
class Button : public Component {
 public:
  bool interactable = true;
  Event<> onClick;
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  bool Click();
};

// A control that can be held down (gas, brake, steering): onDown when the
// pointer goes down on it, onUp when it is released or leaves it.
class HoldButton : public Component {
 public:
  bool interactable = true;
  Event<> onDown;
  Event<> onUp;
  bool held() const { return held_; }
  void Press();
  void Release();
  void OnDisable() override { Release(); }

 private:
  bool held_ = false;
};

class Slider : public Component {
 public:
  float minValue = 0.f;
  float maxValue = 1.f;
  bool wholeNumbers = false;
  bool interactable = true;
  Event<float> onValueChanged;

  float value() const { return value_; }
  float normalizedValue() const;
  // Clamped to [minValue, maxValue]; listeners run when the value changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);

 private:
  float Constrain(float v) const;
  float value_ = 0.f;
};

class Toggle : public Component {
 public:
  bool interactable = true;
  Event<bool> onValueChanged;
  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

 private:
  bool isOn_ = false;
};

// Adds an object with a RectTransform (and nothing else) under PARENT.
GameObject& CreateUiObject(std::string name, Transform* parent, Vec2 anchoredPosition, Vec2 size,
                           Vec2 anchor = {0.5f, 0.5f});

}  // namespace fr
