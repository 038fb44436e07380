#include "platform/ui/ui_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/log.h"
#include "platform/input.h"
#include "platform/localization.h"
#include "platform/render/render_system.h"
#include "platform/ui/text_fit.h"
#include "platform/ui/ui_system.h"

namespace fr {

namespace {

ImU32 ToImColor(const Color& c) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), Clamp01(c.a)));
}

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Window pixels (origin bottom-left) to ImGui's (origin top-left).
ImVec2 Flip(Vec2 p, float screenH) { return ImVec2(p.x, screenH - p.y); }

// Where the frame-time overlay of BOX pixels goes (its top left, from the
// window's top left): of the corners and the top centre, the one that covers
// the least of the controls laid out now, so it never sits on one that a
// free corner leaves clear.
ImVec2 OverlayPlace(const std::vector<UiElement>& layout, Vec2 screen, ImVec2 box) {
  constexpr float kMargin = 8.f;
  const ImVec2 places[] = {{kMargin, kMargin},
                           {screen.x - box.x - kMargin, kMargin},
                           {(screen.x - box.x) * 0.5f, kMargin},
                           {kMargin, screen.y - box.y - kMargin},
                           {screen.x - box.x - kMargin, screen.y - box.y - kMargin}};
  ImVec2 best = places[0];
  float bestCover = -1.f;
  for (const ImVec2& at : places) {
    // The box in window pixels with the origin at the bottom left, as the layout's.
    const float x0 = at.x, x1 = at.x + box.x, y1 = screen.y - at.y, y0 = y1 - box.y;
    float cover = 0.f;
    for (const UiElement& e : layout) {
      const GameObject& o = *e.object;
      if (!o.GetComponent<Button>() && !o.GetComponent<HoldButton>() && !o.GetComponent<Slider>() &&
          !o.GetComponent<Toggle>())
        continue;
      const float w = std::min(x1, e.rect.max.x) - std::max(x0, e.rect.min.x);
      const float h = std::min(y1, e.rect.max.y) - std::max(y0, e.rect.min.y);
      if (w > 0.f && h > 0.f) cover += w * h;
    }
    if (bestCover < 0.f || cover < bestCover) {
      best = at;
      bestCover = cover;
    }
  }
  return best;
}

// The tint a control puts on its own image: normal, highlighted, pressed, disabled.
Color ButtonTint(const Button& b, bool hovered, bool pressed) {
  // The order sets the priority: disabled beats pressed, and pressed beats highlighted.
  if (!b.interactable) return b.disabledColor;
  if (pressed) return b.pressedColor;
  if (hovered) return b.highlightedColor;
  return b.normalColor;
}

}  // namespace

UiPainter::UiPainter() {
  IMGUI_CHECKVERSION();
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  // The renderer folds each command's vertex offset into 32-bit indices.
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
  const InterfaceFonts faces = AddInterfaceFonts(*io.Fonts);
  regular_ = faces.regular;
  bold_ = faces.bold;
  io.Fonts->Build();
}

UiPainter::~UiPainter() {
  if (context_) ImGui::DestroyContext(context_);
}

ImFontAtlas& UiPainter::fonts() {
  ImGui::SetCurrentContext(context_);
  return *ImGui::GetIO().Fonts;
}

// Text and untextured shapes carry this id in their draw commands, so it has to be set before
// Paint records them.
void UiPainter::SetFontTexture(ImTextureID id) {
  ImGui::SetCurrentContext(context_);
  ImGui::GetIO().Fonts->SetTexID(id);
}

