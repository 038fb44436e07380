/*
 * Darkens mesh corners by the way their triangles face. Each triangle is sorted by its normal into
 * underside, wall or open, and lowers a per-corner shade that is applied to the vertices at the
 * end.
 */
#include "platform/render/occlusion.h"

#include <algorithm>
#include <cmath>

namespace fr {

void BakeOcclusion(std::vector<MeshVertex>& vertices, const std::vector<uint32_t>& indices, const OcclusionBake& bake) {
  const size_t n = vertices.size();
  std::vector<float> shade(n, 1.f);
  // Keeps the division by reach below away from zero.
  const float reach = std::max(bake.reach, 0.01f);
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const uint32_t i[3] = {indices[t], indices[t + 1], indices[t + 2]};
    if (i[0] >= n || i[1] >= n || i[2] >= n) continue;
    const Vec3 a = vertices[i[0]].position, b = vertices[i[1]].position, c = vertices[i[2]].position;
    const Vec3 cross = glm::cross(b - a, c - a);
    const float len = glm::length(cross);
    if (len < 1e-9f) continue;
    // The corners' own normals say which way the face looks (a triangle's
    // winding may be either way round).
    Vec3 normal = vertices[i[0]].normal + vertices[i[1]].normal + vertices[i[2]].normal;
    if (glm::length(normal) < 1e-6f) normal = cross / len;
    normal = glm::normalize(normal);
    // A normal's y of 0.5 either way is 30 degrees from level, the border between walls and the
    // rest.
    if (normal.y < -0.5f) {
      for (uint32_t k : i) shade[k] = std::min(shade[k], bake.underside);
      continue;
    }
    if (normal.y > 0.5f) continue;
    const float foot = std::min({a.y, b.y, c.y});
    for (uint32_t k : i) {
      const float h = std::clamp((vertices[k].position.y - foot) / reach, 0.f, 1.f);
      // Smoothstep: with the defaults, a corner 1.5 m up has h = 0.5, s = 0.5 and shade 0.55 +
      // 0.45 * 0.5 = 0.775.
      const float s = h * h * (3.f - 2.f * h);
      shade[k] = std::min(shade[k], bake.feet + (1.f - bake.feet) * s);
    }
  }
  // Baking again can only darken further.
  for (size_t k = 0; k < n; ++k) vertices[k].occlusion = std::min(vertices[k].occlusion, shade[k]);
}

}  // namespace fr
