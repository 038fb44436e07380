/*
 * Builds ready-made materials and keeps each material's set of keywords. The factories start from
 * a colour and a shader kind, then set only the fields that make the look, such as finish,
 * emission, bloom or texture, leaving the rest at their defaults.
 */
#include "platform/render/material.h"

#include <algorithm>

namespace fr {

void Material::EnableKeyword(std::string_view keyword) {
  // Adding only what is absent keeps each keyword in the list once; the comparison is exact, case
  // included.
  if (!IsKeywordEnabled(keyword)) keywords_.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
  std::erase_if(keywords_, [&](const std::string& k) { return k == keyword; });
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

std::shared_ptr<Material> Material::Make(Color c, ShaderKind kind) { return std::make_shared<Material>(c, kind); }

std::shared_ptr<Material> Material::Surface(SurfaceKind kind, Color tint, float tileMetres) {
  auto m = std::make_shared<Material>(tint);
  m->name = std::string(SurfaceName(kind));
  m->mainTexture = SurfaceTextures::Get(kind);
  m->mapping = TextureMapping::World;
  const float metres = tileMetres > 0.f ? tileMetres : SurfaceTileMetres(kind);
  // The scale is repeats per metre: a tile of 2 m gives 0.5. A size of zero or less has already
  // been replaced by the surface's own.
  m->mainTextureScale = Vec2{1.f / metres};
  return m;
}

std::shared_ptr<Material> Material::CarPaint(Color colour) {
  auto m = std::make_shared<Material>(colour);
  m->finish = Finish::Paint;
  return m;
}

std::shared_ptr<Material> Material::Glass(Color tint) {
  // Only a tint with alpha below 1 is blended; at 1 the glass is drawn as a solid lit surface.
  auto m = std::make_shared<Material>(tint, tint.a < 1.f ? ShaderKind::Transparent : ShaderKind::Lit);
  m->finish = Finish::Glass;
  return m;
}

std::shared_ptr<Material> Material::Lamp(Color colour, Color glow, bool on) {
  auto m = std::make_shared<Material>(colour);
  m->finish = Finish::Lamp;
  m->emissionColor = glow;
  m->bloom = 0.6f;
  // The glow colour and bloom are set even for a lamp that is off, so switching it later takes
  // only this keyword.
  if (on) m->EnableKeyword(kEmissionKeyword);
  return m;
}

std::shared_ptr<Material> Material::Glowing(Color colour, float bloom) {
  auto m = std::make_shared<Material>(colour, ShaderKind::Unlit);
  m->bloom = bloom;
  return m;
}

std::shared_ptr<Material> Material::Ghost(Color colour, float alpha) {
  // The given alpha replaces the colour's own.
  auto m = std::make_shared<Material>(Color{colour.r, colour.g, colour.b, alpha}, ShaderKind::Transparent);
  m->finish = Finish::Paint;
  return m;
}

std::shared_ptr<Material> Material::SkyGradient(Color top, Color horizon, Color bottom) {
  auto m = std::make_shared<Material>(Color::White(), ShaderKind::Sky);
  m->skyTopColor = top;
  m->skyHorizonColor = horizon;
  m->skyBottomColor = bottom;
  return m;
}

std::shared_ptr<Material> Material::SkyTexture(std::shared_ptr<Texture> panorama) {
  auto m = std::make_shared<Material>(Color::White(), ShaderKind::Sky);
  m->mainTexture = std::move(panorama);
  return m;
}

}  // namespace fr