ImDrawData* UiPainter::Paint(Vec2 screen, float dt, const TextureLookup& lookup, const std::string& overlay) {
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(std::max(screen.x, 1.f), std::max(screen.y, 1.f));
  io.DeltaTime = std::max(dt, 1e-4f);
  ImGui::NewFrame();
  ImDrawList& dl = *ImGui::GetBackgroundDrawList();
  const Vec2 pointer = Input::mousePosition();
  const std::vector<UiElement> layout = LayoutInterface(screen);
  for (const UiElement& e : layout) PaintElement(dl, e, screen.y, lookup, pointer);
  // The keyboard's focus: a ring round the focused control, over everything.
  if (const Component* focus = EventSystem::FocusShown() ? EventSystem::FocusedControl() : nullptr)
    for (const UiElement& e : layout)
      if (e.object == &focus->gameObject()) {
        const float pad = 4.f * e.scale;
        const ImVec2 tl = Flip({e.rect.min.x - pad, e.rect.max.y + pad}, screen.y);
        const ImVec2 br = Flip({e.rect.max.x + pad, e.rect.min.y - pad}, screen.y);
        dl.AddRect(tl, br, IM_COL32(255, 196, 40, 255), 10.f * e.scale, 0, std::max(3.f * e.scale, 2.f));
        break;
      }

  if (!overlay.empty()) {
    const float size = 18.f;
    const ImVec2 text = regular_->CalcTextSizeA(size, FLT_MAX, 0.f, overlay.c_str());
    const ImVec2 box(text.x + 12.f, text.y + 8.f);
    const ImVec2 at = OverlayPlace(layout, screen, box);
    dl.AddRectFilled(at, ImVec2(at.x + box.x, at.y + box.y), IM_COL32(0, 0, 0, 170), 6.f);
    dl.AddText(regular_, size, ImVec2(at.x + 6.f, at.y + 4.f), IM_COL32(255, 255, 255, 255), overlay.c_str());
  }
  ImGui::Render();
  return ImGui::GetDrawData();
}

