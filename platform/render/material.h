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
#include "platform/render/surface_textures.h"
#include "platform/render/texture.h"

namespace fr {

enum class ShaderKind {
  Lit,          // diffuse light, shadows, fog
  Unlit,        // colour and texture only, still fogged
  Transparent,  // lit, alpha blended, drawn after the solid objects
  Sky,          // only as a scene's sky: a gradient, or a texture around the view
};

// How light plays on a lit (or transparent) surface.
enum class Finish : uint8_t {
  Matte,  // diffuse light only
  Paint,  // car paint: colour under a clear coat that mirrors the sky, most at
          // grazing angles, with the sun's highlight moving with the view
  Glass,  // dark, mirroring the sky strongly, with the sun's glint
  Lamp,   // a lamp's lens: its own colour at full strength whatever the light;
          // with "_EMISSION" on it glows brighter still (brake lamps)
};

// Where a material's texture coordinates come from.
enum class TextureMapping : uint8_t {
  MeshUv,  // the mesh's own, times mainTextureScale plus mainTextureOffset
  World,   // the world position in metres, projected along the face's main
           // axis (floors on X/Z, walls on their length and height), times
           // mainTextureScale (tiles a metre): no texture coordinates needed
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
  TextureMapping mapping = TextureMapping::MeshUv;
  Finish finish = Finish::Matte;
  // Drawn only where the sun casts no shadow map (a blob standing in for a shadow).
  bool onlyWithoutShadowMap = false;
  // Added to the lit colour while the "_EMISSION" keyword is on.
  Color emissionColor{1.f, 1.f, 1.f, 1.f};
  // How much of a solid surface's light spills round it as a glow at the
  // levels that draw one (0 none, 1 all of it): lamps and beacons. While
  // "_EMISSION" is on a surface glows at least kEmissionBloom.
  float bloom = 0.f;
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
  // A lit surface of the world showing KIND's texture tinted by TINT, laid
  // in world space with one tile every TILE_METRES (0: the kind's own size).
  static std::shared_ptr<Material> Surface(SurfaceKind kind, Color tint = Color::White(), float tileMetres = 0.f);
  // Car paint of COLOUR (the customisation's colour shows true where the
  // sun and the sky light it fully).
  static std::shared_ptr<Material> CarPaint(Color colour);
  // Glass tinted TINT (its alpha below 1: see-through, drawn after the solid
  // objects) mirroring the sky.
  static std::shared_ptr<Material> Glass(Color tint = {0.12f, 0.16f, 0.2f, 1.f});
  // A lamp of COLOUR. GLOW is what "_EMISSION" adds (brake lamps: the
  // keyword switched on while braking); ON starts with it switched on.
  static std::shared_ptr<Material> Lamp(Color colour, Color glow, bool on = false);
  // An unlit surface of COLOUR that glows BLOOM (see bloom): a lamp's lens, a beacon.
  static std::shared_ptr<Material> Glowing(Color colour, float bloom);
  // A see-through car of COLOUR (a ghost): painted, at ALPHA, casting no shadow.
  static std::shared_ptr<Material> Ghost(Color colour, float alpha = 0.4f);
  static std::shared_ptr<Material> SkyGradient(Color top, Color horizon, Color bottom);
  // An equirectangular panorama around the view.
  static std::shared_ptr<Material> SkyTexture(std::shared_ptr<Texture> panorama);

 private:
  std::vector<std::string> keywords_;
};

inline constexpr std::string_view kEmissionKeyword = "_EMISSION";
inline constexpr float kEmissionBloom = 1.f;

}  // namespace fr
