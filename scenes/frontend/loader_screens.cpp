#include "scenes/frontend/loader_screens.h"

#include <utility>

namespace fr::frontend {

namespace {

constexpr int kAnimationFrames = 4;
constexpr Vec2 kBlock{900.f, 440.f};
// Below the block's top: the caption's and the bar's centres.
constexpr float kCaptionY = -142.f, kBarY = -244.f;

Text& AddCaption(Transform* parent, const char* caption, float y = kCaptionY) {
  return kit::AddLabel(parent, "Caption", kit::At(kit::Top, {0.f, y}, {kBlock.x, 40.f}), caption,
                       kit::Bold(kit::theme::kBodySize, kit::theme::kTextDim));
}

// A solid screen over everything behind it, taking every pointer hit, with
// the designed block in its centre.
GameObject& Cover(Transform* canvas, std::string name, Transform*& block) {
  GameObject& root = kit::AddNode(canvas, std::move(name), kit::Fill());
  kit::AddFullScreenImage(&root.transform(), "Backdrop", {0.04f, 0.05f, 0.08f, 1.f}, true);
  block = &kit::AddNode(&root.transform(), "Block", kit::Fitted(kBlock)).transform();
  // Every loader alike: the title, a band of the game's orange under it (as
  // on the title screen), a caption, the bar, each in the same place.
  kit::AddLabel(block, "Title", kit::At(kit::Top, {0.f, -40.f}, {kBlock.x, 70.f}), "FREE ROAM",
                kit::Bold(kit::theme::kTitleSize, kit::theme::kText));
  kit::AddImage(block, "Band", kit::At(kit::Top, {0.f, -86.f}, {kBlock.x, 4.f}), kit::theme::kAccent);
  kit::AddLabel(&root.transform(), "Tip", kit::At(kit::Bottom, {0.f, 50.f}, {1100.f, 36.f}),
                "Tip: drive into a glowing ring to start a mission.",
                kit::TextStyle{kit::theme::kSmallSize, TextAnchor::MiddleCenter, false, kit::theme::kTextDim});
  return root;
}

// Four tiles that light up one after another: the dim ones always show, the
// lit ones are the loader's animation frames.
void AddAnimation(Transform* parent, const kit::Place& place, std::vector<Ref<Image>>& frames) {
  GameObject& row = kit::AddNode(parent, "Animation", place);
  const float step = 44.f;
  for (int i = 0; i < kAnimationFrames; ++i) {
    // Centres the row on its parent: four tiles at a step of 44 sit at -66, -22, 22 and 66.
    const Vec2 at{(static_cast<float>(i) - (kAnimationFrames - 1) * 0.5f) * step, 0.f};
    const std::string n = std::to_string(i);
    kit::AddIcon(&row.transform(), "Dot" + n, kit::Centered({22.f, 22.f}, at), {1.f, 1.f, 1.f, 0.18f});
    Image& lit = kit::AddIcon(&row.transform(), "Frame" + n, kit::Centered({22.f, 22.f}, at), kit::theme::kAccent);
    // Starts off, so just the dim tile beneath shows until the loader switches the frame on. The
    // frames are stored from left to right.
    lit.gameObject().SetActive(false);
    frames.emplace_back(lit);
  }
}

// What AddProgress built, held until a loader takes it. FillDisplay passes on the bar, percentage
// and frames; the held screen hands over the waiting group itself.
struct Display {
  Ref<Slider> bar;
  Ref<Text> percent;
  std::vector<Ref<Image>> frames;
  Ref<GameObject> waiting;
};

// The animation with its caption, the bar and the percentage, in BLOCK from
// TOP (the distance of their top edge below the block's) down.
Display AddProgress(Transform* block, float top) {
  Display d;
  GameObject& waiting = kit::AddNode(block, "Waiting", kit::At(kit::Top, {0.f, top - 45.f}, {kBlock.x, 90.f}));
  d.waiting = Ref<GameObject>(waiting);
  AddCaption(&waiting.transform(), "LOADING", -22.f);
  AddAnimation(&waiting.transform(), kit::At(kit::Top, {0.f, -66.f}, {240.f, 30.f}), d.frames);
  d.bar = Ref<Slider>(kit::AddProgressBar(block, "Bar", kit::At(kit::Top, {0.f, top + kBarY + 120.f}, {700.f, 26.f})));
  d.percent = Ref<Text>(kit::AddLabel(block, "Percent", kit::At(kit::Top, {0.f, top - 170.f}, {300.f, 40.f}), "",
                                      kit::Bold(kit::theme::kHeadingSize)));
  return d;
}

// A template because the loaders are separate types that share these three member names. Another
// loader type works here if it has the same fields.
template <class Loader>
void FillDisplay(Loader& loader, const Display& d) {
  loader.loadingImages = d.frames;
  loader.loadingBar = d.bar;
  loader.loadingText = d.percent;
}

}  // namespace

HeldLoaderScreen AddHeldLoaderScreen(Transform* canvas, std::string name) {
  Transform* block = nullptr;
  GameObject& root = Cover(canvas, std::move(name), block);
  const Display d = AddProgress(block, -120.f);
  auto& loader = root.AddComponent<LoadingManager>();
  FillDisplay(loader, d);
  loader.loadImage = d.waiting;
  Ref<LoadingManager> ref(loader);
  Button& go = kit::AddButton(block, "LoadButton", kit::At(kit::Bottom, {0.f, 50.f}, {300.f, 76.f}), "CONTINUE",
                              kit::Styled(kit::theme::kGo, 30.f), kit::Call(ref, &LoadingManager::SwitchScene));
  go.gameObject().SetActive(false);
  loader.LoadButton = Ref<Button>(go);
  root.SetActive(false);
  return {Ref<GameObject>(root), ref, Ref<Button>(go)};
}

// Has no backdrop, so it neither hides nor blocks what lies behind it. The content reaches 190
// below the top edge of the place, which should be at least that high.
FreeLoaderScreen AddFreeLoaderDisplay(Transform* parent, const kit::Place& place, std::string name) {
  GameObject& root = kit::AddNode(parent, std::move(name), place);
  const Display d = AddProgress(&root.transform(), 0.f);
  // No empty bar while the title waits: they come up when the load starts.
  d.bar.Get()->gameObject().SetActive(false);
  d.percent.Get()->gameObject().SetActive(false);
  auto& loader = root.AddComponent<NewLoading>();
  FillDisplay(loader, d);
  return {Ref<GameObject>(root), Ref<NewLoading>(loader)};
}

Ref<GameObject> AddGarageLoaderScreen(Transform* canvas, std::string name) {
  Transform* block = nullptr;
  GameObject& root = Cover(canvas, std::move(name), block);
  AddCaption(block, "OPENING THE GARAGE...");
  auto& loader = root.AddComponent<LoadingToSelection>();
  loader.LoadingBar = Ref<Image>(kit::AddFillBar(block, "Bar", kit::At(kit::Top, {0.f, kBarY}, {700.f, 26.f})));
  root.SetActive(false);
  return Ref<GameObject>(root);
}

Ref<GameObject> AddOverlayScreen(Transform* canvas, OverlayKind kind, std::string name) {
  Transform* block = nullptr;
  GameObject& root = Cover(canvas, std::move(name), block);
  // The parked selection is the cars standing in the world, not the garage's showroom.
  AddCaption(block, kind == OverlayKind::Park ? "BACK TO THE PARKED CARS..." : "GETTING READY TO DRIVE...");
  Image& bar = kit::AddFillBar(block, "Bar", kit::At(kit::Top, {0.f, kBarY}, {700.f, 26.f}));
  LoadingOverlay& overlay = kind == OverlayKind::Park ? static_cast<LoadingOverlay&>(root.AddComponent<LoadingScreen>())
                                                      : root.AddComponent<LoadingScreenToGameplay>();
  overlay.LoadingBar = Ref<Image>(bar);
  root.SetActive(false);
  return Ref<GameObject>(root);
}

}  // namespace fr::frontend
