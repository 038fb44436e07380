// The roads as a graph to find the way on: the minimap's road lines, cut
// where two cross and where one ends on another, with the shortest way along
// them between two points. Pieces of road that touch nothing else (an apron
// across the grass from the access road) are joined to the nearest other
// piece by a straight link, so every road can be reached. Built once from the
// lines, then read only. Main thread only.
#pragma once

#include <vector>

#include "platform/ui.h"

namespace fr {

class RoadNetwork {
 public:
  // A way found: the points to drive through, from the start to the goal.
  struct Route {
    std::vector<Vec2> points;
    float length = 0.f;  // metres along the points
  };

  RoadNetwork() = default;
  // Lines shorter than 1 m or with a non-finite end are left out.
  explicit RoadNetwork(const std::vector<MiniMap::Line>& lines);

  bool empty() const { return edges_.empty(); }
  size_t nodeCount() const { return nodes_.size(); }

  // The way from FROM to TO: FROM, the nearest point of a road, the junctions
  // on the shortest way, the road point nearest TO, then TO. With no roads it
  // is the straight line.
  Route FindRoute(Vec2 from, Vec2 to) const;
  // The length of the way from FROM to each of GOALS (one search).
  std::vector<float> DistancesTo(Vec2 from, const std::vector<Vec2>& goals) const;

 private:
  struct Edge {
    int a, b;
    float length;
  };
  // The nearest point of any edge to P: the edge and the share along it from a to b.
  struct Snap {
    int edge = -1;
    float t = 0.f;
    Vec2 at{0.f};
  };
  struct Search {
    Snap start;
    std::vector<float> dist;
    std::vector<int> prev;  // node before, -1 at the start's edge ends
  };

  int NodeAt(Vec2 p);
  void Link(int a, int b);
  void JoinPieces();
  Snap Nearest(Vec2 p) const;
  Search SearchFrom(Vec2 from) const;
  // Length of the way from the search's start to SNAP's point, and the edge end it comes through (-1: straight along the shared edge).
  float DistanceTo(const Search& s, const Snap& goal, int* via) const;

  std::vector<Vec2> nodes_;
  std::vector<Edge> edges_;
  std::vector<std::vector<int>> adjacent_;  // edge indices by node
};

}  // namespace fr
