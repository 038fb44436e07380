/*
 * Turns a quality level into a fixed set of renderer settings.
 */
#include "platform/render/quality.h"

namespace fr {

QualityProfile QualityProfileFor(int level) {
  switch (level <= 0 ? 0 : level >= 2 ? 2 : 1) {
    // Stops short of the last field, so bloom keeps its default, false.
    case 0: return {0.6f, 0, false, 0.f, 180.f, 0.35f, false, true, 120, 384, true};
    case 1: return {0.65f, 512, false, 35.f, 250.f, 0.7f, true, true, 240, 768, true, true};
    default: return {0.7f, 1024, true, 50.f, 400.f, 1.f, true, true, 400, 1536, true, true};
  }
}

}  // namespace fr
