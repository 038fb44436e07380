/*
 * Builds a dark patch from a generated texture and a flat quad, and hangs it under a parent
 * object. The fade lives in the texture's alpha, the size in the child's local scale and the
 * height in its local position. The renderer holds one material for the blobs to share, while each
 * blob gets a quad of its own.
 */
#include "platform/render/blob_shadow.h"

#include <algorithm>
#include <cmath>

#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"

namespace fr {

namespace {

constexpr int kBlobSide = 64;

std::shared_ptr<Material> MakeBlobMaterial() {
  std::vector<uint8_t> px(static_cast<size_t>(kBlobSide * kBlobSide) * 4, 0);
  for (int y = 0; y < kBlobSide; ++y)
    for (int x = 0; x < kBlobSide; ++x) {
      // A rounded rectangle's distance from its middle, soft all the way out.
      const float u = std::abs((static_cast<float>(x) + 0.5f) / kBlobSide * 2.f - 1.f);
      const float v = std::abs((static_cast<float>(y) + 0.5f) / kBlobSide * 2.f - 1.f);
      const float d = std::pow(std::pow(u, 4.f) + std::pow(v, 4.f), 0.25f);
      // Full up to d = 0.4 and clear from d = 1; at d = 0.7, a is 0.5 and the stored alpha is 64.
      const float a = std::clamp((1.f - d) / 0.6f, 0.f, 1.f);
      px[static_cast<size_t>(y * kBlobSide + x) * 4 + 3] = static_cast<uint8_t>(std::lround(a * a * 255.f));
    }
  auto tex = std::make_shared<Texture>(kBlobSide, kBlobSide, std::move(px));
  tex->repeat = false;
  auto m = std::make_shared<Material>(Color{0.f, 0.f, 0.f, 0.7f}, ShaderKind::Transparent);
  m->name = "Blob Shadow";
  m->finish = Finish::Lamp;  // unlit: the patch is as dark in the sun as out of it
  m->mainTexture = std::move(tex);
  m->onlyWithoutShadowMap = true;
  return m;
}

// One unit along X and Z, centred on the origin, so the scale set in AddBlobShadow is the
// footprint itself.
std::shared_ptr<Mesh> Quad() {
  std::vector<MeshVertex> v = {
      {{-0.5f, 0.f, -0.5f}, {0.f, 1.f, 0.f}, {0.f, 0.f}},
      {{0.5f, 0.f, -0.5f}, {0.f, 1.f, 0.f}, {1.f, 0.f}},
      {{0.5f, 0.f, 0.5f}, {0.f, 1.f, 0.f}, {1.f, 1.f}},
      {{-0.5f, 0.f, 0.5f}, {0.f, 1.f, 0.f}, {0.f, 1.f}},
  };
  // Both windings: seen from above whatever the view's mirroring.
  return std::make_shared<Mesh>(std::move(v), std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2});
}

}  // namespace

std::shared_ptr<Material> BlobShadowMaterial() {
  RenderSystem* rs = RenderSystem::Find();
  if (!rs) return MakeBlobMaterial();
  // A reference to the renderer's own slot, so the assignment below fills it for later calls.
  std::shared_ptr<Material>& m = rs->blobShadowMaterial();
  if (!m) m = MakeBlobMaterial();
  return m;
}

GameObject& AddBlobShadow(Transform& parent, Vec2 footprint, float lift) {
  GameObject& go = parent.gameObject().scene().CreateObject("Blob Shadow", &parent);
  go.transform().SetLocalPosition({0.f, lift, 0.f});
  // The floor of 0.01 keeps a zero or negative footprint from collapsing or mirroring the quad.
  go.transform().SetLocalScale({std::max(footprint.x, 0.01f), 1.f, std::max(footprint.y, 0.01f)});
  auto& r = go.AddComponent<MeshRenderer>();
  r.mesh = Quad();
  r.sharedMaterial = BlobShadowMaterial();
  r.castShadows = false;
  return go;
}

}  // namespace fr
