// The off-road ground's colours: worn dirt by the track, rock on the steep
// rim, and across the zone grass, dirt and rock each in a fair share.
#include <gtest/gtest.h>

#include "scenes/example/builders.h"

namespace fr::example {
namespace {

// The enumerators' values index the counts array in the test below, so a new kind needs a larger
// array.
enum class Ground { Grass, Dirt, Rock, Other };

// Compares channels with each other, not with fixed levels. Grass and rock overlap in a thin
// sliver, where the earlier grass test wins: (0.40, 0.445, 0.3225) passes both and counts as
// grass.
Ground Classify(const Vec3& c) {
  if (c.y > c.x + 0.03f && c.y > c.z + 0.12f) return Ground::Grass;
  if (std::abs(c.x - c.z) < 0.08f && std::abs(c.x - c.y) < 0.05f) return Ground::Rock;
  if (c.x > c.y + 0.04f && c.x > c.z + 0.15f) return Ground::Dirt;
  return Ground::Other;
}

TEST(OffRoadGroundTest, TheTrackIsWornTheRimIsRockAndTheZoneVaries) {
  for (int i : {0, 17, 40, 93, 130}) {
    const Vec3 p = DirtTrackPoint(i, 160);
    const Vec3 c = OffRoadGroundColour(p.x, p.z);
    EXPECT_EQ(Classify(c), Ground::Dirt) << "beside the track, point " << i << ": " << c.x << ", " << c.y << ", " << c.z;
  }
  // Just inside the low-x edge, halfway along z.
  const float rimX = kOffRoadMinX + 15.f, rimZ = kOffRoadMinZ + kOffRoadSize * 0.5f;
  const Vec3 rim = OffRoadGroundColour(rimX, rimZ);
  EXPECT_EQ(Classify(rim), Ground::Rock) << "the steep rim: " << rim.x << ", " << rim.y << ", " << rim.z;

  int counts[4] = {0, 0, 0, 0};
  int total = 0;
  for (float x = kOffRoadMinX + 5.f; x < kOffRoadMinX + kOffRoadSize; x += 20.f)
    for (float z = kOffRoadMinZ + 5.f; z < kOffRoadMinZ + kOffRoadSize; z += 20.f) {
      ++counts[static_cast<int>(Classify(OffRoadGroundColour(x, z)))];
      // Other counts here too, so unclassified colours lower every kind's share.
      ++total;
    }
  // Of 400 samples each kind needs at least 21, as the comparison is strict.
  for (Ground g : {Ground::Grass, Ground::Dirt, Ground::Rock})
    EXPECT_GT(counts[static_cast<int>(g)], total / 20) << "ground kind " << static_cast<int>(g) << " is rare";
  // Multiplying first matters, since 3 / 4 alone is 0 in integers.
  EXPECT_LT(counts[static_cast<int>(Ground::Grass)], total * 3 / 4) << "not one green";
}

}  // namespace
}  // namespace fr::example
