#include "platform/render/gl/interface_dims.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace fr::gl {

namespace {

// A dim found: the list and index (of its first triangle) where it is drawn, and its alpha.
struct Dim {
  int list;
  unsigned first;
  float alpha;
};

// The six indices at AT draw a full-display black rectangle of the white texel
// (ImDrawList's PrimRect: corners v..v+3, triangles v,v+1,v+2 and v,v+2,v+3).
// Its alpha, or 0 when it is not one.
float DimAt(const ImDrawList& list, const ImDrawCmd& cmd, unsigned at, ImVec2 white, ImVec2 lo, ImVec2 hi) {
  if (at + 6 > cmd.IdxOffset + cmd.ElemCount) return 0.f;
  const ImDrawIdx* idx = list.IdxBuffer.Data + at;
  const unsigned v = idx[0];
  if (idx[1] != v + 1 || idx[2] != v + 2 || idx[3] != v || idx[4] != v + 2 || idx[5] != v + 3) return 0.f;
  if (v + cmd.VtxOffset + 4 > static_cast<unsigned>(list.VtxBuffer.Size)) return 0.f;
  const ImDrawVert* c = list.VtxBuffer.Data + v + cmd.VtxOffset;
  const ImU32 col = c[0].col;
  if ((col & ~IM_COL32_A_MASK) != 0 || (col & IM_COL32_A_MASK) == 0) return 0.f;  // black, not clear
  for (int k = 0; k < 4; ++k)
    if (c[k].col != col || c[k].uv.x != white.x || c[k].uv.y != white.y) return 0.f;
  const ImVec2 tl = c[0].pos, br = c[2].pos;
  if (c[1].pos.x != br.x || c[1].pos.y != tl.y || c[3].pos.x != tl.x || c[3].pos.y != br.y) return 0.f;
  if (tl.x > lo.x || tl.y > lo.y || br.x < hi.x || br.y < hi.y) return 0.f;
  return static_cast<float>((col >> IM_COL32_A_SHIFT) & 0xFF) / 255.f;
}

ImU32 Darken(ImU32 col, float keep) {
  auto channel = [&](int shift) {
    const float c = static_cast<float>((col >> shift) & 0xFF) * keep;
    return static_cast<ImU32>(std::min(255.f, c + 0.5f)) << shift;
  };
  return channel(IM_COL32_R_SHIFT) | channel(IM_COL32_G_SHIFT) | channel(IM_COL32_B_SHIFT) | (col & IM_COL32_A_MASK);
}

}  // namespace

float FoldFullWindowDims(ImDrawData& data, ImTextureID atlas, ImVec2 whiteUv) {
  if (whiteUv.x < 0.f || data.CmdListsCount <= 0) return 0.f;
  const ImVec2 lo = data.DisplayPos;
  const ImVec2 hi{data.DisplayPos.x + data.DisplaySize.x, data.DisplayPos.y + data.DisplaySize.y};
  std::vector<Dim> dims;
  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList& list = *data.CmdLists[n];
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      if (cmd.UserCallback || cmd.GetTexID() != atlas) continue;
      if (cmd.ClipRect.x > lo.x || cmd.ClipRect.y > lo.y || cmd.ClipRect.z < hi.x || cmd.ClipRect.w < hi.y) continue;
      for (unsigned at = cmd.IdxOffset; at + 6 <= cmd.IdxOffset + cmd.ElemCount; at += 3)
        if (const float a = DimAt(list, cmd, at, whiteUv, lo, hi); a > 0.f) {
          dims.push_back({n, at, a});
          at += 3;  // its second triangle
        }
    }
  }
  if (dims.empty()) return 0.f;

  // Backwards through the lists: KEEP is how much of a colour drawn here the
  // dims after it leave (1 after the last). Each vertex belongs to one shape,
  // whose indices all lie together, so it is darkened once, where it is met.
  float keep = 1.f;
  size_t next = dims.size();  // dims[next..] lie after the point reached
  std::vector<uint8_t> seen;
  for (int n = data.CmdListsCount - 1; n >= 0; --n) {
    ImDrawList& list = *data.CmdLists[n];
    seen.assign(static_cast<size_t>(list.VtxBuffer.Size), 0);
    for (int ci = list.CmdBuffer.Size - 1; ci >= 0; --ci) {
      const ImDrawCmd& cmd = list.CmdBuffer[ci];
      if (cmd.UserCallback || cmd.ElemCount < 3) continue;
      for (unsigned at = cmd.IdxOffset + (cmd.ElemCount / 3 - 1) * 3;; at -= 3) {
        if (next > 0 && dims[next - 1].list == n && dims[next - 1].first + 3 == at) {
          // The dim's two triangles: nothing to draw, and what lies before it is darkened by it too.
          --next;
          keep *= 1.f - dims[next].alpha;
          for (unsigned k = 0; k < 6; ++k) list.IdxBuffer.Data[at - 3 + k] = list.IdxBuffer.Data[at - 3];
          if (at - 3 == cmd.IdxOffset) break;
          at -= 3;
          continue;
        }
        if (keep < 1.f)
          for (unsigned k = 0; k < 3; ++k) {
            const size_t v = list.IdxBuffer.Data[at + k] + cmd.VtxOffset;
            if (v < seen.size() && !seen[v]) {
              seen[v] = 1;
              list.VtxBuffer.Data[v].col = Darken(list.VtxBuffer.Data[v].col, keep);
            }
          }
        if (at == cmd.IdxOffset) break;
      }
    }
  }
  return 1.f - keep;
}

}  // namespace fr::gl
