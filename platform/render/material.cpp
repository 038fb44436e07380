/*
 * Keeps a material's list of keywords and builds ready-made materials. The keywords are a plain
 * vector searched from the front, and the builders set only what their arguments cover, leaving
 * the rest at the class defaults.
 */
#include "platform/render/material.h"

#include <algorithm>

namespace fr {

void Material::EnableKeyword(std::string_view keyword) {
  // A keyword is stored at most once, however often it is enabled, so the list does not grow with
  // repeated calls.
  if (!IsKeywordEnabled(keyword)) keywords_.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
  std::erase_if(keywords_, [&](const std::string& k) { return k == keyword; });
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

std::shared_ptr<Material> Material::Make(Color c, ShaderKind kind) { return std::make_shared<Material>(c, kind); }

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
