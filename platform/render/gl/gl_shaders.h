// The renderer's shader sources, each after its context's header (see
// gl::ContextInfo::shaderHeader): GLSL 3.30 core and GLSL ES 3.00 alike, so
// nothing here may use what only one of them has. A fragment shader that
// works only on colours may lower its default float precision to mediump,
// which phones (and Mesa on ES) work out in 16-bit floats; texture
// coordinates and texel steps stay highp there, as 16 bits miss the texel
// they mean on a full-size image or the font atlas.
#pragma once

namespace fr::gl::shaders {

// SHADOW_MODE (0 none, 1 one filtered tap, 2 soft), GLOSS (0 matte,
// 1 paint and glass), UNLIT (1: colour and texture only, for lamps, glows
// and unlit surfaces) and HAS_TEX (0: the material's colour alone, no
// texture read) are fixed when the program is built: the software
// rasterizer runs both sides of a branch, so what a surface does not need
// is compiled out rather than skipped. Light is linear:
// colours come in as sRGB, are squared into linear light (close to the
// sRGB curve at a fraction of its cost), lit, tone mapped (a shoulder above
// 0.75 only, so lit colours below it come back exactly as given) and
// written back as sRGB; the fog is mixed in last in sRGB, so it meets the
// sky's horizon colour exactly. The diffuse light is worked out at the
// corners and blended across the faces; a pixel only looks its shadow up,
// and the fog reads the depth the rasterizer has anyway: on a software
// rasterizer every value carried to the pixels costs, so only the glossy
// program carries a normal and a view direction. Both halves are compiled
// only behind GlBackend::Lit's lines that define the variant: SHADOW_MODE,
// GLOSS, UNLIT and HAS_TEX.
inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aShade;  // rgb: the corner's tint; a: baked ambient occlusion, 1 open
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform mat3 uNormalMat;
uniform vec3 uLightDir;
uniform vec3 uLightColor;  // linear
uniform vec3 uAmbSky;      // linear
uniform vec3 uAmbGround;   // linear
#if HAS_TEX != 0
uniform int uWorldUv;
uniform vec2 uUvOffset;
uniform vec2 uUvScale;
out vec2 vUv;
#endif
#if UNLIT == 0
out vec3 vAmbient;
out vec4 vSun;  // rgb: the sunlight on this face, a: its angle term (for the shadow bias)
#endif
#if SHADOW_MODE != 0
out vec4 vLight;
#endif
#if GLOSS != 0
uniform vec3 uCameraPos;
out vec3 vNormal;
out vec3 vView;
#endif
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vec3 n = normalize(uNormalMat * aNormal);
#if HAS_TEX != 0
  vec2 uv = aUv;
  if (uWorldUv == 1) {
    vec3 a = abs(n);
    uv = a.y >= a.x && a.y >= a.z ? world.xz : (a.x >= a.z ? vec2(world.z, world.y) : world.xy);
  }
  vUv = uv * uUvScale + uUvOffset;
#endif
#if UNLIT == 0
  float ndl = max(dot(n, -uLightDir), 0.0);
  // The tint scales the light rather than the colour, which is the same
  // for a matte surface and carries nothing more to the pixels.
  vec3 tint = aShade.rgb * aShade.rgb;
  vAmbient = mix(uAmbGround, uAmbSky, n.y * 0.5 + 0.5) * aShade.a * tint;
  vSun = vec4(uLightColor * ndl * (0.4 + 0.6 * aShade.a) * tint, ndl);
#endif
#if SHADOW_MODE != 0
  vLight = uLightViewProj * world;
#endif
#if GLOSS != 0
  vNormal = n;
  vView = world.xyz - uCameraPos;
#endif
  gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kLitFragment = R"(
precision highp float;
#if HAS_TEX != 0
in vec2 vUv;
uniform sampler2D uTex;
#endif
#if UNLIT == 0
in vec3 vAmbient;
in vec4 vSun;
#endif
#if SHADOW_MODE != 0
in vec4 vLight;
#endif
uniform vec4 uColor;  // linear, alpha as given
uniform float uGlow;  // a solid surface's glow, written as the image's alpha; below 0: blended, alpha as given
uniform int uEmissive;
uniform vec3 uEmission;  // linear
uniform highp sampler2DShadow uShadow;
uniform float uShadowTexel;
uniform int uFogOn;
uniform vec3 uFogColor;  // sRGB
uniform vec2 uFog;
#if GLOSS != 0
in vec3 vNormal;
in vec3 vView;
uniform int uGlass;
uniform vec3 uLightDir;
uniform vec3 uSkyTop;      // linear
uniform vec3 uSkyHorizon;  // linear
uniform vec3 uSkyGround;   // linear
uniform vec3 uSunColor;    // linear
#endif
out vec4 fragColor;

float Shadow(float ndl) {
#if SHADOW_MODE == 0
  return 1.0;
#else
  vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float bias = max(0.0025 * (1.0 - ndl), 0.0006);
#if SHADOW_MODE == 1
  return texture(uShadow, vec3(p.xy, p.z - bias));
#else
  // Four filtered taps half a texel apart: each compares four texels, so
  // the edge blends over two texels at a quarter of the cost of a 3 x 3 kernel.
  float s = 0.0;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x)
      s += texture(uShadow, vec3(p.xy + (vec2(float(x), float(y)) - 0.5) * uShadowTexel, p.z - bias));
  return s * 0.25;
#endif
#endif
}

