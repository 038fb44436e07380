// The networks' own interface, as a phone shows it over the game: the
// full-screen ad with the network's name, a countdown and its skip or close
// control, and each network's banner strip at its position. It lives on a
// canvas above the game's (below the toasts) in the scene kept across loads,
// and follows the networks' state every frame.
#include <algorithm>
#include <cmath>

#include "platform/ads_sdk/ad_network_impl.h"
#include "platform/ui.h"

namespace fr {

namespace {

// Builds the ad interface once in the persistent scene and keeps it in step with the networks.
// EnsureAdScreen is the way in: it calls Build when no AdScreenView exists, then refreshes the
// view. After that the view's Update polls AdNetwork::OnScreen and each network's banner state
// every frame and copies them into the objects Build made. Control flows back only through the
// button, whose listener calls OnControl to end the ad; the screen itself closes when a later
// refresh finds no ad.
constexpr int kSortingOrder = 20000;
constexpr Vec2 kBannerSize{400.f, 62.f};  // the standard 320 x 50 banner, in the 1280 x 720 canvas

// Colours of one network, for both its banner strip and its full-screen ad.
struct Look {
  Color backdrop;
  Color accent;
};
// Indexed by network number, so the order must follow that of AdNetworksConfig.
constexpr std::array<Look, AdNetworksConfig::kNetworkCount> kLooks{{
    {{0.07f, 0.13f, 0.30f, 1.f}, {0.36f, 0.62f, 1.f, 1.f}},
    {{0.03f, 0.22f, 0.22f, 1.f}, {0.25f, 0.85f, 0.72f, 1.f}},
    {{0.21f, 0.09f, 0.31f, 1.f}, {0.80f, 0.48f, 1.f, 1.f}},
    {{0.28f, 0.14f, 0.05f, 1.f}, {1.f, 0.62f, 0.22f, 1.f}},
}};

// What the simulated ads advertise: the maker's other (imaginary) games.
constexpr std::array<std::pair<const char*, const char*>, 4> kCopy{{
    {"Velnor Rally", "Race the coast road against the clock. Free to play."},
    {"Harbour Parking 3D", "Park the big rigs on the busiest quay in town."},
    {"Sky Taxi", "Fly the city's fastest cab over the rush hour."},
    {"Tow Truck Rescue", "Clear the highway before the traffic jams."},
}};

// With equal anchors SIZE is the object's size. With anchors apart it is added to the span between
// them, so negative values leave a margin and zero fills the parent. POS moves the centre.
GameObject& Make(Scene& kept, const char* name, Transform* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pos,
                 Vec2 size) {
  GameObject& o = kept.CreateObject(name, parent);
  RectTransform& rt = o.AddComponent<RectTransform>();
  rt.anchorMin = anchorMin;
  rt.anchorMax = anchorMax;
  rt.anchoredPosition = pos;
  rt.sizeDelta = size;
  return o;
}

Text& AddText(GameObject& o, float size, TextAnchor align = TextAnchor::MiddleCenter, bool bold = false) {
  Text& t = o.AddComponent<Text>();
  t.fontSize = size;
  t.alignment = align;
  t.bold = bold;
  t.outline = false;
  return t;
}

// A single anchor point, used as both minimum and maximum, and the distance from it to the strip's
// centre.
struct Placement {
  Vec2 anchor;
  Vec2 offset;
};
// Offsets are half the strip's size, which puts its edges flush with the canvas. TopRight, for
// example, anchors at (1, 1) and moves the centre by (-200, -31), so the strip's corner meets the
// canvas's corner.
Placement BannerPlacement(BannerPosition p) {
  const float w = kBannerSize.x * 0.5f, h = kBannerSize.y * 0.5f;
  switch (p) {
    case BannerPosition::Top: return {{0.5f, 1.f}, {0.f, -h}};
    case BannerPosition::Bottom: return {{0.5f, 0.f}, {0.f, h}};
    case BannerPosition::TopLeft: return {{0.f, 1.f}, {w, -h}};
    case BannerPosition::TopRight: return {{1.f, 1.f}, {-w, -h}};
    case BannerPosition::BottomLeft: return {{0.f, 0.f}, {w, h}};
    case BannerPosition::BottomRight: return {{1.f, 0.f}, {-w, h}};
    case BannerPosition::Center: return {{0.5f, 0.5f}, {0.f, 0.f}};
  }
  // Reached only by a value outside the enum, which is treated as Bottom.
  return {{0.5f, 0.f}, {0.f, h}};
}

// Sits on the canvas root rather than on the full-screen object, so it keeps updating while that
// object is switched off. Build fills the references, and Refresh checks each one before use.
class AdScreenView : public Component {
 public:
  Ref<GameObject> fullScreen;
  Ref<Panel> backdrop;
  Ref<Text> network;
  Ref<Text> kind;
  Ref<Text> headline;
  Ref<Text> tagline;
  Ref<Image> ring;
  Ref<Text> seconds;
  Ref<Text> hint;
  Ref<Image> progress;
  Ref<Button> control;
  Ref<Text> controlLabel;
  std::array<Ref<GameObject>, AdNetworksConfig::kNetworkCount> banners;
  std::array<Ref<RectTransform>, AdNetworksConfig::kNetworkCount> bannerRects;

