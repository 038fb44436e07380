// Skid marks: dark strips laid on the road along the path of each sliding
// tyre, fading out over fadeSeconds. Kept in a ring of a fixed number of
// segments (the quality level's skidMarkSegments unless set): when it is
// full, the oldest segment makes way, so the marks never cost more than the
// ring. Drawn flat on the surface they were laid on, lifted a little along
// its normal and pulled toward the camera in depth, so they never flicker
// against the road. One SkidMarks per scene serves every car (Find makes it).
// Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine.h"

namespace fr {

// A corner of a mark lying on a surface: ACROSS runs 0..1 from one edge of
// the strip to the other, for its soft edges.
struct GroundMarkVertex {
  Vec3 position{0.f};
  float across = 0.f;
  Color color;
};

class SkidMarks : public Component {
 public:
  struct Segment {
    Vec3 from{0.f}, to{0.f};
    Vec3 normal{0.f, 1.f, 0.f};
    float width = 0.25f;
    float strength = 1.f;  // 0..1, the mark's darkness when fresh
    float age = 0.f;
    bool live = false;
  };

  float fadeSeconds = 20.f;
  float minSegmentLength = 0.25f;  // metres a track moves before it lays a new segment
  Color color{0.05f, 0.05f, 0.05f, 0.8f};

  // The scene's skid marks, made on first use (an object "Skid Marks").
  static SkidMarks& Find();

  // Sets the ring's size (at least 1) and clears it.
  void SetCapacity(int segments);
  int capacity() const { return static_cast<int>(ring_.size()); }
  // Hands out COUNT track numbers no one else uses (one per tyre).
  int ReserveTracks(int count);
  // Continues track TRACK (from ReserveTracks) to POINT on the
  // surface with NORMAL, WIDTH metres wide at STRENGTH 0..1. The first point
  // of a track, or the first after EndTrack, only starts it.
  void AddPoint(int track, const Vec3& point, const Vec3& normal, float width, float strength);
  // The tyre stopped sliding: its next point starts a new strip.
  void EndTrack(int track);
  // Segments still visible.
  int liveCount() const { return live_; }
  // The ring in slot order; dead slots have live == false.
  const std::vector<Segment>& segments() const { return ring_; }
  void Clear();
  // Appends two triangles for each live segment, faded by age; returns how
  // many segments went in.
  int AppendTriangles(std::vector<GroundMarkVertex>& out) const;

  void Awake() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderSystem;
  struct Track {
    bool open = false;
    Vec3 last{0.f};
  };
  std::vector<Segment> ring_;
  std::vector<Track> tracks_;
  size_t next_ = 0;  // the slot the next segment takes
  int reserved_ = 0;
  int live_ = 0;
  int slot_ = -1;
};

}  // namespace fr
