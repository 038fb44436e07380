// Interface components that game code writes to. They hold state only and
// work headless; the window's interface layer lays them out against a
// 1280 x 720 reference and draws them. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/render/texture.h"

namespace fr {

// Marks the root of an interface tree. Higher sortingOrder draws on top.
class Canvas : public Component {
 public:
  int sortingOrder = 0;
  Vec2 referenceResolution{1280.f, 720.f};

  // The interface system keeps the switched-on canvases, so laying out a
  // frame needs no search of the scenes.
  void OnEnable() override;
  void OnDisable() override;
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
  // Aspect handling: the element keeps the proportions of SIZEDELTA and, with
  // everything inside it (fonts included), shrinks uniformly when its parent
  // is too small to hold it, as a 1280 x 720 design does in a 4:3 window. It
  // never grows. Only meaningful with anchorMin == anchorMax.
  bool scaleToFit = false;
  // A canvas lays its direct children out inside the screen's safe area
  // (Screen::safeAreaInsets); one that sets this (a background, a dimming
  // backdrop) takes the whole screen instead. Only read on a canvas's direct
  // children.
  bool ignoresSafeArea = false;
};

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public Component {
 public:
  std::string text;
  float fontSize = 24.f;
  Color color = Color::White();
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = false;
  bool outline = true;         // a dark edge so labels read over the world
  bool raycastTarget = false;  // labels let pointer hits through unless asked
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Component {
 public:
  Color color = Color::White();
  std::string sprite;                // a texture name known to the renderer; empty = plain colour
  std::shared_ptr<Texture> texture;  // shown instead of SPRITE when set (downloaded images)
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
// pointer goes down on it, onUp when it is released or leaves it. With
// keepsDrag it stays held while the pointer slides off, until the pointer
// goes up (a steering wheel follows the drag).
class HoldButton : public Component {
 public:
  bool interactable = true;
  bool keepsDrag = false;
  Event<> onDown;
  Event<> onUp;
  bool held() const { return held_; }
  // Where the pointer holding it is, in window pixels: the interface sets it
  // as the pointer goes down (before onDown) and each time it moves.
  Vec2 pointerPosition() const { return pointer_; }
  // Where it was when the hold began.
  Vec2 pressPosition() const { return pressedAt_; }
  void MovePointer(Vec2 pixels) { pointer_ = pixels; }
  void Press();
  void Release();
  void OnDisable() override { Release(); }

 private:
  bool held_ = false;
  Vec2 pointer_{0.f};
  Vec2 pressedAt_{0.f};
};

// A surface that reports pointer drags (the orbit camera's touch rig): onDrag
// with the pointer's movement in window pixels since the last event, for
// every move of a pointer that went down on it, even once it has left the
// surface; onEndDrag when that pointer is let go.
class DragArea : public Component {
 public:
  bool interactable = true;
  Event<Vec2> onDrag;
  Event<> onEndDrag;
  bool dragging() const { return dragging_; }
  // The interface calls these; scripts and tests may too.
  void BeginDrag();
  void Drag(Vec2 delta);
  void EndDrag();
  void OnDisable() override { EndDrag(); }

 private:
  bool dragging_ = false;
};

class Slider : public Component {
 public:
  float minValue = 0.f;
  float maxValue = 1.f;
  bool wholeNumbers = false;
  bool interactable = true;
  // A slider without a handle is a progress bar: drawn as a track filled up
  // to the value, at full strength even when not interactable.
  bool showHandle = true;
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

// A steering wheel drawn turned by angle() degrees (0 upright, positive
// clockwise): a rim, three spokes, a hub and a mark at the top of the rim;
// brighter while held(). The drawing only reads the two values; whatever turns
// the wheel (the vehicle package's SteeringWheel) derives from this and sets them.
class WheelGraphic : public Component {
 public:
  float angle() const { return angle_; }
  bool held() const { return held_; }

 protected:
  float angle_ = 0.f;
  bool held_ = false;
};

// A plain rounded rectangle behind a group of controls.
class Panel : public Component {
 public:
  Color color{0.f, 0.f, 0.f, 0.6f};
  float cornerRadius = 10.f;
  bool raycastTarget = true;
};

// Keys that work the control on the same object from a keyboard: while one
// is held, a HoldButton is held (so it looks pressed and its listeners run);
// pressing one clicks a Button, unless something in front covers the button's
// centre (the key goes where a click would) or another shown button on a key
// pressed in the same frame is drawn in front of it: a press works one button.
// The control lights up as if touched. A driving action's binding is deaf
// while a KeyboardPanel shows.
class KeyBinding : public Component {
 public:
  std::vector<KeyCode> keys;
  // Instead of fixed KEYS: the player's key for a driving action (read each
  // frame, so a rebound key works at once), and the hint label that shows it.
  std::optional<DriveAction> action;
  Ref<Text> hintLabel;
  bool held() const { return holding_; }
  // The frame it last came on screen (switched on with its panel).
  uint64_t shownAtFrame() const { return shownAt_; }
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  bool holding_ = false;
  uint64_t shownAt_ = 0;
};

// A panel that has the keyboard while it shows, though a car may still be
// driven under it by touch or a gamepad (a mission's result): Tab and the
// arrows move the focus among its controls and Enter presses it (its key-bound
// OK, unless the player moved the focus to another), and the car, which
// would steer by those arrows, hears no keyboard until the panel closes.
class KeyboardPanel : public Component {
 public:
  // True while a KeyboardPanel is switched on. Main thread.
  static bool AnyShown();
  void OnEnable() override;
  void OnDisable() override;
};

// A map in a corner that turns with the player: road lines and markers given
// in world coordinates (x east, z north) are drawn round CENTRE with the
// direction HEADING up, RANGE metres from the centre to the nearer edge, and
// clipped to the element's rectangle. A marker with pinToEdge that lies beyond
// the edge is drawn on the rim instead, pointing the way to it. A route, when
// set, is drawn over the roads; the player's arrow sits at PLAYER facing
// PLAYERHEADING (a feed that follows the player puts it in the middle). It
// holds data only; the painter draws it.
class MiniMap : public Component {
 public:
  struct Line {
    Vec2 a{0.f}, b{0.f};  // world x, z
    float width = 10.f;   // metres
    Color color{0.55f, 0.58f, 0.62f, 1.f};
  };
  enum class MarkerShape { Dot, Ring, Square };
  struct Marker {
    Vec2 at{0.f};  // world x, z
    Color color = Color::White();
    float size = 12.f;  // reference units across
    MarkerShape shape = MarkerShape::Dot;
    bool pinToEdge = false;
  };
  // Where a marker lands, in map units: (-1, -1) the bottom left corner of the
  // largest centred square, (1, 1) its top right; pinned markers beyond it
  // are moved onto its rim (the larger coordinate is 1).
  struct Placed {
    Vec2 at{0.f};
    bool onMap = false;   // inside the square, or pinned to its rim
    bool pinned = false;  // moved onto the rim
  };

  Vec2 centre{0.f};
  float heading = 0.f;  // degrees: 0 faces north (+z), 90 faces east (+x)
  float range = 250.f;  // metres from the centre to the nearer edge
  Color background{0.06f, 0.09f, 0.08f, 1.f};
  Color playerColor{1.f, 1.f, 1.f, 1.f};
  Vec2 player{0.f};             // world x, z of the player's arrow
  float playerHeading = 0.f;    // degrees, as HEADING
  float playerSize = 22.f;      // reference units from tip to tail
  std::vector<Line> lines;      // set once, the roads
  std::vector<Marker> markers;  // refreshed by whoever feeds the map
  std::vector<Vec2> route;      // world x, z, in driving order; empty: none
  Color routeColor{0.25f, 0.8f, 1.f, 1.f};
  float routeWidth = 6.f;  // reference units

  // WORLD (x, z) in map units: right along x, up along y.
  Vec2 MapPoint(Vec2 world) const;
  Placed Place(const Marker& marker) const;
};

// ---- Text in its box ----
//
// How a label's text is set in its box (the painter draws it so): at the
// label's size when it fits; else, in a box one line high, shrunk (to
// kMinTextShrink of that size at most) until each of its lines fits on one
// line; else wrapped between words at the largest size from its own down to
// kMinTextShrink at which the block fits. A box two lines high or more holds
// a paragraph, which wraps before it shrinks. A word is never broken. Text
// that fits in none of these ways is drawn at the smallest size, wrapped
// between words, and overflows its box.
inline constexpr float kMinTextShrink = 0.6f;

struct TextFit {
  float size = 0.f;                // pixels
  std::vector<std::string> lines;  // as drawn
  Vec2 extent{0.f};                // the widest line and the block's height, in pixels
  bool fits = true;                // within the box, at kMinTextShrink of the size or more
};

// The interface's fonts, measured without a window (the painter's own faces
// and rule), for tests and tools that check that every label fits.
class TextMetrics {
 public:
  TextMetrics();
  ~TextMetrics();
  TextMetrics(const TextMetrics&) = delete;
  TextMetrics& operator=(const TextMetrics&) = delete;

  // TEXT's text in the current language in a box of BOX pixels, its font
  // size scaled by SCALE pixels per reference unit.
  TextFit Fit(const Text& text, Vec2 box, float scale) const;

 private:
  struct Fonts;
  std::unique_ptr<Fonts> fonts_;
};

// ---- Layout and pointer hits ----
//
// Canvases scale their reference resolution to the window, matching width and
// height half each (the geometric mean of the two ratios). Rectangles are in
// window pixels with the origin at the bottom left, like the pointer.

struct UiRect {
  Vec2 min{0.f};
  Vec2 max{0.f};
  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// Pixels per reference unit for a window of SCREEN_SIZE.
float CanvasScaleFactor(Vec2 screenSize, Vec2 referenceResolution);
// The rectangle of RT inside PARENT (both in the same units); a missing
// RectTransform fills its parent.
UiRect LayoutChildRect(const RectTransform* rt, const UiRect& parent);

struct UiElement {
  GameObject* object = nullptr;
  Canvas* canvas = nullptr;
  UiRect rect;        // window pixels
  float scale = 1.f;  // pixels per reference unit (smaller inside a scaleToFit element)
  bool raycastTarget = false;
  int depth = 0;  // nesting depth below the canvas
};

// Every active element of the active canvases, laid out for a window of
// SCREEN_SIZE, back to front: canvases by sortingOrder (then creation order),
// each drawn parent first. With INCLUDEHIDDEN, the switched-off canvases and
// elements too, each where it would be if it were shown (for checks of every
// panel of a screen at once; nothing is painted or hit from it).
std::vector<UiElement> LayoutInterface(Vec2 screenSize, bool includeHidden = false);
// The window size the interface is laid out for (Screen's).
Vec2 CurrentScreenSize();
// The window-pixel rectangle of OBJECT, when it is an active interface element.
std::optional<UiRect> ScreenRectOf(const GameObject& object);

// The pointer's way into the interface. The window sends its mouse and touch
// events here; scripts and tests may too. Pointer ids tell fingers apart (the
// mouse is 0). Main thread only.
class EventSystem {
 public:
  // True when the pointer (Input::mousePosition) is over an element that takes pointer hits.
  static bool IsPointerOverGameObject();
  // The elements under PIXELS that take pointer hits, front first.
  static std::vector<GameObject*> RaycastAll(Vec2 pixels);

  static void PointerDown(Vec2 pixels, int pointerId = 0);
  static void PointerMove(Vec2 pixels, int pointerId = 0);
  static void PointerUp(Vec2 pixels, int pointerId = 0);
  // Down and up at PIXELS; true when a control took it.
  static bool Tap(Vec2 pixels);
  // Lets go of everything held (focus lost, scene change).
  static void ReleaseAll();
  // How many pointers (the mouse or a finger) have gone down on the play
  // area so far: on no control, a hold control or a drag surface, not on a
  // button, slider or toggle. Whoever watches for the player's touch keeps
  // the last count it saw.
  static uint64_t PlayAreaPresses();
  // The control the pointer went down on, if still held (for the pressed look).
  static Component* PressedControl(int pointerId = 0);
  // What every button click and toggle flip plays: the game sets its click
  // sound once (it holds its source weakly); empty plays nothing.
  static void SetClickSound(std::function<void()> play);
  static void PlayClickSound();
  // The control the keyboard or gamepad focus is on (menus without a
  // pointer), or nullptr; FocusShown says whether its ring is drawn.
  static Component* FocusedControl();
  static bool FocusShown();
  // A player drives this frame: the arrows and Enter go to the car, not the menus.
  static void NoteDriving();
  // The pointer id a touch finger reaches the interface with: above the
  // mouse's 0, the same for the window's fingers and a script's.
  static int FingerPointerId(int64_t finger) {
    return 1 + static_cast<int>(static_cast<uint64_t>(finger) % 1000003u);
  }
};

// Adds an object with a RectTransform (and nothing else) under PARENT.
GameObject& CreateUiObject(std::string name, Transform* parent, Vec2 anchoredPosition, Vec2 size,
                           Vec2 anchor = {0.5f, 0.5f});

// ---- The back key ----
//
// One stack for every screen: Escape, the phone's back key and a gamepad's B
// (all KeyCode::Escape) go back one step each press. The topmost open panel
// (a dialog, a shop, the pause menu) closes first; with none open, the
// screen's own back runs (the mode selection goes back to the garage, the
// main menu asks for a rating). BackStack::Back() takes the step; the engine
// calls it once for a back press at the start of the frame, after input.
//
// How a screen registers: put a BackHandler on the object that shows it.
// While that object is on in the hierarchy the handler is in the stack
// (OnEnable pushes it, OnDisable takes it out), so the panel opened last is
// the topmost. Its onBack is what the back key does there; with no listener
// the object switches itself off. A screen's handler has kind Screen and sits
// under every panel. Main thread only.
class BackHandler : public Component {
 public:
  enum class Kind { Panel, Screen };
  Kind kind = Kind::Panel;
  Event<> onBack;

  void OnEnable() override;
  void OnDisable() override;
  // What one back step does here: onBack, or switching the object off.
  void Back();
};

class BackStack {
 public:
  BackStack() = delete;
  // One step back: the topmost panel's handler, else the topmost screen's.
  // False when nothing is registered (the press is left alone).
  static bool Back();
  // The handler the next step would run, or nullptr.
  static BackHandler* Top();
  // How many panels are open, in the stack.
  static size_t openPanels();
};

}  // namespace fr