  // Ends the ad on screen from its control: skipping a video forfeits its reward.
  void OnControl() {
    // The ad may already have ended when the press arrives; then nothing happens.
    if (auto ad = AdNetwork::OnScreen())
      AdNetwork::EndOnScreen(ad->format == AdFormat::Rewarded ? AdOutcome::Skipped : AdOutcome::Closed);
  }

  void Update() override { Refresh(); }

  // May run more than once in a frame, from Update and from EnsureAdScreen: everything is set from
  // the current state, and the advertised game changes only with a new showing.
  void Refresh() {
    AdNetworkSystem* sys = AdNetworkSystem::Find();
    if (!sys) return;
    const std::optional<ShownAd> ad = AdNetwork::OnScreen();
    // SetActive is called only on a change, not every frame.
    if (GameObject* f = fullScreen.Get(); f && f->activeSelf() != ad.has_value()) f->SetActive(ad.has_value());
    if (ad) ShowAd(sys->network(ad->network), *ad);
    for (int i = 0; i < AdNetworksConfig::kNetworkCount; ++i) {
      const size_t k = static_cast<size_t>(i);
      AdNetwork& n = sys->network(i);
      GameObject* strip = banners[k].Get();
      if (!strip) continue;
      // A full-screen ad hides the strips without touching the networks' banner state, so they
      // come back by themselves once it ends.
      const bool on = n.bannerOnScreen() && !ad;
      if (strip->activeSelf() != on) strip->SetActive(on);
      if (RectTransform* rt = bannerRects[k].Get()) {
        // Read again every frame, so a banner given a new position moves without being rebuilt.
        const Placement p = BannerPlacement(n.bannerPosition());
        rt->anchorMin = rt->anchorMax = p.anchor;
        rt->anchoredPosition = p.offset;
      }
    }
  }

 private:
  void ShowAd(AdNetwork& n, const ShownAd& ad) {
    const Look& look = kLooks[static_cast<size_t>(ad.network)];
    // The start time identifies a showing. A new one moves on to the next advertised game; later
    // refreshes of the same ad keep the current one.
    if (ad.startedAt != shownSince_) {
      shownSince_ = ad.startedAt;
      copy_ = (copy_ + 1) % kCopy.size();
    }
    const bool rewarded = ad.format == AdFormat::Rewarded;
    // Held at zero because the ad can stay on screen a little past its length, until its end is
    // handled. With a 15 second ad after 4.2 seconds, 10.8 are left: the countdown reads 11 and
    // the bar is 28% full.
    const float left = std::max(0.f, ad.seconds - static_cast<float>(Time::realtimeSinceStartup() - ad.startedAt));
    if (Panel* p = backdrop.Get()) p->color = look.backdrop;
    if (Text* t = network.Get()) t->text = n.name();
    if (Text* t = kind.Get()) t->text = rewarded ? "Rewarded video" : "Advertisement";
    if (Text* t = headline.Get()) t->text = kCopy[copy_].first;
    if (Text* t = tagline.Get()) t->text = kCopy[copy_].second;
    if (Image* r = ring.Get()) r->color = look.accent;
    // Rounded up, so 0 appears only when the time has fully run out.
    if (Text* t = seconds.Get()) t->text = std::to_string(static_cast<int>(std::ceil(left)));
    if (Text* t = hint.Get())
      t->text = rewarded ? (left > 0.f ? "Watch to the end for your reward" : "Reward earned") : "";
    if (Image* p = progress.Get()) {
      p->color = look.accent;
      // An ad without a length shows a full bar instead of dividing by zero.
      p->fillAmount = ad.seconds > 0.f ? 1.f - left / ad.seconds : 1.f;
    }
    if (Text* t = controlLabel.Get()) t->text = rewarded ? "Skip" : "Close";
  }

