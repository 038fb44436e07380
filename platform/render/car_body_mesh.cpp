#include "platform/render/car_body_mesh.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

#include "platform/render/shape_mesh.h"

namespace fr {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Monotone cubic (Fritsch-Carlson) through KEYS at T; flat beyond the ends.
float Profile(const std::vector<Vec2>& keys, float t) {
  const size_t n = keys.size();
  if (n == 0) return 0.f;
  if (n == 1 || t <= keys.front().x) return keys.front().y;
  if (t >= keys.back().x) return keys.back().y;
  size_t k = 0;
  while (k + 2 < n && t > keys[k + 1].x) ++k;
  auto slope = [&](size_t i) { return (keys[i + 1].y - keys[i].y) / std::max(keys[i + 1].x - keys[i].x, 1e-6f); };
  auto tangent = [&](size_t i) {
    if (i == 0) return slope(0);
    if (i == n - 1) return slope(n - 2);
    const float a = slope(i - 1), b = slope(i);
    if (a * b <= 0.f) return 0.f;
    return 2.f / (1.f / a + 1.f / b);  // the harmonic mean keeps the curve monotone
  };
  const float h = keys[k + 1].x - keys[k].x;
  const float s = (t - keys[k].x) / std::max(h, 1e-6f);
  const float s2 = s * s, s3 = s2 * s;
  return (2 * s3 - 3 * s2 + 1) * keys[k].y + (s3 - 2 * s2 + s) * h * tangent(k) + (-2 * s3 + 3 * s2) * keys[k + 1].y +
         (s3 - s2) * h * tangent(k + 1);
}

// The lower body's cross-section, right half from the bottom edge to the
// middle of the top: (share of the half width, share of sill..belt); a
// coarser one for cars of little detail.
constexpr Vec2 kLowerRing[] = {{0.92f, 0.f},   {0.98f, 0.1f}, {1.f, 0.3f},  {1.f, 0.6f}, {0.99f, 0.82f},
                               {0.96f, 0.95f}, {0.86f, 1.f},  {0.55f, 1.f}, {0.f, 1.f}};
constexpr Vec2 kCoarseRing[] = {{0.93f, 0.f}, {1.f, 0.3f}, {0.99f, 0.85f}, {0.86f, 1.f}, {0.f, 1.f}};

struct Ring {
  const Vec2* half;  // bottom edge to the middle
  int halfSize;
  int size() const { return 2 * halfSize - 1; }
};
Ring RingOf(const CarShape& s) { return s.detail < 0.6f ? Ring{kCoarseRing, 5} : Ring{kLowerRing, 9}; }

// Where the wheel arches lift the body's lower edge at T (the sill elsewhere).
float ArchBottom(const CarShape& s, float t) {
  const float z = s.ZOf(t), a = s.wheelRadius + s.archGap;
  float y = s.sill;
  for (float axle : s.axles) {
    const float dz = z - s.ZOf(axle);
    if (std::abs(dz) < a) y = std::max(y, s.wheelRadius + std::sqrt(a * a - dz * dz));
  }
  return std::min(y, s.BeltAt(t) - 0.12f);  // a fender never thinner than this
}

Vec3 LowerPoint(const CarShape& s, float t, int j) {
  const Ring ring = RingOf(s);
  const bool left = j < ring.halfSize - 1;
  const Vec2 r = ring.half[left ? j : ring.size() - 1 - j];
  const float belt = s.BeltAt(t), hw = s.HalfWidthAt(t);
  // Over a wheel the section is shorter, its lower edge on the arch; every
  // point keeps its place in the section, so no face folds over.
  const float bottom = ArchBottom(s, t);
  float y = bottom + r.y * (belt - bottom);
  if (r.y >= 1.f) y += s.crown * (1.f - r.x * r.x);
  return {(left ? -1.f : 1.f) * r.x * hw, y, s.ZOf(t)};
}

struct CabinSection {
  Vec2 p[6];  // right half, (x, y): belt, mid window, window top, gutter, roof, roof middle
};

CabinSection CabinAt(const CarShape& s, float t) {
  const float yb = s.BeltAt(t), yr = std::max(s.RoofAt(t), yb), h = yr - yb;
  const float hw = s.HalfWidthAt(t), hwb = hw * 0.93f, hwr = std::min(hw * s.roofShare, hwb);
  CabinSection c;
  c.p[0] = {hwb, yb};
  c.p[1] = {hwb + (hwr - hwb) * 0.45f, yb + 0.5f * h};
  c.p[2] = {hwr + (hwb - hwr) * 0.06f, yb + 0.86f * h};
  c.p[3] = {hwr * 0.92f, yb + 0.97f * h};
  c.p[4] = {hwr * 0.5f, yr};
  c.p[5] = {0.f, yr + std::min(0.015f, h * 0.1f)};
  return c;
}

// The height of the top of a section given by points of falling x at |X|.
template <size_t N>
float SectionTop(const Vec2 (&p)[N], size_t from, float x) {
  x = std::abs(x);
  for (size_t i = from; i + 1 < N; ++i)
    if (x >= p[i + 1].x) {
      const float span = p[i].x - p[i + 1].x;
      const float f = span > 1e-6f ? (x - p[i + 1].x) / span : 0.f;
      return p[i + 1].y + (p[i].y - p[i + 1].y) * f;
    }
  return p[N - 1].y;
}

// Station positions along the body, closer together towards the ends where
// the plan rounds off.
std::vector<float> Stations(int n) {
  std::vector<float> t;
  for (int i = 0; i <= n; ++i) t.push_back(0.5f - 0.5f * std::cos(kPi * static_cast<float>(i) / static_cast<float>(n)));
  return t;
}

void LowerBody(const CarShape& s, MeshBuilder& paint) {
  const int ringSize = RingOf(s).size();
  const std::vector<float> st = Stations(std::max(12, static_cast<int>(34.f * s.detail)));
  const auto first = static_cast<uint32_t>(paint.vertexCount());
  for (float t : st)
    for (int j = 0; j < ringSize; ++j)
      paint.Vertex(LowerPoint(s, t, j), {t, static_cast<float>(j) / static_cast<float>(ringSize - 1)});
  auto v = [&](size_t i, int j) { return first + static_cast<uint32_t>(i * ringSize + static_cast<size_t>(j)); };
  for (size_t i = 0; i + 1 < st.size(); ++i) {
    const float tm = (st[i] + st[i + 1]) * 0.5f;
    for (int j = 0; j + 1 < ringSize; ++j) {
      // Outward is square to the section's own run, which goes up the left
      // side, over the top and down the right side.
      const Vec3 d = LowerPoint(s, tm, j + 1) - LowerPoint(s, tm, j);
      paint.Quad(v(i, j), v(i + 1, j), v(i + 1, j + 1), v(i, j + 1), Vec3{-d.y, d.x, 0.f});
    }
  }
  paint.SmoothNormals(first);
  // Flat ends: the nose and the tail.
  for (float t : {0.f, 1.f}) {
    const Vec3 out{0.f, 0.f, t > 0.5f ? 1.f : -1.f};
    const uint32_t centre = paint.Vertex({0.f, s.sill, s.ZOf(t)}, {0.5f, 0.f}, out);
    const auto ring = static_cast<uint32_t>(paint.vertexCount());
    for (int j = 0; j < ringSize; ++j) {
      const Vec3 p = LowerPoint(s, t, j);
      paint.Vertex(p, {0.5f + p.x / s.width, p.y}, out);
    }
    for (uint32_t j = 0; j + 1 < static_cast<uint32_t>(ringSize); ++j)
      paint.Triangle(centre, ring + j, ring + j + 1, out);
  }
}

void Cabin(const CarShape& s, MeshBuilder& paint, MeshBuilder& glass) {
  if (s.roof.size() < 2) return;
  const float t0 = s.roof.front().x, t1 = s.roof.back().x;
  std::vector<float> st;
  const int steps = std::max(8, static_cast<int>(22.f * s.detail));
  for (int i = 0; i <= steps; ++i) st.push_back(t0 + (t1 - t0) * static_cast<float>(i) / static_cast<float>(steps));
  for (float k : {s.roofStart, s.roofEnd})
    if (k > t0 && k < t1) st.push_back(k);
  for (float p : s.pillars)
    for (float d : {-0.012f, 0.012f})
      if (p + d > t0 && p + d < t1) st.push_back(p + d);
  std::sort(st.begin(), st.end());
  st.erase(std::unique(st.begin(), st.end(), [](float a, float b) { return b - a < 1e-4f; }), st.end());

  // The whole glasshouse as one smooth surface, then shared out by material.
  MeshBuilder all;
  constexpr int kRing = 11;  // five points a side and the middle
  auto point = [&](const CabinSection& c, float t, int j) {
    const bool left = j < 5;
    const Vec2 p = c.p[left ? j : kRing - 1 - j];
    return Vec3{(left ? -1.f : 1.f) * p.x, p.y, s.ZOf(t)};
  };
  for (float t : st) {
    const CabinSection c = CabinAt(s, t);
    for (int j = 0; j < kRing; ++j) all.Vertex(point(c, t, j), {t, static_cast<float>(j) / 10.f});
  }
  std::vector<uint8_t> isGlass;
  for (size_t i = 0; i + 1 < st.size(); ++i) {
    const float tm = (st[i] + st[i + 1]) * 0.5f;
    const CabinSection c = CabinAt(s, tm);
    const Vec3 axis{0.f, s.BeltAt(tm) - 0.3f, s.ZOf(tm)};
    bool pillar = false;
    for (float p : s.pillars) pillar = pillar || std::abs(tm - p) < 0.012f;
    const bool roof = tm >= s.roofStart && tm <= s.roofEnd;
    for (int j = 0; j + 1 < kRing; ++j) {
      const int seg = j < 5 ? j : kRing - 2 - j;  // 0, 1 the side, 2 the gutter, 3, 4 the top
      const bool glassHere = seg <= 1 ? !pillar : seg >= 3 && !roof;
      const auto a = static_cast<uint32_t>(i * kRing + static_cast<size_t>(j));
      const Vec3 mid = (point(c, tm, j) + point(c, tm, j + 1)) * 0.5f;
      all.Quad(a, a + kRing, a + kRing + 1, a + 1, mid - axis);
      isGlass.resize(all.triangleCount(), glassHere ? 1 : 0);
    }
  }
  all.SmoothNormals();
  // Each material gets its own copies of the corners it uses.
  for (int want = 0; want < 2; ++want) {
    MeshBuilder& out = want ? glass : paint;
    std::vector<uint32_t> map(all.vertexCount(), UINT32_MAX);
    for (size_t tri = 0; tri < isGlass.size(); ++tri) {
      if (isGlass[tri] != want) continue;
      uint32_t k[3];
      for (int c = 0; c < 3; ++c) {
        const uint32_t old = all.indices()[tri * 3 + static_cast<size_t>(c)];
        if (map[old] == UINT32_MAX) {
          const MeshVertex& v = all.vertices()[old];
          map[old] = out.Vertex(v.position, v.uv, v.normal);
        }
        k[c] = map[old];
      }
      const Vec3 a = all.vertices()[all.indices()[tri * 3]].position;
      const Vec3 b = all.vertices()[all.indices()[tri * 3 + 1]].position;
      const Vec3 c = all.vertices()[all.indices()[tri * 3 + 2]].position;
      out.Triangle(k[0], k[1], k[2], glm::cross(b - a, c - a));  // the winding it already has
    }
  }
}

// The dark wells round each wheel: the arch's lining and the inner wall.
void WheelWells(const CarShape& s, MeshBuilder& trim) {
  const float a = s.wheelRadius + s.archGap;
  const int steps = std::max(6, static_cast<int>(12.f * s.detail));
  for (float axle : s.axles) {
    const float z0 = s.ZOf(axle);
    const float lift = std::clamp((s.sill - s.wheelRadius) / a, -0.9f, 0.9f);
    const float a0 = std::asin(lift), a1 = kPi - a0;
    for (float side : {-1.f, 1.f}) {
      const float hw = s.HalfWidthAt(axle), inner = hw - 0.34f;
      const auto first = static_cast<uint32_t>(trim.vertexCount());
      std::vector<Vec2> arc;  // (z, y)
      for (int k = 0; k <= steps; ++k) {
        const float ang = a0 + (a1 - a0) * static_cast<float>(k) / static_cast<float>(steps);
        const float y = std::min(s.wheelRadius + a * std::sin(ang), s.BeltAt(axle) - 0.12f);
        arc.push_back({z0 + a * std::cos(ang), y});
      }
      for (const Vec2& p : arc) {
        trim.Vertex({side * hw * 0.97f, p.y, p.x});
        trim.Vertex({side * inner, p.y, p.x});
      }
      const Vec3 centre{0.f, s.wheelRadius, z0};
      for (uint32_t k = 0; k < static_cast<uint32_t>(steps); ++k) {
        const Vec3 mid{0.f, (arc[k].y + arc[k + 1].y) * 0.5f, (arc[k].x + arc[k + 1].x) * 0.5f};
        trim.Quad(first + 2 * k, first + 2 * k + 2, first + 2 * k + 3, first + 2 * k + 1, centre - mid);
      }
      trim.SmoothNormals(first);
      // The inner wall, so the far side of the car does not show through.
      const Vec3 out{side, 0.f, 0.f};
      const float bottom = std::max(s.sill, arc.front().y);
      const uint32_t hub = trim.Vertex({side * inner, bottom, z0}, Vec2{0.f}, out);
      const auto rim = static_cast<uint32_t>(trim.vertexCount());
      for (const Vec2& p : arc) trim.Vertex({side * inner, p.y, p.x}, Vec2{0.f}, out);
      for (uint32_t k = 0; k < static_cast<uint32_t>(steps); ++k) trim.Triangle(hub, rim + k, rim + k + 1, out);
    }
  }
  // The underside between the wells.
  const float hw = s.width * 0.5f * 0.9f, l = s.length * 0.5f - s.planRadius * 0.5f;
  trim.FlatQuad({-hw, s.sill + 0.02f, -l}, {hw, s.sill + 0.02f, -l}, {hw, s.sill + 0.02f, l}, {-hw, s.sill + 0.02f, l},
                {0.f, -1.f, 0.f});
}

// Twin stripes over the top from nose to tail (broken over the screens)
// and a band along each side between the wheel arches.
void Stripes(const CarShape& s, MeshBuilder& out) {
  constexpr float kLift = 0.012f;
  const int steps = std::max(20, static_cast<int>(70.f * s.detail));
  const float edges[2][2] = {{-0.34f, -0.1f}, {0.1f, 0.34f}};
  for (const auto& e : edges) {
    const auto first = static_cast<uint32_t>(out.vertexCount());
    std::vector<uint8_t> on;
    float along = 0.f;
    Vec3 last{0.f};
    for (int i = 0; i <= steps; ++i) {
      const float t = 0.005f + 0.99f * static_cast<float>(i) / static_cast<float>(steps);
      const bool screen = s.HasCabinAt(t) && (t < s.roofStart || t > s.roofEnd) && s.RoofAt(t) - s.BeltAt(t) > 0.04f;
      on.push_back(screen ? 0 : 1);
      const float hw = s.HalfWidthAt(t) * 0.8f;
      for (int k = 0; k < 3; ++k) {
        const float x = std::clamp(e[0] + (e[1] - e[0]) * static_cast<float>(k) * 0.5f, -hw, hw);
        const Vec3 p{x, s.TopAt(x, t) + kLift, s.ZOf(t)};
        if (k == 0) {
          if (i > 0) along += glm::length(p - last);
          last = p;
        }
        out.Vertex(p, {along / 0.6f, static_cast<float>(k) * 0.5f});
      }
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(steps); ++i) {
      if (!on[i] || !on[i + 1]) continue;
      for (uint32_t k = 0; k < 2; ++k)
        out.Quad(first + 3 * i + k, first + 3 * i + k + 1, first + 3 * (i + 1) + k + 1, first + 3 * (i + 1) + k,
                 Vec3{0.f, 1.f, 0.f});
    }
    out.SmoothNormals(first);
  }
  // Side bands, just under the shoulder: between 0.78 and 0.92 of sill..belt.
  for (float side : {-1.f, 1.f}) {
    const auto first = static_cast<uint32_t>(out.vertexCount());
    std::vector<uint8_t> on;
    float along = 0.f;
    for (int i = 0; i <= steps; ++i) {
      const float t = 0.03f + 0.94f * static_cast<float>(i) / static_cast<float>(steps);
      const float belt = s.BeltAt(t), hw = s.HalfWidthAt(t);
      const float y0 = s.sill + 0.78f * (belt - s.sill), y1 = s.sill + 0.92f * (belt - s.sill);
      on.push_back(ArchBottom(s, t) < y0 ? 1 : 0);
      // The section's width at those heights (between the ring's 0.6, 0.82 and 0.95 points).
      const float x0 = hw * (1.f - 0.01f * (0.78f - 0.6f) / 0.22f) + kLift;
      const float x1 = hw * (0.99f - 0.03f * (0.92f - 0.82f) / 0.13f) + kLift;
      if (i > 0) along += s.length * 0.94f / static_cast<float>(steps);
      out.Vertex({side * x0, y0, s.ZOf(t)}, {along / 0.6f, 0.f});
      out.Vertex({side * x1, y1, s.ZOf(t)}, {along / 0.6f, 1.f});
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(steps); ++i)
      if (on[i] && on[i + 1])
        out.Quad(first + 2 * i, first + 2 * i + 2, first + 2 * i + 3, first + 2 * i + 1, Vec3{side, 0.f, 0.f});
    out.SmoothNormals(first);
  }
}

// Bumpers, grille, lamps, mirrors, plates and tailpipes.
void Details(const CarShape& s, MeshBuilder& paint, MeshBuilder& trim, MeshBuilder& chrome, MeshBuilder& head,
             MeshBuilder& tail, MeshBuilder& brake, MeshBuilder& plate) {
  const float half = s.length * 0.5f, endHalf = s.HalfWidthAt(0.f);
  const int round = s.detail < 0.6f ? 1 : 2;  // corner steps of the bars
  for (float end : {1.f, -1.f}) {
    const float t = end > 0.f ? 1.f : 0.f, z = end * half;
    const float belt = s.BeltAt(t), lampY = s.sill + s.lampHeight * (belt - s.sill);
    const Quat none{1.f, 0.f, 0.f, 0.f};
    // The bumper wraps a little round the corners.
    auto bumper = RoundedBar({endHalf * 2.f + s.planRadius * 0.9f, 0.17f, 0.16f}, 0.06f, round);
    (s.chromeBumpers ? chrome : trim).Append(*bumper, {0.f, s.sill + 0.1f, z + end * 0.03f}, none);
    const float lampX = std::max(endHalf - s.lampWidth * 0.5f - 0.03f, s.lampWidth * 0.5f + 0.12f);
    auto lamp = RoundedBar({s.lampWidth, 0.13f, 0.06f}, 0.04f, round);
    for (float side : {-1.f, 1.f}) {
      const Vec3 at{side * lampX, lampY, z};
      if (end > 0.f) {
        head.Append(*lamp, at, none);
      } else {
        tail.Append(*lamp, at, none);
        // The brake lamp stands proud of the tail lamp's middle, so the two read apart.
        auto inner = RoundedBar({s.lampWidth * 0.55f, 0.08f, 0.06f}, 0.03f, round);
        brake.Append(*inner, at + Vec3{side * s.lampWidth * 0.12f, 0.f, -0.012f}, none);
      }
    }
    // The grille between the head lamps, and the plates.
    if (end > 0.f) {
      auto grille = RoundedBar({std::max(lampX * 2.f - s.lampWidth - 0.08f, 0.3f), 0.16f, 0.04f}, 0.03f, 1);
      trim.Append(*grille, {0.f, lampY - 0.02f, z + 0.005f}, none);
    }
    const float plateY = end > 0.f ? s.sill + 0.1f : s.sill + 0.5f * (belt - s.sill);
    const float plateZ = end > 0.f ? z + 0.115f : z - 0.008f;
    const Vec3 a{-0.26f, plateY - 0.06f, plateZ}, b{0.26f, plateY - 0.06f, plateZ}, c{0.26f, plateY + 0.06f, plateZ},
        d{-0.26f, plateY + 0.06f, plateZ};
    // Seen from behind, the plate's left is +x: its texture reads the right way round from both ends.
    if (end > 0.f)
      plate.FlatQuad(b, a, d, c, {0.f, 0.f, 1.f});
    else
      plate.FlatQuad(a, b, c, d, {0.f, 0.f, -1.f});
    if (end < 0.f) {
      auto pipe = Lathe({{0.045f, -0.08f}, {0.045f, 0.08f}, {0.03f, 0.08f}}, 10, {0.f, 0.f});
      if (pipe) chrome.Append(*pipe, {endHalf * 0.55f, s.sill + 0.02f, z - 0.04f}, QuatFromEuler({0.f, 90.f, 0.f}));
    }
  }
  // Door mirrors at the foot of the windscreen.
  if (s.roof.size() >= 2) {
    const float t = s.roof.back().x - 0.03f, hw = s.HalfWidthAt(t) * 0.93f;
    auto mirror = RoundedBar({0.2f, 0.11f, 0.14f}, 0.045f, round);
    for (float side : {-1.f, 1.f}) paint.Append(*mirror, {side * (hw + 0.06f), s.BeltAt(t) + 0.07f, s.ZOf(t)});
  }
}

}  // namespace