// Parts are drawn in the order they stand here, later ones on top: panel, map, image or plate,
// edge, slider, toggle, wheel, text. An object may carry several of them.
void UiPainter::PaintElement(ImDrawList& dl, const UiElement& e, float screenH, const TextureLookup& lookup,
                             Vec2 pointer) {
  GameObject& o = *e.object;
  const UiRect& r = e.rect;
  if (r.size().x <= 0.f || r.size().y <= 0.f) return;
  // The top edge comes from max.y: in a 600-pixel window, a rectangle from y 100 to 150 runs from
  // 450 to 500 in ImGui's terms.
  const ImVec2 tl = Flip({r.min.x, r.max.y}, screenH);
  const ImVec2 br = Flip({r.max.x, r.min.y}, screenH);

  // The look of a control on this object: its state tints the object's image.
  Color tint = Color::White();
  const bool hovered = r.Contains(pointer);
  // Pointer 0 alone gives a button its pressed look; hold controls use their own held state
  // instead.
  const Component* pressed = EventSystem::PressedControl(0);
  const Button* button = o.GetComponent<Button>();
  const KeyBinding* key = o.GetComponent<KeyBinding>();
  // A bound key shows the button as pressed just as the pointer does.
  const bool keyHeld = key && key->enabled() && key->held();
  if (button && button->enabled()) tint = ButtonTint(*button, hovered, pressed == button || keyHeld);
  const HoldButton* hold = o.GetComponent<HoldButton>();
  if (hold && hold->enabled()) {
    if (!hold->interactable)
      tint = {0.78f, 0.78f, 0.78f, 0.5f};
    else if (hold->held())
      tint = {1.3f, 1.3f, 1.3f, 1.8f};  // held (a finger or its key): it lights up
  }

  if (const Panel* panel = o.GetComponent<Panel>(); panel && panel->enabled())
    dl.AddRectFilled(tl, br, ToImColor(panel->color), panel->cornerRadius * e.scale);

  if (const MiniMap* map = o.GetComponent<MiniMap>(); map && map->enabled()) PaintMiniMap(dl, *map, tl, br, e.scale);

  const Image* image = o.GetComponent<Image>();
  if (image && image->enabled()) {
    const Color c = Multiply(image->color, tint);
    std::shared_ptr<Texture> tex = image->texture;
    // A texture set directly wins; the sprite name is looked up when there is none.
    if (!tex && !image->sprite.empty())
      if (RenderSystem* rs = RenderSystem::Find()) tex = rs->FindSprite(image->sprite);
    // Without a texture or a lookup the id stays empty, and the branches below draw a plain
    // coloured shape instead.
    ImTextureID id = tex && lookup ? lookup(tex) : ImTextureID{};
    const float fill = Clamp01(image->fillAmount);
    const float rounding = image->cornerRadius * e.scale;
    if (fill >= 1.f) {
      if (id)
        dl.AddImageRounded(id, tl, br, ImVec2(0, 0), ImVec2(1, 1), ToImColor(c), rounding);
      else
        dl.AddRectFilled(tl, br, ToImColor(c), rounding);
    } else if (fill > 0.f && image->fillMethod == FillMethod::Horizontal) {
      // The texture's right edge is cut by the same share as the rectangle, so the picture is
      // cropped, not squeezed: fill 0.25 on a 200-pixel bar shows the left quarter in 50 pixels.
      const ImVec2 br2(tl.x + (br.x - tl.x) * fill, br.y);
      if (id)
        dl.AddImage(id, tl, br2, ImVec2(0, 0), ImVec2(fill, 1), ToImColor(c));
      else
        dl.AddRectFilled(tl, br2, ToImColor(c), rounding);
    } else if (fill > 0.f && image->fillMethod == FillMethod::Vertical) {
      // Fills from the bottom up. With fill 0.3 and a height of 100, drawing starts 70 pixels down
      // and the texture at v 0.7.
      const ImVec2 tl2(tl.x, br.y - (br.y - tl.y) * fill);
      if (id)
        dl.AddImage(id, tl2, br, ImVec2(0, 1.f - fill), ImVec2(1, 1), ToImColor(c));
      else
        dl.AddRectFilled(tl2, br, ToImColor(c), rounding);
    } else if (fill > 0.f) {
      // Radial: a fan from the centre, starting at the bottom and running clockwise.
      const ImVec2 center((tl.x + br.x) * 0.5f, (tl.y + br.y) * 0.5f);
      const ImVec2 half((br.x - tl.x) * 0.5f, (br.y - tl.y) * 0.5f);
      // More of the circle gets more triangles: fill 0.5 gives 32, while 0.02 would give 1 and is
      // raised to 4.
      const int steps = std::max(4, static_cast<int>(64.f * fill));
      const ImU32 col = ToImColor(c);
      // The raw triangles below use whichever texture is current. Without an id that is the font
      // atlas, whose white pixel leaves the vertex colour unchanged.
      if (id) dl.PushTextureID(id);
      const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
      auto pointAt = [&](float a) {
        // Angle 0 points down (screen +y), clockwise as seen on screen.
        const float dx = -std::sin(a), dy = std::cos(a);
        // Stretches the direction until it meets the rectangle's edge. With half sizes 50 and 20,
        // angle 0 gives k 20, the middle of the bottom edge, and a quarter turn gives k 50, the
        // middle of the left edge.
        const float k = 1.f / std::max(std::abs(dx) / std::max(half.x, 1e-3f), std::abs(dy) / std::max(half.y, 1e-3f));
        return ImVec2(center.x + dx * k, center.y + dy * k);
      };
      auto uvOf = [&](ImVec2 p) {
        return id ? ImVec2((p.x - tl.x) / std::max(br.x - tl.x, 1e-3f), (p.y - tl.y) / std::max(br.y - tl.y, 1e-3f))
                  : white;
      };
      const float total = fill * 2.f * std::numbers::pi_v<float>;
      // The reserved counts must match what the loop writes: three PrimVtx calls a step, each
      // adding one vertex and one index.
      dl.PrimReserve(steps * 3, steps * 3);
      for (int i = 0; i < steps; ++i) {
        const ImVec2 a = pointAt(total * static_cast<float>(i) / static_cast<float>(steps));
        const ImVec2 b = pointAt(total * static_cast<float>(i + 1) / static_cast<float>(steps));
        dl.PrimVtx(center, uvOf(center), col);
        dl.PrimVtx(a, uvOf(a), col);
        dl.PrimVtx(b, uvOf(b), col);
      }
      // Popped only after the triangles are written, so that later shapes go back to the font
      // atlas.
      if (id) dl.PopTextureID();
    }
  } else if ((button && button->enabled()) || (hold && hold->enabled())) {
    // A control without an image of its own gets a plain plate.
    dl.AddRectFilled(tl, br, ToImColor(Multiply({0.16f, 0.17f, 0.2f, 0.8f}, tint)), 10.f * e.scale);
  }

  // A driving control keeps a dark edge, so it reads over a bright sky or grass too.
  if (hold && hold->enabled())
    dl.AddRect(tl, br, IM_COL32(0, 0, 0, 110), (image ? image->cornerRadius : 10.f) * e.scale, 0,
               std::max(1.5f, 2.5f * e.scale));

  if (const Slider* slider = o.GetComponent<Slider>(); slider && slider->enabled()) {
    const float h = br.y - tl.y;
    const float midY = (tl.y + br.y) * 0.5f;
    // The track is inset by the knob's radius at both ends, so the knob stays inside the
    // rectangle: at height 40 the radius is 18 and the centre stops 18 pixels from either side.
    const float knobR = h * 0.45f;
    const float x0 = tl.x + knobR, x1 = br.x - knobR;
    const float t = slider->normalizedValue();
    const float kx = x0 + (x1 - x0) * t;
    if (!slider->showHandle) {
      // A progress bar: the whole height, filled from the left.
      const float r = h * 0.5f;
      dl.AddRectFilled(tl, br, ToImColor({0.06f, 0.07f, 0.09f, 0.9f}), r);
      // The filled part is at least as wide as the bar is high, to keep its rounded ends whole: on
      // a bar 200 by 20, t 0.02 would give 4 pixels and is drawn as 20. The inner min stops it
      // outgrowing a bar narrower than it is high, and zero draws nothing.
      if (t > 0.f)
        dl.AddRectFilled(tl, ImVec2(std::max(tl.x + (br.x - tl.x) * t, tl.x + std::min(h, br.x - tl.x)), br.y),
                         ToImColor({0.98f, 0.62f, 0.1f, 1.f}), r);
    } else {
      const float alpha = slider->interactable ? 1.f : 0.5f;
      dl.AddRectFilled(ImVec2(x0, midY - h * 0.14f), ImVec2(x1, midY + h * 0.14f),
                       ToImColor({0.1f, 0.1f, 0.12f, 0.85f * alpha}), h * 0.14f);
      dl.AddRectFilled(ImVec2(x0, midY - h * 0.14f), ImVec2(kx, midY + h * 0.14f),
                       ToImColor({0.98f, 0.72f, 0.12f, alpha}), h * 0.14f);
      dl.AddCircleFilled(ImVec2(kx, midY), knobR, ToImColor({1.f, 1.f, 1.f, alpha}), 24);
    }
  }

  if (const Toggle* toggle = o.GetComponent<Toggle>(); toggle && toggle->enabled()) {
    // The box is a square at the left, centred in height: a 200 by 40 rectangle gets a 40-pixel
    // box and leaves the rest free.
    const float side = std::min(br.x - tl.x, br.y - tl.y);
    const ImVec2 b0(tl.x, (tl.y + br.y - side) * 0.5f), b1(tl.x + side, (tl.y + br.y + side) * 0.5f);
    dl.AddRectFilled(b0, b1, ToImColor({0.1f, 0.1f, 0.12f, 0.85f}), side * 0.15f);
    if (toggle->isOn()) {
      // The tick's corners are shares of the box side, so it scales with the box; two lines meet
      // at p1.
      const ImVec2 p0(b0.x + side * 0.22f, b0.y + side * 0.52f), p1(b0.x + side * 0.43f, b0.y + side * 0.74f),
          p2(b0.x + side * 0.8f, b0.y + side * 0.28f);
      dl.AddLine(p0, p1, ToImColor({0.98f, 0.72f, 0.12f, 1.f}), side * 0.12f);
      dl.AddLine(p1, p2, ToImColor({0.98f, 0.72f, 0.12f, 1.f}), side * 0.12f);
    }
  }

  if (const WheelGraphic* wheel = o.GetComponent<WheelGraphic>(); wheel && wheel->enabled())
    PaintSteeringWheel(dl, *wheel, ImVec2((tl.x + br.x) * 0.5f, (tl.y + br.y) * 0.5f),
                       std::min(br.x - tl.x, br.y - tl.y) * 0.5f);

  if (const Text* text = o.GetComponent<Text>(); text && text->enabled() && !text->text.empty()) {
    // A disabled button's caption fades with it.
    const Transform* up = o.transform().parent();
    // Looks at the direct parent alone, so a caption nested deeper does not fade.
    const Button* owner = up ? up->gameObject().GetComponent<Button>() : nullptr;
    PaintText(dl, *text, r, e.scale, screenH, owner && owner->enabled() && !owner->interactable ? 0.4f : 1.f);
  }
}

