// The interface's full-window dims folded out of its draw lists: the picture
// they make, worked out by a small compositor here, stays the same, and
// nothing that is not such a dim is touched.
#include "platform/render/gl/interface_dims.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace fr::gl {
namespace {

const ImVec2 kWhite{0.25f, 0.25f};  // the atlas's white texel
const ImTextureID kAtlas = reinterpret_cast<ImTextureID>(static_cast<intptr_t>(7));
constexpr float kW = 200.f, kH = 100.f;

struct Rect {
  ImVec2 tl, br;
  ImU32 col;
  ImVec2 uv = kWhite;
};

// One draw list of one command (whole-window clip unless CLIP) drawing RECTS in order.
struct List {
  ImDrawList list{nullptr};
  List(const std::vector<Rect>& rects, ImVec4 clip = {0.f, 0.f, kW, kH}, ImTextureID tex = kAtlas) {
    list.CmdBuffer.resize(1);
    ImDrawCmd& cmd = list.CmdBuffer[0];
    cmd = ImDrawCmd();
    cmd.ClipRect = clip;
    cmd.TextureId = tex;
    for (const Rect& r : rects) {
      const auto v = static_cast<ImDrawIdx>(list.VtxBuffer.Size);
      for (const ImVec2 p : {r.tl, ImVec2{r.br.x, r.tl.y}, r.br, ImVec2{r.tl.x, r.br.y}}) {
        ImDrawVert vert{};
        vert.pos = p;
        vert.uv = r.uv;
        vert.col = r.col;
        list.VtxBuffer.push_back(vert);
      }
      for (const int k : {0, 1, 2, 0, 2, 3}) list.IdxBuffer.push_back(static_cast<ImDrawIdx>(v + k));
      cmd.ElemCount += 6;
    }
  }
};

struct Data {
  std::vector<ImDrawList*> lists;
  ImDrawData data;
  explicit Data(std::vector<List*> in) {
    for (List* l : in) lists.push_back(&l->list);
    data.Valid = true;
    data.CmdLists = lists.data();
    data.CmdListsCount = static_cast<int>(lists.size());
    data.DisplayPos = {0.f, 0.f};
    data.DisplaySize = {kW, kH};
  }
};

using Rgb = std::array<float, 3>;

// What the lists paint at P over the picture BELOW, blended as the renderer
// blends the interface (each triangle's colour from its first corner; the
// shapes here are plain).
Rgb Composite(const ImDrawData& d, ImVec2 p, Rgb below) {
  auto inside = [](ImVec2 a, ImVec2 b, ImVec2 c, ImVec2 q) {
    auto side = [](ImVec2 u, ImVec2 v, ImVec2 w) { return (v.x - u.x) * (w.y - u.y) - (v.y - u.y) * (w.x - u.x); };
    const float s0 = side(a, b, q), s1 = side(b, c, q), s2 = side(c, a, q);
    const bool anyNeg = s0 < 0 || s1 < 0 || s2<0, anyPos = s0> 0 || s1 > 0 || s2 > 0;
    return !(anyNeg && anyPos) && side(a, b, c) != 0.f;
  };
  for (int n = 0; n < d.CmdListsCount; ++n) {
    const ImDrawList& l = *d.CmdLists[n];
    for (const ImDrawCmd& cmd : l.CmdBuffer)
      for (unsigned i = cmd.IdxOffset; i + 2 < cmd.IdxOffset + cmd.ElemCount; i += 3) {
        const ImDrawVert& a = l.VtxBuffer[l.IdxBuffer[i]];
        if (!inside(a.pos, l.VtxBuffer[l.IdxBuffer[i + 1]].pos, l.VtxBuffer[l.IdxBuffer[i + 2]].pos, p)) continue;
        const float alpha = static_cast<float>((a.col >> IM_COL32_A_SHIFT) & 0xFF) / 255.f;
        for (int k = 0; k < 3; ++k) {
          const float c = static_cast<float>((a.col >> (IM_COL32_R_SHIFT + 8 * k)) & 0xFF) / 255.f;
          below[static_cast<size_t>(k)] = c * alpha + below[static_cast<size_t>(k)] * (1.f - alpha);
        }
      }
  }
  return below;
}

TEST(InterfaceDims, StackedDimsFoldIntoThePictureAndTheShapesBeforeThemWithTheSameResult) {
  const Rgb picture{0.8f, 0.6f, 0.4f};
  // A panel, a dim, a dialog's panel, a second dim over the whole window
  // and past it (a notch), a button; then a second list with a dim of its own and a label.
  const std::vector<Rect> first{{{10, 10}, {60, 60}, IM_COL32(200, 40, 40, 255)},
                                {{0, 0}, {kW, kH}, IM_COL32(0, 0, 0, 107)},
                                {{50, 20}, {150, 80}, IM_COL32(30, 40, 60, 230)},
                                {{-20, -20}, {kW + 20, kH + 20}, IM_COL32(0, 0, 0, 153)},
                                {{120, 40}, {140, 60}, IM_COL32(50, 170, 60, 255)}};
  const std::vector<Rect> second{{{0, 0}, {kW, kH}, IM_COL32(0, 0, 0, 64)},
                                 {{170, 70}, {190, 90}, IM_COL32(255, 255, 255, 128)}};
  const ImVec2 samples[] = {{5, 5}, {20, 20}, {55, 30}, {100, 45}, {130, 50}, {180, 80}, {195, 95}};
  std::vector<Rgb> before;
  {
    List a(first), b(second);
    Data d({&a, &b});
    for (const ImVec2 p : samples) before.push_back(Composite(d.data, p, picture));
  }
  List a(first), b(second);
  Data d({&a, &b});
  const float dim = FoldFullWindowDims(d.data, kAtlas, kWhite);
  EXPECT_NEAR(dim, 1.f - (1.f - 107 / 255.f) * (1.f - 153 / 255.f) * (1.f - 64 / 255.f), 1e-5f);
  const Rgb dimmed{picture[0] * (1.f - dim), picture[1] * (1.f - dim), picture[2] * (1.f - dim)};
  for (size_t i = 0; i < std::size(samples); ++i) {
    const Rgb after = Composite(d.data, samples[i], dimmed);
    for (size_t k = 0; k < 3; ++k)
      EXPECT_NEAR(after[k], before[i][k], 1.5f / 255.f) << "at " << samples[i].x << "," << samples[i].y;
  }
}

TEST(InterfaceDims, WhatIsNotAPlainBlackDimOverTheWholeWindowIsLeftAsItIs) {
  struct Case {
    const char* what;
    Rect rect;
    ImVec4 clip;
    ImTextureID tex;
  };
  const ImVec4 whole{0.f, 0.f, kW, kH};
  const Case cases[] = {
      {"short of the window", {{0, 0}, {kW - 1, kH}, IM_COL32(0, 0, 0, 128)}, whole, kAtlas},
      {"coloured", {{0, 0}, {kW, kH}, IM_COL32(0, 0, 40, 128)}, whole, kAtlas},
      {"clear", {{0, 0}, {kW, kH}, IM_COL32(0, 0, 0, 0)}, whole, kAtlas},
      {"a picture's texels", {{0, 0}, {kW, kH}, IM_COL32(0, 0, 0, 128), {0.f, 0.f}}, whole, kAtlas},
      {"clipped to part of the window", {{0, 0}, {kW, kH}, IM_COL32(0, 0, 0, 128)}, {0.f, 0.f, kW, kH / 2}, kAtlas},
      {"another texture", {{0, 0}, {kW, kH}, IM_COL32(0, 0, 0, 128)}, whole, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    List l({{{10, 10}, {60, 60}, IM_COL32(200, 40, 40, 255)}, c.rect}, c.clip, c.tex);
    const ImVector<ImDrawVert> vertices = l.list.VtxBuffer;
    const ImVector<ImDrawIdx> indices = l.list.IdxBuffer;
    Data d({&l});
    EXPECT_EQ(FoldFullWindowDims(d.data, kAtlas, kWhite), 0.f);
    for (int i = 0; i < vertices.Size; ++i) EXPECT_EQ(l.list.VtxBuffer[i].col, vertices[i].col);
    for (int i = 0; i < indices.Size; ++i) EXPECT_EQ(l.list.IdxBuffer[i], indices[i]);
  }
}

}  // namespace
}  // namespace fr::gl
