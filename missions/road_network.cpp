/*
 * Cuts road lines into shared nodes and edges, then answers route queries with Dijkstra's search
 * over them. The constructor first collects the cuts of every road, then turns them into nodes and
 * edges, and calls JoinPieces last because it compares the finished nodes. A query snaps both
 * positions to their nearest edges, spreads distances from the two ends of the start's edge and
 * picks the cheapest way into the goal's edge. Queries are const and leave the graph as built.
 */
#include "missions/road_network.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace fr {

namespace {

constexpr float kMerge = 0.5f;  // points closer than this are one junction
constexpr float kInf = std::numeric_limits<float>::infinity();

bool Finite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Share along A..B of the point nearest P, clamped to the segment.
float Project(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 d = b - a;
  const float len2 = glm::dot(d, d);
  // A segment of zero length has no direction to divide by, so its share is 0, which is point A.
  return len2 > 0.f ? std::clamp(glm::dot(p - a, d) / len2, 0.f, 1.f) : 0.f;
}

// Where A..B crosses C..D, as shares along each; false when they do not meet.
bool Cross(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float* t, float* u) {
  // Solves A + t*r = C + u*s with 2D cross products. For A (0,0), B (10,0), C (4,-5), D (4,5), den
  // is 100, t is 0.4 and u is 0.5. Shares of exactly 0 or 1 count, so roads that touch at an end
  // also meet.
  const Vec2 r = b - a, s = d - c;
  const float den = r.x * s.y - r.y * s.x;
  if (std::abs(den) < 1e-6f) return false;  // parallel
  const Vec2 q = c - a;
  *t = (q.x * s.y - q.y * s.x) / den;
  *u = (q.x * r.y - q.y * r.x) / den;
  return *t >= 0.f && *t <= 1.f && *u >= 0.f && *u <= 1.f;
}

}  // namespace

RoadNetwork::RoadNetwork(const std::vector<MiniMap::Line>& lines) {
  struct Segment {
    Vec2 a, b;
    float half;
    std::vector<float> cuts;
  };
  std::vector<Segment> segs;
  for (const MiniMap::Line& l : lines)
    if (Finite(l.a) && Finite(l.b) && glm::length(l.b - l.a) >= 1.f)
      segs.push_back({l.a, l.b, std::max(l.width, 0.f) * 0.5f, {0.f, 1.f}});
  // Ends that lie on another road (a highway ending at the grid's edge road)
  // join it where they meet it.
  std::vector<std::pair<Vec2, Vec2>> joins;
  for (size_t i = 0; i < segs.size(); ++i)
    for (size_t j = 0; j < segs.size(); ++j) {
      if (i == j) continue;
      Segment& s = segs[i];
      Segment& o = segs[j];
      float t = 0.f, u = 0.f;
      // One call yields the shares on both roads, so each pair is tested once. The end test below
      // looks only at the ends of o against s, so it needs both orders of the pair.
      if (i < j && Cross(s.a, s.b, o.a, o.b, &t, &u)) {
        s.cuts.push_back(t);
        o.cuts.push_back(u);
      }
      for (Vec2 end : {o.a, o.b}) {
        const float k = Project(end, s.a, s.b);
        const Vec2 on = s.a + (s.b - s.a) * k;
        const float gap = glm::length(end - on);
        // An end counts as reaching the road within the larger half width plus 2 m: for roads 8
        // and 6 wide that is 6 m. The road is cut at the nearest point, and the short connection
        // is noted for later.
        if (gap > kMerge && gap <= std::max(s.half, o.half) + 2.f) {
          s.cuts.push_back(k);
          joins.emplace_back(end, on);
        }
      }
    }
  for (Segment& s : segs) {
    // Cuts arrive in the order the other roads were tested. Sorted, neighbours in the list are
    // neighbours on the road: 0, 1, 0.4 becomes 0, 0.4, 1 and gives two edges. Cuts that fall on
    // the same node add no edge.
    std::sort(s.cuts.begin(), s.cuts.end());
    int last = -1;
    for (float k : s.cuts) {
      const int n = NodeAt(s.a + (s.b - s.a) * k);
      if (last >= 0 && n != last) Link(last, n);
      last = n;
    }
  }
  // Runs after all roads are cut, when both points of a join already have a node within kMerge, so
  // NodeAt finds nodes here and does not add any.
  for (const auto& [a, b] : joins) Link(NodeAt(a), NodeAt(b));
  JoinPieces();
}

