// Materials: how a surface looks. Shared by every renderer that holds the same
// shared_ptr (a keyword switched on a shared material lights every user up);
// MeshRenderer::material() makes a per-object copy on first use.
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/render/texture.h"

namespace fr {

enum class ShaderKind {
  Lit,          // diffuse light, shadows, fog
  Unlit,        // colour and texture only, still fogged
  Transparent,  // lit, alpha blended, drawn after the solid objects
  Sky,          // only as a scene's sky: a gradient, or a texture around the view
};

class Material {
 public:
  Material() = default;
  explicit Material(Color c, ShaderKind kind = ShaderKind::Lit) : color(c), shader(kind) {}

  std::string name;
  Color color = Color::White();
  ShaderKind shader = ShaderKind::Lit;
  std::shared_ptr<Texture> mainTexture;
  Vec2 mainTextureOffset{0.f};
  Vec2 mainTextureScale{1.f};
  // Added to the lit colour while the "_EMISSION" keyword is on.
  Color emissionColor{1.f, 1.f, 1.f, 1.f};
  // Sky only: the gradient from straight down through the horizon to straight up.
  Color skyTopColor{0.25f, 0.47f, 0.85f, 1.f};
  Color skyHorizonColor{0.74f, 0.84f, 0.95f, 1.f};
  Color skyBottomColor{0.36f, 0.36f, 0.38f, 1.f};

  // Keywords switch shader features; "_EMISSION" makes the material glow.
  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  const std::vector<std::string>& keywords() const { return keywords_; }

  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

  static std::shared_ptr<Material> Make(Color c, ShaderKind kind = ShaderKind::Lit);
  static std::shared_ptr<Material> SkyGradient(Color top, Color horizon, Color bottom);
  // An equirectangular panorama around the view.
  static std::shared_ptr<Material> SkyTexture(std::shared_ptr<Texture> panorama);

 private:
  std::vector<std::string> keywords_;
};

inline constexpr std::string_view kEmissionKeyword = "_EMISSION";

}  // namespace fr