void main() {
  vec4 albedo = uColor;
#if HAS_TEX != 0
  vec4 t = texture(uTex, vec2(vUv.x, 1.0 - vUv.y));
  albedo *= vec4(t.rgb * t.rgb, t.a);
#endif
  vec3 color = albedo.rgb;
  float alpha = albedo.a;
#if UNLIT == 0
  {
    float shade = vSun.a > 0.0 ? Shadow(vSun.a) : 1.0;
    color *= vAmbient + vSun.rgb * shade;
#if GLOSS != 0
    // A clear coat (or glass) mirroring the sky: the reflected ray's sky
    // colour, weighted by Schlick's Fresnel term, and the sun's highlight.
    vec3 n = normalize(vNormal);
    vec3 v = normalize(vView);
    vec3 r = reflect(v, n);
    float facing = clamp(-dot(v, n), 0.0, 1.0);
    float f = 0.04 + 0.96 * pow(1.0 - facing, 5.0);
    vec3 sky = r.y >= 0.0 ? mix(uSkyHorizon, uSkyTop, sqrt(r.y)) : mix(uSkyHorizon, uSkyGround, sqrt(-r.y * 4.0));
    float highlight = pow(max(dot(r, -uLightDir), 0.0), uGlass == 1 ? 300.0 : 90.0) * shade;
    if (uGlass == 1) {
      f = 0.15 + 0.85 * f;
      alpha = max(alpha, f);
    } else {
      f *= 0.8;
    }
    color = mix(color, sky, f) + uSunColor * highlight * (uGlass == 1 ? 4.0 : 1.5);
#endif
  }
#endif
  if (uEmissive == 1) color += uEmission;
  // Tone map: unchanged up to 0.75, then a shoulder easing towards 1 (a
  // division, where a curve through exp would cost the rasterizer more).
  vec3 over = max(color - 0.75, 0.0);
  color = min(color, 0.75) + over / (1.0 + over * 4.0);
  color = sqrt(color);
  float fog = 0.0;
  if (uFogOn == 1) {
    float d = 1.0 / gl_FragCoord.w;  // the depth in front of the camera
    fog = clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    color = mix(color, uFogColor, fog);
  }
  fragColor = vec4(color, uGlow >= 0.0 ? uGlow * (1.0 - fog) : alpha);
}
)";

inline constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uMvp;
void main() { gl_Position = uMvp * vec4(aPos, 1.0); }
)";

inline constexpr const char* kDepthFragment = R"(
precision mediump float;
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// One triangle covering the view; the fragment turns its pixel into a view direction.
inline constexpr const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: drawn last, only where nothing else is
}
)";

// A gradient sky gets clouds (a tile of cover laid on a plane high above,
// drifting) lit by the sun, and meets the fog colour at the horizon.
inline constexpr const char* kSkyFragment = R"(
precision highp float;
in vec2 vNdc;
uniform mat4 uInvProj;
uniform mat3 uInvViewRot;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform int uHasTex;
uniform sampler2D uTex;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform int uSun;
uniform sampler2D uClouds;
uniform vec2 uCloudDrift;
uniform int uFogOn;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
  vec4 v = uInvProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(uInvViewRot * (v.xyz / v.w));
  vec3 c;
  float sunny = max(dot(dir, -uSunDir), 0.0);
  if (uHasTex == 1) {
    float u = atan(dir.z, dir.x) / 6.2831853 + 0.5;
    float t = acos(clamp(dir.y, -1.0, 1.0)) / 3.1415927;
    c = texture(uTex, vec2(u, t)).rgb;
  } else if (dir.y >= 0.0) {
    c = mix(uHorizon, uTop, pow(dir.y, 0.6));
    if (dir.y > 0.01) {
      vec2 p = dir.xz / (dir.y + 0.06) * 0.18 + uCloudDrift;
      float cover = texture(uClouds, p).r * smoothstep(0.01, 0.2, dir.y);
      vec3 cloud = mix(vec3(0.72, 0.75, 0.8), vec3(1.0), 0.55 + 0.45 * sunny) * (uSun == 1 ? 1.0 : 0.8);
      c = mix(c, cloud, cover * 0.9);
    }
  } else {
    c = mix(uHorizon, uBottom, pow(-dir.y, 0.4));
  }
  if (uSun == 1) c += uSunColor * (pow(sunny, 800.0) * 2.0 + pow(sunny, 12.0) * 0.18);
  if (uFogOn == 1 && uHasTex == 0) c = mix(uFogColor, c, smoothstep(0.0, 0.12, abs(dir.y)));
  fragColor = vec4(c, 0.0);  // no glow
}
)";