// Returns the first node within kMerge of P, or adds one. The node keeps the position of the point
// that created it. adjacent_ grows together with nodes_, so one index serves both.
int RoadNetwork::NodeAt(Vec2 p) {
  for (size_t i = 0; i < nodes_.size(); ++i)
    if (glm::length(nodes_[i] - p) < kMerge) return static_cast<int>(i);
  nodes_.push_back(p);
  adjacent_.emplace_back();
  return static_cast<int>(nodes_.size() - 1);
}

// Drops self-links and pairs already linked in either direction. An edge is listed at both of its
// ends, which lets searches travel it both ways.
void RoadNetwork::Link(int a, int b) {
  if (a == b) return;
  for (int e : adjacent_[static_cast<size_t>(a)]) {
    const Edge& x = edges_[static_cast<size_t>(e)];
    if ((x.a == a && x.b == b) || (x.a == b && x.b == a)) return;
  }
  edges_.push_back({a, b, glm::length(nodes_[static_cast<size_t>(b)] - nodes_[static_cast<size_t>(a)])});
  const int e = static_cast<int>(edges_.size() - 1);
  adjacent_[static_cast<size_t>(a)].push_back(e);
  adjacent_[static_cast<size_t>(b)].push_back(e);
}

// Joins the pieces to the first one, nearest pair of junctions first, until one is left.
void RoadNetwork::JoinPieces() {
  const size_t n = nodes_.size();
  if (n == 0) return;
  for (;;) {
    // Labels are worked out anew each round by flood fill, since the link added below merges one
    // piece into piece 0. Three pieces therefore take two links. Link adds no nodes, so n stays
    // valid throughout.
    std::vector<int> piece(n, -1);
    int pieces = 0;
    for (size_t s = 0; s < n; ++s) {
      if (piece[s] >= 0) continue;
      std::vector<size_t> open{s};
      piece[s] = pieces;
      while (!open.empty()) {
        const size_t v = open.back();
        open.pop_back();
        for (int e : adjacent_[v]) {
          const Edge& x = edges_[static_cast<size_t>(e)];
          const size_t w = static_cast<size_t>(x.a == static_cast<int>(v) ? x.b : x.a);
          if (piece[w] < 0) {
            piece[w] = pieces;
            open.push_back(w);
          }
        }
      }
      ++pieces;
    }
    if (pieces <= 1) return;
    float best = kInf;
    size_t from = 0, to = 0;
    for (size_t i = 0; i < n; ++i)
      for (size_t j = 0; j < n; ++j)
        if (piece[i] == 0 && piece[j] != 0)
          if (const float d = glm::length(nodes_[i] - nodes_[j]); d < best) {
            best = d;
            from = i;
            to = j;
          }
    Link(static_cast<int>(from), static_cast<int>(to));
  }
}

// With no edges the result keeps edge -1, which callers test before indexing. On a tie the earlier
// edge wins.
RoadNetwork::Snap RoadNetwork::Nearest(Vec2 p) const {
  Snap best;
  float bestGap = kInf;
  for (size_t e = 0; e < edges_.size(); ++e) {
    const Vec2 a = nodes_[static_cast<size_t>(edges_[e].a)], b = nodes_[static_cast<size_t>(edges_[e].b)];
    const float t = Project(p, a, b);
    const Vec2 at = a + (b - a) * t;
    if (const float gap = glm::length(p - at); gap < bestGap) {
      bestGap = gap;
      best = {static_cast<int>(e), t, at};
    }
  }
  return best;
}