// A rim, three spokes and a hub, turned by the wheel's angle, with a mark at
// the top of the rim so the turn reads at a glance.
void UiPainter::PaintSteeringWheel(ImDrawList& dl, const WheelGraphic& wheel, ImVec2 center, float radius) {
  if (radius <= 2.f) return;
  const float turn = wheel.angle() * std::numbers::pi_v<float> / 180.f;
  const float alpha = wheel.held() ? 0.95f : 0.75f;
  const ImU32 rim = ToImColor({0.92f, 0.93f, 0.95f, alpha});
  const ImU32 spoke = ToImColor({0.8f, 0.82f, 0.86f, alpha});
  const float rimWidth = radius * 0.16f;
  const float rimRadius = radius - rimWidth * 0.5f;
  // Screen y grows downwards: angle 0 is the top of the wheel, turning clockwise.
  auto at = [&](float a, float dist) { return ImVec2(center.x + std::sin(a) * dist, center.y - std::cos(a) * dist); };
  dl.AddCircle(center, rimRadius, rim, 48, rimWidth);
  constexpr float kHalfPi = std::numbers::pi_v<float> * 0.5f;
  for (float a : {-kHalfPi, kHalfPi, 2.f * kHalfPi})
    dl.AddLine(at(turn + a, radius * 0.2f), at(turn + a, rimRadius), spoke, radius * 0.13f);
  dl.AddCircleFilled(center, radius * 0.24f, rim, 32);
  dl.PathArcTo(center, rimRadius, turn - kHalfPi - 0.16f, turn - kHalfPi + 0.16f, 8);
  dl.PathStroke(ToImColor({1.f, 0.62f, 0.1f, 1.f}), 0, rimWidth * 1.05f);
}

