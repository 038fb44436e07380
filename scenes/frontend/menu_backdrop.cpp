#include "scenes/frontend/menu_backdrop.h"

#include "scenes/frontend/title_stage.h"
#include "scenes/kit.h"

namespace fr::frontend {

void AddMenuBackdrop(Transform* canvas) {
  GameObject& root = kit::AddNode(canvas, "Backdrop", kit::Fill());
  Transform* r = &root.transform();
  kit::AddFullScreenImage(r, "Sky", {0.05f, 0.06f, 0.1f, 1.f});
  // The lower half a touch lighter, like a road surface under a night sky.
  kit::AddImage(r, "Ground", kit::At(kit::Bottom, {0.f, 150.f}, {4000.f, 300.f}), {0.08f, 0.09f, 0.12f, 1.f});
  kit::AddImage(r, "Horizon", kit::At(kit::Bottom, {0.f, 300.f}, {4000.f, 4.f}), kit::theme::kAccent);
  // Lane marks running to the horizon: shorter and thinner as they recede.
  for (int i = 0; i < 6; ++i) {
    const float k = static_cast<float>(i) / 6.f;
    const float y = 24.f + 270.f * (1.f - (1.f - k) * (1.f - k));
    const float w = 14.f * (1.f - k * 0.8f), h = 44.f * (1.f - k * 0.85f);
    kit::AddImage(r, "Lane" + std::to_string(i), kit::At(kit::Bottom, {0.f, y}, {w, h}), {1.f, 0.85f, 0.4f, 0.35f});
  }
}

void AddMenuStage(Transform* canvas, Component& host) {
  if (Application::isHeadless()) {
    AddMenuBackdrop(canvas);
    return;
  }
  GameObject& root = kit::AddNode(canvas, "Backdrop", kit::Fill());
  kit::AddFullScreenImage(&root.transform(), "Veil", {0.03f, 0.04f, 0.08f, 0.6f});
  AddTitleStageAfterFirstFrame(host);
}

}  // namespace fr::frontend