  // Below any real start time, so the first ad counts as new.
  double shownSince_ = -1.0;
  // Starts at the last entry, so the first ad wraps round to entry 0.
  size_t copy_ = kCopy.size() - 1;
};

AdScreenView* FindView() { return FindObjectOfType<AdScreenView>(true); }

// Call only while no view exists, since each call makes another complete screen. Siblings made
// later are drawn over earlier ones, so the order of creation matters here.
void Build(AdNetworkSystem& sys) {
  Scene& kept = Engine::Current()->persistentScene();
  GameObject& root = kept.CreateObject("AdNetworkScreen");
  root.AddComponent<Canvas>().sortingOrder = kSortingOrder;
  AdScreenView& view = root.AddComponent<AdScreenView>();
  Transform* r = &root.transform();

  // Banners first, so the full-screen ad covers them.
  for (int i = 0; i < AdNetworksConfig::kNetworkCount; ++i) {
    const size_t k = static_cast<size_t>(i);
    const Look& look = kLooks[k];
    // The bottom position is only a starting value; Refresh sets the network's own before the
    // strip is first drawn.
    GameObject& strip = Make(kept, ("Banner" + std::to_string(i)).c_str(), r, {0.5f, 0.f}, {0.5f, 0.f},
                             {0.f, kBannerSize.y * 0.5f}, kBannerSize);
    Panel& bg = strip.AddComponent<Panel>();
    bg.color = look.backdrop;
    bg.cornerRadius = 4.f;
    GameObject& badge = Make(kept, "Badge", &strip.transform(), {0.f, 0.5f}, {0.f, 0.5f}, {26.f, 0.f}, {36.f, 24.f});
    Panel& bp = badge.AddComponent<Panel>();
    bp.color = {1.f, 0.82f, 0.2f, 1.f};
    bp.cornerRadius = 4.f;
    Text& bt = AddText(badge, 15.f, TextAnchor::MiddleCenter, true);
    bt.text = "Ad";
    bt.color = {0.1f, 0.1f, 0.1f, 1.f};
    // Stretched over the strip less 76 and moved right by 30: on a 400 wide strip the text runs
    // from 68 to 392, clear of the badge, which ends at 44.
    GameObject& line = Make(kept, "Line", &strip.transform(), {0.f, 0.f}, {1.f, 1.f}, {30.f, 0.f}, {-76.f, -8.f});
    Text& lt = AddText(line, 18.f, TextAnchor::MiddleLeft);
    // Set once, here. The index is the network's, so kCopy needs at least as many entries as there
    // are networks.
    lt.text = std::string(kCopy[k].first) + " \xC2\xB7 " + sys.network(i).name();
    strip.SetActive(false);
    view.banners[k] = Ref<GameObject>(strip);
    view.bannerRects[k] = Ref<RectTransform>(strip.GetComponent<RectTransform>());
  }

  // Anchored to all four corners with no size of its own, so it covers the canvas at any shape.
  GameObject& full = Make(kept, "FullScreenAd", r, {0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {0.f, 0.f});
  Panel& backdrop = full.AddComponent<Panel>();
  backdrop.cornerRadius = 0.f;
  backdrop.raycastTarget = true;  // the game under the ad takes no touches
  Transform* f = &full.transform();

  GameObject& badge = Make(kept, "Badge", f, {0.f, 1.f}, {0.f, 1.f}, {60.f, -40.f}, {64.f, 34.f});
  Panel& bp = badge.AddComponent<Panel>();
  bp.color = {1.f, 0.82f, 0.2f, 1.f};
  bp.cornerRadius = 6.f;
  Text& bt = AddText(badge, 20.f, TextAnchor::MiddleCenter, true);
  bt.text = "Ad";
  bt.color = {0.1f, 0.1f, 0.1f, 1.f};

  // Spans 100 to 560 from the left edge, just past the badge, which ends at 92. The kind line
  // below uses the same span.
  GameObject& name = Make(kept, "Network", f, {0.f, 1.f}, {0.f, 1.f}, {330.f, -40.f}, {460.f, 40.f});
  view.network = Ref<Text>(AddText(name, 24.f, TextAnchor::MiddleLeft, true));
  GameObject& kind = Make(kept, "Kind", f, {0.f, 1.f}, {0.f, 1.f}, {330.f, -72.f}, {460.f, 28.f});
  Text& kt = AddText(kind, 18.f, TextAnchor::MiddleLeft);
  kt.color = {1.f, 1.f, 1.f, 0.7f};
  view.kind = Ref<Text>(kt);

  // Shifted left of the centre to leave room for the countdown: the card ends 230 right of the
  // middle and the ring begins at 285.
  GameObject& card = Make(kept, "Card", f, {0.5f, 0.5f}, {0.5f, 0.5f}, {-90.f, 20.f}, {640.f, 300.f});
  Panel& cp = card.AddComponent<Panel>();
  cp.color = {1.f, 1.f, 1.f, 0.08f};
  cp.cornerRadius = 18.f;
  cp.raycastTarget = false;
  GameObject& head = Make(kept, "Headline", &card.transform(), {0.f, 0.5f}, {1.f, 0.5f}, {0.f, 50.f}, {-60.f, 70.f});
  view.headline = Ref<Text>(AddText(head, 48.f, TextAnchor::MiddleCenter, true));
  GameObject& tag = Make(kept, "Tagline", &card.transform(), {0.f, 0.5f}, {1.f, 0.5f}, {0.f, -40.f}, {-80.f, 70.f});
  Text& tt = AddText(tag, 24.f);
  tt.color = {1.f, 1.f, 1.f, 0.85f};
  view.tagline = Ref<Text>(tt);

  // The countdown: a ring in the network's colour round the seconds left.
  GameObject& ringBack = Make(kept, "Countdown", f, {0.5f, 0.5f}, {0.5f, 0.5f}, {360.f, 20.f}, {150.f, 150.f});
  Image& ri = ringBack.AddComponent<Image>();
  // Half the side of 150 turns the square into a disc. The hole does the same with 59 of 118,
  // which leaves a ring 16 wide.
  ri.cornerRadius = 75.f;
  ri.raycastTarget = false;
  view.ring = Ref<Image>(ri);
  GameObject& hole = Make(kept, "Hole", &ringBack.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, {118.f, 118.f});
  Image& hi = hole.AddComponent<Image>();
  hi.color = {0.06f, 0.06f, 0.08f, 1.f};
  hi.cornerRadius = 59.f;
  hi.raycastTarget = false;
  GameObject& secs = Make(kept, "Seconds", &ringBack.transform(), {0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {0.f, 0.f});
  view.seconds = Ref<Text>(AddText(secs, 56.f, TextAnchor::MiddleCenter, true));
  GameObject& hint = Make(kept, "Hint", f, {0.5f, 0.5f}, {0.5f, 0.5f}, {360.f, -90.f}, {320.f, 30.f});
  Text& ht = AddText(hint, 18.f);
  ht.color = {1.f, 1.f, 1.f, 0.8f};
  view.hint = Ref<Text>(ht);

  // Follows the canvas width with 80 free on each side, so it is 1120 wide on a 1280 canvas.
  GameObject& bar = Make(kept, "Progress", f, {0.f, 0.f}, {1.f, 0.f}, {0.f, 40.f}, {-160.f, 10.f});
  Image& barBack = bar.AddComponent<Image>();
  barBack.color = {1.f, 1.f, 1.f, 0.15f};
  barBack.raycastTarget = false;
  // Covers the whole bar; Refresh shows progress through fillAmount, not by resizing it.
  GameObject& fill = Make(kept, "Fill", &bar.transform(), {0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {0.f, 0.f});
  Image& fi = fill.AddComponent<Image>();
  fi.raycastTarget = false;
  view.progress = Ref<Image>(fi);

  GameObject& control = Make(kept, "Control", f, {1.f, 1.f}, {1.f, 1.f}, {-100.f, -44.f}, {150.f, 52.f});
  Image& ci = control.AddComponent<Image>();
  ci.color = {0.f, 0.f, 0.f, 0.55f};
  // Half the height of 52, which rounds the ends into a pill.
  ci.cornerRadius = 26.f;
  Button& button = control.AddComponent<Button>();
  AdScreenView* self = &view;
  Ref<AdScreenView> viewRef(self);
  // The listener holds a Ref instead of a plain pointer, so a press after the view is gone does
  // nothing.
  button.onClick.AddListener([viewRef] {
    if (AdScreenView* v = viewRef.Get()) v->OnControl();
  });
  view.control = Ref<Button>(button);
  GameObject& label = Make(kept, "Label", &control.transform(), {0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {0.f, 0.f});
  view.controlLabel = Ref<Text>(AddText(label, 22.f, TextAnchor::MiddleCenter, true));

  view.fullScreen = Ref<GameObject>(full);
  view.backdrop = Ref<Panel>(backdrop);
  // While an ad plays it takes the back key: its own controls end it, nothing under it moves.
  full.AddComponent<BackHandler>().onBack.AddListener([] {});
  // Starts hidden; Refresh switches it on when an ad is on screen.
  full.SetActive(false);
}

}  // namespace

// Does nothing without an engine or its ad networks. Later calls reuse the view that exists, so it
// can be called before every ad or banner.
void EnsureAdScreen() {
  if (!Engine::Current()) return;
  AdNetworkSystem* sys = AdNetworkSystem::Find();
  if (!sys) return;
  AdScreenView* view = FindView();
  if (!view) {
    Build(*sys);
    // Build returns nothing, so the new view is looked up the same way as an existing one.
    view = FindView();
  }
  // Drawn at once, not only from the next Update: an ad shown this frame is on screen this frame.
  if (view) view->Refresh();
}

}  // namespace fr