size_t VertexCount(const CarBodyMeshes& b) {
  size_t n = 0;
  for (const auto* m : {&b.paint, &b.glass, &b.trim, &b.stripes, &b.chrome, &b.head, &b.tail, &b.brake, &b.plate})
    if (*m) n += (*m)->vertexCount();
  return n;
}

float CarShape::BeltAt(float t) const { return Profile(belt, t); }

bool CarShape::HasCabinAt(float t) const { return roof.size() >= 2 && t >= roof.front().x && t <= roof.back().x; }

float CarShape::RoofAt(float t) const { return HasCabinAt(t) ? std::max(Profile(roof, t), BeltAt(t)) : BeltAt(t); }

float CarShape::HalfWidthAt(float t) const {
  const float z = ZOf(t), half = length * 0.5f;
  const float toEnd = std::max(0.f, half - std::abs(z));
  const float r = std::min(planRadius, width * 0.45f);
  if (toEnd >= r) return width * 0.5f;
  const float d = r - toEnd;
  return width * 0.5f - r + std::sqrt(std::max(r * r - d * d, 0.f));
}

float CarShape::TopAt(float x, float t) const {
  const float hw = HalfWidthAt(t), xs = std::min(std::abs(x) / std::max(hw, 1e-3f), 1.f);
  float top = BeltAt(t) + crown * (1.f - xs * xs);
  if (HasCabinAt(t)) {
    const CabinSection c = CabinAt(*this, t);
    if (std::abs(x) <= c.p[3].x) top = std::max(top, SectionTop(c.p, 3, x));
  }
  return top;
}