// Soft dots (particles) and ribbons (trails), built on the CPU in world space.
inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

inline constexpr const char* kParticleFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform int uRibbon;
out vec4 fragColor;
void main() {
  float r = uRibbon == 1 ? abs(vUv.x * 2.0 - 1.0) : length(vUv * 2.0 - 1.0);
  float a = 1.0 - smoothstep(0.35, 1.0, r);
  if (a <= 0.0) discard;
  fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// The 3D image scaled up to the window: one triangle covering it. This pass
// and the next keep full precision on ES: they mostly read the image, and
// 16-bit maths there cost Mesa's rasterizer about 60 % more CPU a frame (the
// conversions) for nothing a player sees.
inline constexpr const char* kUpscaleVertex = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vUv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

inline constexpr const char* kUpscaleFragment = R"(
in vec2 vUv;
uniform sampler2D uImage;
uniform float uDim;  // the interface's full-window dims, 0 for none
out vec4 fragColor;
void main() { fragColor = vec4(texture(uImage, vUv).rgb * (1.0 - uDim), 1.0); }
)";

// The 3D image's edges smoothed at its own size (fast approximate
// anti-aliasing), before it is scaled up: the pixel and its four diagonal
// neighbours, read whole (unfiltered reads cost the software rasterizer a
// fraction of filtered ones), give the edge's direction; two filtered reads
// along it blend it. No branches (a software rasterizer runs both sides of
// one anyway).
inline constexpr const char* kSmoothEdgesFragment = R"(
#ifndef BLOOM
#define BLOOM 0
#endif
in vec2 vUv;
uniform sampler2D uImage;
#if BLOOM != 0
uniform sampler2D uBloom;  // the glow, added over the smoothed image
#endif
uniform vec2 uTexel;  // one texel of the 3D image
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
  ivec2 at = ivec2(gl_FragCoord.xy);
  ivec2 last = textureSize(uImage, 0) - 1;
  vec3 m = texelFetch(uImage, at, 0).rgb;
  float lnw = Luma(texelFetch(uImage, clamp(at + ivec2(-1, -1), ivec2(0), last), 0).rgb);
  float lne = Luma(texelFetch(uImage, clamp(at + ivec2(1, -1), ivec2(0), last), 0).rgb);
  float lsw = Luma(texelFetch(uImage, clamp(at + ivec2(-1, 1), ivec2(0), last), 0).rgb);
  float lse = Luma(texelFetch(uImage, clamp(at + ivec2(1, 1), ivec2(0), last), 0).rgb);
  float lm = Luma(m);
  float lo = min(lm, min(min(lnw, lne), min(lsw, lse)));
  float hi = max(lm, max(max(lnw, lne), max(lsw, lse)));
  vec2 dir = vec2(-((lnw + lne) - (lsw + lse)), (lnw + lsw) - (lne + lse));
  float reduce = max((lnw + lne + lsw + lse) * 0.03125, 1.0 / 128.0);
  float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
  dir = clamp(dir * scale, vec2(-4.0), vec2(4.0)) * uTexel;
  vec3 a = 0.5 * (texture(uImage, vUv - dir * (1.0 / 6.0)).rgb + texture(uImage, vUv + dir * (1.0 / 6.0)).rgb);
  float la = Luma(a);
  // Where the blend leaves the neighbourhood's range it crossed another edge: keep the pixel.
  float keep = step(la, lo - 0.004) + step(hi + 0.004, la);
  float plain = step(hi - lo, max(0.04, hi * 0.1));
  vec3 c = mix(a, m, clamp(keep + plain, 0.0, 1.0));
#if BLOOM != 0
  c += texture(uBloom, vUv).rgb;
#endif
  fragColor = vec4(c, 1.0);
}
)";

// The glow in one pass: the image's glowing pixels (colour times the glow
// in its alpha) gathered at a quarter of its width and height, sixteen
// filtered reads (each the mean of four texels) spread over a square of
// fifteen texels, weighted towards the middle; scaled up filtered where it
// is added, it spills smoothly round its lamp.
inline constexpr const char* kBloomFragment = R"(
in vec2 vUv;
uniform sampler2D uImage;
uniform vec2 uTexel;  // one texel of the image read
uniform float uStrength;
out vec4 fragColor;
void main() {
  vec3 s = vec3(0.0);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      vec2 o = vec2(float(x), float(y)) * 4.0 - 6.0;
      vec4 t = texture(uImage, vUv + o * uTexel);
      vec2 w = 1.0 - abs(o) / 8.0;
      s += t.rgb * t.a * (w.x * w.y);
    }
  fragColor = vec4(s * (uStrength * 0.25), 1.0);  // the weights add up to 4
}
)";

inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProj * vec4(aPos, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(
precision mediump float;
in highp vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTex, vUv); }
)";

// The interface's plain shapes (panels, buttons, their edges), which read
// only the atlas's white texel: the same colour without the filtered read
// that costs a software rasterizer more than the blend.
inline constexpr const char* kUiSolidFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace fr::gl::shaders
