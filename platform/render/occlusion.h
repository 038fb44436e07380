// Ambient occlusion baked into static geometry's corners (MeshVertex::occlusion):
// walls darken towards their feet, where the ground and the street hide
// half the sky, and undersides are shut in. Worked out from the triangles
// alone, once, where the world's static pieces are merged; the renderer only
// reads the number. Any thread (plain data).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/mesh.h"

namespace fr {

struct OcclusionBake {
  float feet = 0.55f;      // occlusion where a wall meets what it stands on
  float reach = 3.f;       // metres up a wall the darkening fades out over
  float underside = 0.5f;  // faces turned to the ground
};

// Sets VERTICES' occlusion from the triangles of INDICES: a corner of a wall
// (a face within 60 degrees of vertical) by its height above the foot of its
// triangle; a corner of a face turned down to UNDERSIDE; a corner shared by
// several faces keeps the darkest. Leaves upward faces open. Indices past
// the vertices are skipped.
void BakeOcclusion(std::vector<MeshVertex>& vertices, const std::vector<uint32_t>& indices,
                   const OcclusionBake& bake = {});

}  // namespace fr