CarBodyMeshes BuildCarBody(const CarShape& shape) {
  MeshBuilder paint, glass, trim, stripes, chrome, head, tail, brake, plate;
  LowerBody(shape, paint);
  Cabin(shape, paint, glass);
  WheelWells(shape, trim);
  Stripes(shape, stripes);
  Details(shape, paint, trim, chrome, head, tail, brake, plate);
  return {paint.Build(), glass.Build(), trim.Build(),  stripes.Build(), chrome.Build(),
          head.Build(),  tail.Build(),  brake.Build(), plate.Build()};
}

FarCarMeshes BuildFarCarBody(const CarShape& s) {
  MeshBuilder paint, dark;
  // A flat face, its normal turned to the side of HINT.
  auto face = [](MeshBuilder& m, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& hint) {
    Vec3 n = glm::cross(b - a, c - a);
    if (glm::length(n) < 1e-6f) n = glm::cross(c - a, d - a);
    if (glm::length(n) < 1e-6f) return;
    n = glm::normalize(n);
    m.FlatQuad(a, b, c, d, glm::dot(n, hint) < 0.f ? -n : n);
  };
  // The lower body through seven stations, tail to nose.
  const float stations[] = {0.f, 0.08f, 0.25f, 0.5f, 0.75f, 0.92f, 1.f};
  for (size_t k = 0; k + 1 < std::size(stations); ++k) {
    const float t0 = stations[k], t1 = stations[k + 1];
    const float z0 = s.ZOf(t0), z1 = s.ZOf(t1), w0 = s.HalfWidthAt(t0), w1 = s.HalfWidthAt(t1);
    const float h0 = s.BeltAt(t0), h1 = s.BeltAt(t1);
    for (float side : {-1.f, 1.f})
      face(paint, {side * w0, s.sill, z0}, {side * w1, s.sill, z1}, {side * w1, h1, z1}, {side * w0, h0, z0},
           {side, 0.f, 0.f});
    face(paint, {-w0, h0, z0}, {w0, h0, z0}, {w1, h1, z1}, {-w1, h1, z1}, {0.f, 1.f, 0.f});
  }
  for (float t : {0.f, 1.f}) {
    const float z = s.ZOf(t), w = s.HalfWidthAt(t), h = s.BeltAt(t);
    face(paint, {-w, s.sill, z}, {w, s.sill, z}, {w, h, z}, {-w, h, z}, {0.f, 0.f, t < 0.5f ? -1.f : 1.f});
  }
  // The glasshouse through the roof line's own points: glass at the sides
  // and the screens, paint on the roof.
  for (size_t k = 0; k + 1 < s.roof.size(); ++k) {
    const Vec2 p0 = s.roof[k], p1 = s.roof[k + 1];
    const float z0 = s.ZOf(p0.x), z1 = s.ZOf(p1.x);
    const float b0 = s.BeltAt(p0.x), b1 = s.BeltAt(p1.x);
    const float h0 = std::max(p0.y, b0), h1 = std::max(p1.y, b1);
    const float wb0 = s.HalfWidthAt(p0.x) * 0.94f, wb1 = s.HalfWidthAt(p1.x) * 0.94f;
    const float wr0 = s.HalfWidthAt(p0.x) * s.roofShare, wr1 = s.HalfWidthAt(p1.x) * s.roofShare;
    for (float side : {-1.f, 1.f})
      face(dark, {side * wb0, b0, z0}, {side * wb1, b1, z1}, {side * wr1, h1, z1}, {side * wr0, h0, z0},
           {side, 0.f, 0.f});
    const float mid = (p0.x + p1.x) * 0.5f;
    MeshBuilder& top = mid >= s.roofStart && mid <= s.roofEnd ? paint : dark;
    face(top, {-wr0, h0, z0}, {wr0, h0, z0}, {wr1, h1, z1}, {-wr1, h1, z1}, {0.f, 1.f, 0.f});
  }
  const float r = s.wheelRadius, halfTread = 0.11f;
  if (auto wheel =
          Lathe({{0.f, -halfTread}, {r, -halfTread}, {r, halfTread}, {0.f, halfTread}}, 6, {r * 0.5f, 0.f}, true))
    for (float side : {-1.f, 1.f})
      for (float axle : s.axles) dark.Append(*wheel, {side * (s.width * 0.5f - 0.16f), r, s.ZOf(axle)});
  return {paint.Build(), dark.Build()};
}

