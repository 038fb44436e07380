// The renderer's shader sources (after gl::kShaderHeader). Kept to GLSL that
// OpenGL ES 3.0 also accepts, bar the version line.
#pragma once

namespace fr::gl::shaders {

inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform mat3 uNormalMat;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vLight;
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMat * aNormal;
  vUv = aUv;
  vLight = uLightViewProj * world;
  gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kLitFragment = R"(
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vLight;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform int uHasTex;
uniform vec2 uUvOffset;
uniform vec2 uUvScale;
uniform int uLit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbSky;
uniform vec3 uAmbGround;
uniform int uEmissive;
uniform vec3 uEmission;
uniform highp sampler2DShadow uShadow;
uniform int uShadowMode;
uniform float uShadowTexel;
uniform vec3 uCamPos;
uniform int uFogOn;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 fragColor;

float ShadowAt(vec3 p, float bias) {
  return texture(uShadow, vec3(p.xy, p.z - bias));
}

float Shadow(float ndl) {
  if (uShadowMode == 0) return 1.0;
  vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float bias = max(0.0025 * (1.0 - ndl), 0.0006);
  if (uShadowMode == 1) return ShadowAt(p, bias);
  float s = 0.0;
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x)
      s += ShadowAt(p + vec3(float(x), float(y), 0.0) * uShadowTexel, bias);
  return s / 9.0;
}

void main() {
  vec4 albedo = uColor;
  if (uHasTex == 1) {
    vec2 uv = vUv * uUvScale + uUvOffset;
    albedo *= texture(uTex, vec2(uv.x, 1.0 - uv.y));
  }
  vec3 color = albedo.rgb;
  if (uLit == 1) {
    vec3 n = normalize(vNormal);
    float ndl = max(dot(n, -uLightDir), 0.0);
    vec3 ambient = mix(uAmbGround, uAmbSky, n.y * 0.5 + 0.5);
    color = albedo.rgb * (ambient + uLightColor * ndl * Shadow(ndl));
  }
  if (uEmissive == 1) color += uEmission;
  if (uFogOn == 1) {
    float d = distance(vWorld, uCamPos);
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
  gl_Position = vec4(p, 0.9999, 1.0);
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

}  // namespace fr::gl::shaders
