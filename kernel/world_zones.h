// The world's zones as the vehicle selection switches them: implemented by
// EnvScript, which takes Port<WorldZones> with its single instance. A car put
// somewhere without crossing a border (parking, driving off, a respawn)
// brings the zone around it on. Main thread only.
#pragma once

#include "kernel/port.h"

namespace fr {

class WorldZones {
 public:
  virtual ~WorldZones() = default;
  // The zone PLACE belongs to comes on, as crossing the borders to it would.
  virtual void ShowZoneAround(const GameObject& place) = 0;
};

}  // namespace fr