WheelMeshes BuildWheel(float radius, float width, int spokes, int segments) {
  const float w = width * 0.5f, rim = radius * 0.64f;
  // The tyre's section: sidewall, rounded shoulders, tread, and the inside
  // of the wheel at the rim's radius.
  const std::vector<Vec2> tyre = {{rim, -w * 0.92f},       {radius * 0.9f, -w}, {radius * 0.985f, -w * 0.82f},
                                  {radius, -w * 0.5f},     {radius, w * 0.5f},  {radius * 0.985f, w * 0.82f},
                                  {radius * 0.9f, w},      {rim, w * 0.92f},    {rim * 0.96f, w * 0.5f},
                                  {rim * 0.96f, -w * 0.5f}};
  WheelMeshes m;
  const float face = w * 0.78f;
  if (spokes <= 0) {
    // A plain wheel for cars seen in passing: a squarer tyre and a flat hubcap each side.
    m.tyre = Lathe({{rim, -w}, {radius, -w * 0.7f}, {radius, w * 0.7f}, {rim, w}}, segments,
                   {(rim + radius) * 0.5f, 0.f}, true);
    MeshBuilder caps;
    for (float side : {-1.f, 1.f})
      if (auto cap = Lathe({{0.f, side * face}, {rim, side * face}}, segments, {0.f, 0.f}))
        caps.Append(*cap, Vec3{0.f});
    m.rim = caps.Build();
    return m;
  }
  m.tyre = Lathe(tyre, segments, {(rim + radius) * 0.5f, 0.f}, true);

  MeshBuilder b;
  // The lip: a short ring at the rim's edge on each face.
  if (auto lip = Lathe({{rim * 1.02f, -face - 0.01f},
                        {rim * 1.02f, face + 0.01f},
                        {rim * 0.9f, face + 0.01f},
                        {rim * 0.9f, -face - 0.01f}},
                       segments, {rim * 0.96f, 0.f}, true))
    b.Append(*lip, Vec3{0.f});
  // The hub and the spokes.
  if (auto hub =
          Lathe({{0.f, -face - 0.03f}, {rim * 0.28f, -face - 0.02f}, {rim * 0.28f, face + 0.02f}, {0.f, face + 0.03f}},
                10, {0.f, 0.f}, false))
    b.Append(*hub, Vec3{0.f});
  // Flat spokes on each face: the wheel is only ever seen from outside.
  for (int k = 0; k < std::max(spokes, 0); ++k) {
    const float a = 2.f * kPi * static_cast<float>(k) / static_cast<float>(spokes);
    const Vec3 radial{0.f, std::cos(a), std::sin(a)}, across{0.f, -std::sin(a), std::cos(a)};
    const float half = rim * 0.11f;
    for (float side : {-1.f, 1.f}) {
      const Vec3 x{side * (face + 0.015f), 0.f, 0.f};
      const Vec3 in = x + radial * (rim * 0.26f), out = x + radial * (rim * 0.92f);
      b.FlatQuad(in - across * half, in + across * half, out + across * (half * 0.7f), out - across * (half * 0.7f),
                 {side, 0.f, 0.f});
    }
  }
  m.rim = b.Build();
  return m;
}

}  // namespace fr
