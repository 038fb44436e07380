// The garage scene "Garage": the showroom hall with its display spot, the
// yard behind its glass front for the test drive, the orbit and chase
// cameras, and the garage's screens (the selection, the shop, the
// confirmation and message panels, the privacy consent, the tap hint, the
// test-drive controls), all wired to CarSelection. Main thread only.
#pragma once

namespace fr {

void RegisterGarageScene();

}  // namespace fr