RoadNetwork::Search RoadNetwork::SearchFrom(Vec2 from) const {
  Search s;
  s.start = Nearest(from);
  s.dist.assign(nodes_.size(), kInf);
  s.prev.assign(nodes_.size(), -1);
  if (s.start.edge < 0) return s;
  using Item = std::pair<float, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  const Edge& first = edges_[static_cast<size_t>(s.start.edge)];
  // The start usually lies partway along an edge, so both ends are seeded with their distance from
  // it: 30 m along a 100 m edge gives 30 and 70. Their prev stays -1 unless a shorter way is found
  // through another node.
  for (int end : {first.a, first.b}) {
    const float d = glm::length(nodes_[static_cast<size_t>(end)] - s.start.at);
    if (d < s.dist[static_cast<size_t>(end)]) {
      s.dist[static_cast<size_t>(end)] = d;
      open.push({d, end});
    }
  }
  while (!open.empty()) {
    const auto [d, v] = open.top();
    open.pop();
    // A node is pushed again whenever its distance improves, and the older entries stay in the
    // queue. This skips those that are now longer than the recorded distance.
    if (d > s.dist[static_cast<size_t>(v)]) continue;
    for (int e : adjacent_[static_cast<size_t>(v)]) {
      const Edge& x = edges_[static_cast<size_t>(e)];
      const int w = x.a == v ? x.b : x.a;
      if (const float nd = d + x.length; nd < s.dist[static_cast<size_t>(w)]) {
        s.dist[static_cast<size_t>(w)] = nd;
        s.prev[static_cast<size_t>(w)] = v;
        open.push({nd, w});
      }
    }
  }
  return s;
}

float RoadNetwork::DistanceTo(const Search& s, const Snap& goal, int* via) const {
  *via = -1;
  if (goal.edge < 0 || s.start.edge < 0) return kInf;
  float best = kInf;
  // On a shared edge the straight stretch is the first candidate. With start at 30 and goal at 80
  // on a 100 m edge it is 50, against 110 and 90 through the ends, so via stays -1.
  if (goal.edge == s.start.edge) best = glm::length(goal.at - s.start.at);
  const Edge& x = edges_[static_cast<size_t>(goal.edge)];
  for (int end : {x.a, x.b}) {
    const float d = s.dist[static_cast<size_t>(end)] + glm::length(nodes_[static_cast<size_t>(end)] - goal.at);
    if (d < best) {
      best = d;
      *via = end;
    }
  }
  return best;
}

RoadNetwork::Route RoadNetwork::FindRoute(Vec2 from, Vec2 to) const {
  Route r;
  const Search s = SearchFrom(from);
  const Snap goal = Nearest(to);
  int via = -1;
  const float along = DistanceTo(s, goal, &via);
  r.points.push_back(from);
  if (std::isfinite(along)) {
    r.points.push_back(s.start.at);
    std::vector<Vec2> junctions;
    // prev leads from the goal back to the start, so the junctions are inserted in reverse. With
    // via at -1 the list is empty and the route runs straight between the two road points.
    for (int v = via; v >= 0; v = s.prev[static_cast<size_t>(v)]) junctions.push_back(nodes_[static_cast<size_t>(v)]);
    r.points.insert(r.points.end(), junctions.rbegin(), junctions.rend());
    r.points.push_back(goal.at);
  }
  r.points.push_back(to);
  // Repeated points (a start right on a junction) say nothing.
  r.points.erase(
      std::unique(r.points.begin(), r.points.end(), [](Vec2 a, Vec2 b) { return glm::length(a - b) < kMerge; }),
      r.points.end());
  // When start and goal lie within kMerge all points may collapse into one; adding the goal again
  // keeps at least two points in a route.
  if (r.points.size() == 1) r.points.push_back(to);
  for (size_t i = 0; i + 1 < r.points.size(); ++i) r.length += glm::length(r.points[i + 1] - r.points[i]);
  return r;
}

std::vector<float> RoadNetwork::DistancesTo(Vec2 from, const std::vector<Vec2>& goals) const {
  const Search s = SearchFrom(from);
  std::vector<float> out;
  for (Vec2 g : goals) {
    const Snap goal = Nearest(g);
    int via = -1;
    const float along = DistanceTo(s, goal, &via);
    // DistanceTo covers only the part on roads, so the legs to and from the road are added: 5 m to
    // reach it, 40 along it and 3 off it make 48. An infinite result means there are no roads, and
    // the straight distance is used.
    out.push_back(std::isfinite(along) ? glm::length(from - s.start.at) + along + glm::length(g - goal.at)
                                       : glm::length(g - from));
  }
  return out;
}

}  // namespace fr