void UiPainter::PaintMiniMap(ImDrawList& dl, const MiniMap& map, ImVec2 tl, ImVec2 br, float scale) {
  const ImVec2 c((tl.x + br.x) * 0.5f, (tl.y + br.y) * 0.5f);
  const float half = std::min(br.x - tl.x, br.y - tl.y) * 0.5f;
  if (half <= 1.f) return;
  const float rounding = 14.f * scale;
  dl.AddRectFilled(tl, br, ToImColor(map.background), rounding);
  // Map units to pixels: y up on the map is up on the screen.
  auto px = [&](Vec2 m) { return ImVec2(c.x + m.x * half, c.y - m.y * half); };
  const float pixelsPerMetre = half / std::max(map.range, 1e-3f);
  // How far the element reaches in map units (1 along its shorter side).
  const float ex = (br.x - tl.x) * 0.5f / half, ey = (br.y - tl.y) * 0.5f / half;
  dl.PushClipRect(tl, br, true);
  for (const MiniMap::Line& l : map.lines) {
    const Vec2 a = map.MapPoint(l.a), b = map.MapPoint(l.b);
    // Lines wholly off to one side are skipped (the clip would hide them anyway).
    if ((a.x > ex + 0.5f && b.x > ex + 0.5f) || (a.x < -ex - 0.5f && b.x < -ex - 0.5f) ||
        (a.y > ey + 0.5f && b.y > ey + 0.5f) || (a.y < -ey - 0.5f && b.y < -ey - 0.5f))
      continue;
    dl.AddLine(px(a), px(b), ToImColor(l.color), std::max(1.5f, l.width * pixelsPerMetre));
  }
  const ImU32 edge = IM_COL32(0, 0, 0, 200);
  if (map.route.size() >= 2) {
    const float w = std::max(2.f, map.routeWidth * scale);
    for (size_t i = 0; i + 1 < map.route.size(); ++i) {
      const Vec2 a = map.MapPoint(map.route[i]), b = map.MapPoint(map.route[i + 1]);
      dl.AddLine(px(a), px(b), edge, w + 2.f * std::max(1.f, scale));
    }
    for (size_t i = 0; i + 1 < map.route.size(); ++i) {
      const ImVec2 a = px(map.MapPoint(map.route[i])), b = px(map.MapPoint(map.route[i + 1]));
      dl.AddLine(a, b, ToImColor(map.routeColor), w);
      dl.AddCircleFilled(b, w * 0.5f, ToImColor(map.routeColor), 8);
    }
  }
  for (const MiniMap::Marker& m : map.markers) {
    // Anywhere on the element (wider than the square on a wide map), else
    // pinned to the square's rim or left off.
    const Vec2 q = map.MapPoint(m.at);
    MiniMap::Placed p{q, std::abs(q.x) <= ex && std::abs(q.y) <= ey, false};
    if (!p.onMap) p = map.Place(m);
    if (!p.onMap) continue;
    const float r = m.size * 0.5f * scale;
    if (p.pinned) {
      // On the rim, a wedge pointing out towards the marker.
      const Vec2 dir = glm::normalize(p.at);
      const Vec2 side{-dir.y, dir.x};
      const Vec2 tip = p.at * 0.97f;
      const float k = r * 1.5f / half;
      const Vec2 base = tip - dir * (k * 1.6f);
      const ImVec2 t = px(tip), b1 = px(base + side * k), b2 = px(base - side * k);
      dl.AddTriangleFilled(t, b1, b2, ToImColor(m.color));
      dl.AddTriangle(t, b1, b2, edge, std::max(1.f, 1.5f * scale));
      continue;
    }
    const ImVec2 at = px(p.at);
    switch (m.shape) {
      case MiniMap::MarkerShape::Dot:
        dl.AddCircleFilled(at, r, ToImColor(m.color), 16);
        dl.AddCircle(at, r, edge, 16, std::max(1.f, 1.5f * scale));
        break;
      case MiniMap::MarkerShape::Ring:
        dl.AddCircle(at, r, edge, 20, std::max(2.f, 5.f * scale));
        dl.AddCircle(at, r, ToImColor(m.color), 20, std::max(1.5f, 3.f * scale));
        break;
      case MiniMap::MarkerShape::Square:
        dl.AddRectFilled(ImVec2(at.x - r, at.y - r), ImVec2(at.x + r, at.y + r), ToImColor(m.color), r * 0.3f);
        dl.AddRect(ImVec2(at.x - r, at.y - r), ImVec2(at.x + r, at.y + r), edge, r * 0.3f, 0,
                   std::max(1.f, 1.5f * scale));
        break;
    }
  }
  // The player: an arrow at its place, pointing the way the car faces.
  const float a = map.playerSize * 0.5f * scale;
  const ImVec2 at = px(map.MapPoint(map.player));
  const float turn = glm::radians(map.playerHeading - map.heading);
  // Screen y grows downwards; the arrow's own frame has its tip at -y.
  auto rot = [&](float x, float y) {
    const float cs = std::cos(turn), sn = std::sin(turn);
    return ImVec2(at.x + x * cs - y * sn, at.y + x * sn + y * cs);
  };
  const ImVec2 tip = rot(0.f, -a), left = rot(-a * 0.75f, a * 0.8f), right = rot(a * 0.75f, a * 0.8f),
               notch = rot(0.f, a * 0.35f);
  // Two triangles: the notched arrow is not convex.
  dl.AddTriangleFilled(tip, right, notch, ToImColor(map.playerColor));
  dl.AddTriangleFilled(tip, notch, left, ToImColor(map.playerColor));
  const ImVec2 outline[4] = {tip, right, notch, left};
  dl.AddPolyline(outline, 4, edge, ImDrawFlags_Closed, std::max(1.f, 2.f * scale));
  dl.PopClipRect();
  dl.AddRect(tl, br, IM_COL32(255, 255, 255, 150), rounding, 0, std::max(1.f, 2.f * scale));
}

