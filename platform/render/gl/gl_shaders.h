// The renderer's shader sources (after gl::kShaderHeader). Kept to GLSL that
// OpenGL ES 3.0 also accepts, bar the version line.
#pragma once

namespace fr::gl::shaders {

// SHADOW_MODE (0 none, 1 one filtered tap, 2 soft) is fixed when the
// program is built. The light is worked out at the corners and blended
// across the faces (the same on the world's flat faces); a pixel only looks
// its shadow up, and the fog reads the depth the rasterizer has anyway: on a
// software rasterizer every value carried to the pixels costs.
inline constexpr const char* kLitVertex = R"(
#ifndef SHADOW_MODE
#define SHADOW_MODE 0
#endif
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform mat3 uNormalMat;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbSky;
uniform vec3 uAmbGround;
out vec2 vUv;
out vec3 vAmbient;
out vec4 vSun;  // rgb: the sunlight on this face, a: its angle term (for the shadow bias)
#if SHADOW_MODE != 0
out vec4 vLight;
#endif
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vUv = aUv;
  vec3 n = normalize(uNormalMat * aNormal);
  float ndl = max(dot(n, -uLightDir), 0.0);
  vAmbient = mix(uAmbGround, uAmbSky, n.y * 0.5 + 0.5);
  vSun = vec4(uLightColor * ndl, ndl);
#if SHADOW_MODE != 0
  vLight = uLightViewProj * world;
#endif
  gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kLitFragment = R"(
#ifndef SHADOW_MODE
#define SHADOW_MODE 0
#endif
precision highp float;
in vec2 vUv;
in vec3 vAmbient;
in vec4 vSun;
#if SHADOW_MODE != 0
in vec4 vLight;
#endif
uniform vec4 uColor;
uniform sampler2D uTex;
uniform int uHasTex;
uniform vec2 uUvOffset;
uniform vec2 uUvScale;
uniform int uLit;
uniform int uEmissive;
uniform vec3 uEmission;
uniform highp sampler2DShadow uShadow;
uniform float uShadowTexel;
uniform int uFogOn;
uniform vec3 uFogColor;
uniform vec2 uFog;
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
  if (uHasTex == 1) {
    vec2 uv = vUv * uUvScale + uUvOffset;
    albedo *= texture(uTex, vec2(uv.x, 1.0 - uv.y));
  }
  vec3 color = albedo.rgb;
  if (uLit == 1) color *= vAmbient + vSun.rgb * (vSun.a > 0.0 ? Shadow(vSun.a) : 1.0);
  if (uEmissive == 1) color += uEmission;
  if (uFogOn == 1) {
    float d = 1.0 / gl_FragCoord.w;  // the depth in front of the camera
    float f = clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    color = mix(color, uFogColor, f);
  }
  fragColor = vec4(color, albedo.a);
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
out vec4 fragColor;
void main() {
  vec4 v = uInvProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(uInvViewRot * (v.xyz / v.w));
  vec3 c;
  if (uHasTex == 1) {
    float u = atan(dir.z, dir.x) / 6.2831853 + 0.5;
    float t = acos(clamp(dir.y, -1.0, 1.0)) / 3.1415927;
    c = texture(uTex, vec2(u, t)).rgb;
  } else if (dir.y >= 0.0) {
    c = mix(uHorizon, uTop, pow(dir.y, 0.6));
  } else {
    c = mix(uHorizon, uBottom, pow(-dir.y, 0.4));
  }
  if (uSun == 1) {
    float s = max(dot(dir, -uSunDir), 0.0);
    c += uSunColor * (pow(s, 800.0) * 2.0 + pow(s, 12.0) * 0.18);
  }
  fragColor = vec4(c, 1.0);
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

// The 3D image scaled up to the window: one triangle covering it.
inline constexpr const char* kUpscaleVertex = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vUv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

inline constexpr const char* kUpscaleFragment = R"(
precision mediump float;
in vec2 vUv;
uniform sampler2D uImage;
out vec4 fragColor;
void main() { fragColor = texture(uImage, vUv); }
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
in vec2 vUv;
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
