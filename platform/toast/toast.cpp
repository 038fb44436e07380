/*
 * Shows one message at a time in a single box, built on first use in the engine's persistent scene
 * and then reused. Show fills, sizes and places the box and sets the time to hide it; the view's
 * Update switches it off once that time has passed. The view also holds the switched-on anchors
 * and the texts shown. Anchors enter and leave that list as they are enabled and disabled, but
 * their place is read only in Show, so an anchor switched on later does not move a toast already
 * up.
 */
#include "platform/toast.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/ui.h"

namespace fr {

namespace {

constexpr Vec2 kDefaultAnchor{0.5f, 0.f};
constexpr Vec2 kDefaultPosition{0.f, 110.f};

// The toast's canvas: its box is switched on while a message shows.
class ToastView : public Component {
 public:
  Ref<GameObject> box;
  Ref<Text> label;
  Ref<RectTransform> boxRect;
  double hideAt = 0.0;
  std::vector<std::string> shown;
  std::vector<Ref<ToastAnchor>> anchors;  // switched on, oldest first

  // Walks from the newest anchor to the oldest, passing over destroyed and inactive ones. The
  // first usable anchor ends the search even when its object has no RectTransform; the result is
  // then nullptr and Show takes the default place, not an older anchor's.
  const RectTransform* Anchor() const {
    for (auto it = anchors.rbegin(); it != anchors.rend(); ++it)
      if (const ToastAnchor* a = it->Get(); a && a->isActiveAndEnabled()) return a->GetComponent<RectTransform>();
    return nullptr;
  }

  void Update() override {
    GameObject* b = box.Get();
    if (b && b->activeSelf() && Time::realtimeSinceStartup() >= hideAt) b->SetActive(false);
  }
};

ToastView* FindView() { return FindObjectOfType<ToastView>(true); }

// Made straight in the scene kept across loads, also while a scene is being
// built (objects made then would otherwise land in the new scene).
GameObject& Make(Scene& kept, const char* name, Transform* parent, Vec2 pos, Vec2 size, Vec2 anchor) {
  GameObject& o = kept.CreateObject(name, parent);
  RectTransform& rt = o.AddComponent<RectTransform>();
  rt.anchorMin = rt.anchorMax = anchor;
  rt.anchoredPosition = pos;
  rt.sizeDelta = size;
  return o;
}

ToastView& EnsureView() {
  if (ToastView* v = FindView()) return *v;
  Scene& kept = Engine::Current()->persistentScene();
  GameObject& root = kept.CreateObject("Toast");
  Canvas& canvas = root.AddComponent<Canvas>();
  canvas.sortingOrder = 30000;
  // The view sits on the root and only the child box is switched off, so hiding a toast leaves the
  // component that times it switched on.
  ToastView& view = root.AddComponent<ToastView>();
  GameObject& box = Make(kept, "Box", &root.transform(), kDefaultPosition, {400.f, 56.f}, kDefaultAnchor);
  Panel& panel = box.AddComponent<Panel>();
  panel.color = {0.08f, 0.08f, 0.1f, 0.85f};
  panel.cornerRadius = 28.f;
  panel.raycastTarget = false;  // never blocks the controls under it
  GameObject& label = Make(kept, "Label", &box.transform(), {0.f, 0.f}, {0.f, 0.f}, {0.5f, 0.5f});
  RectTransform& lr = *label.GetComponent<RectTransform>();
  // Anchored to all four corners with no size of its own, the label follows the width Show gives
  // the box.
  lr.anchorMin = {0.f, 0.f};
  lr.anchorMax = {1.f, 1.f};
  Text& text = label.AddComponent<Text>();
  text.fontSize = 24.f;
  text.outline = false;
  view.box = Ref<GameObject>(box);
  view.label = Ref<Text>(text);
  view.boxRect = Ref<RectTransform>(box.GetComponent<RectTransform>());
  // Starts hidden, because an anchor can build the view before there is any message.
  box.SetActive(false);
  return view;
}

}  // namespace

void ToastAnchor::OnEnable() {
  if (!Engine::Current()) return;
  std::vector<Ref<ToastAnchor>>& list = EnsureView().anchors;
  // Taking this anchor out before adding it keeps one entry for it and makes it the newest again
  // when it is switched back on. Entries of destroyed anchors go at the same time.
  std::erase_if(list, [this](const Ref<ToastAnchor>& a) { return !a.Get() || a.Get() == this; });
  list.emplace_back(*this);
}

void ToastAnchor::OnDisable() {
  // Uses FindView, not EnsureView, so switching an anchor off never builds a toast canvas.
  if (ToastView* v = Engine::Current() ? FindView() : nullptr)
    std::erase_if(v->anchors, [this](const Ref<ToastAnchor>& a) { return !a.Get() || a.Get() == this; });
}

void Toast::Show(std::string_view text, float seconds) {
  if (!Engine::Current()) return;
  Log::Info("Toast: " + std::string(text));
  ToastView& v = EnsureView();
  v.shown.emplace_back(text);
  if (Text* t = v.label.Get()) t->text = std::string(text);
  if (RectTransform* r = v.boxRect.Get()) {
    // The width grows by 13.5 for each byte of text: 20 bytes give 48 + 270 = 318. Up to 8 bytes
    // stay at 160, and from 78 bytes on the box stays at 1100.
    r->sizeDelta = {std::clamp(48.f + 13.5f * static_cast<float>(text.size()), 160.f, 1100.f), 56.f};
    // The anchor switched on last, else the default place.
    const RectTransform* anchor = v.Anchor();
    r->anchorMin = r->anchorMax = anchor ? anchor->anchorMin : kDefaultAnchor;
    r->anchoredPosition = anchor ? anchor->anchoredPosition : kDefaultPosition;
  }
  // A zero or negative time still shows the toast for a tenth of a second.
  v.hideAt = Time::realtimeSinceStartup() + std::max(seconds, 0.1f);
  if (GameObject* b = v.box.Get()) b->SetActive(true);
}

std::string Toast::current() {
  ToastView* v = Engine::Current() ? FindView() : nullptr;
  if (!v) return {};
  GameObject* b = v->box.Get();
  Text* t = v->label.Get();
  // The label keeps its last text after hiding, so the box's state decides whether there is a
  // current one.
  return b && t && b->activeSelf() ? t->text : std::string();
}

std::vector<std::string> Toast::history() {
  ToastView* v = Engine::Current() ? FindView() : nullptr;
  return v ? v->shown : std::vector<std::string>{};
}

}  // namespace fr