void UiPainter::PaintText(ImDrawList& dl, const Text& t, const UiRect& r, float scale, float screenH, float alpha) {
  ImFont* font = t.bold ? bold_ : regular_;
  // Game state keeps the English text; the player reads it in their language.
  const TextFit fit = FitText(*font, Localization::Translate(t.text), t.fontSize * scale, r.size());
  const float size = fit.size;
  const float lineH = size * 1.15f;
  const float totalH = fit.extent.y;
  const int a = static_cast<int>(t.alignment);
  const int row = a / 3, col = a % 3;  // row 0 upper; col 0 left
  // Top of the block in ImGui coordinates.
  const float top = screenH - r.max.y;
  const float boxH = r.size().y;
  float y = row == 0 ? top : row == 1 ? top + (boxH - totalH) * 0.5f : top + boxH - totalH;
  const Color c{t.color.r, t.color.g, t.color.b, t.color.a * alpha};
  const ImU32 color = ToImColor(c);
  const ImU32 edge = ToImColor({0.f, 0.f, 0.f, 0.75f * Clamp01(c.a)});
  const float o = std::max(1.f, size * 0.05f);
  const float width = r.size().x;
  for (const std::string& line : fit.lines) {
    const float lineW = font->CalcTextSizeA(size, FLT_MAX, 0.f, line.c_str(), line.c_str() + line.size()).x;
    const float x = col == 0 ? r.min.x : col == 1 ? r.min.x + (width - lineW) * 0.5f : r.max.x - lineW;
    const ImVec2 pos(std::round(x), std::round(y));
    const char* begin = line.c_str();
    const char* end = begin + line.size();
    if (t.outline && begin != end) {
      const ImVec2 offs[4] = {{-o, 0}, {o, 0}, {0, -o}, {0, o}};
      for (const ImVec2& d : offs) dl.AddText(font, size, ImVec2(pos.x + d.x, pos.y + d.y), edge, begin, end);
    }
    dl.AddText(font, size, pos, color, begin, end);
    y += lineH;
  }
}

}  // namespace fr
