#include "platform/render/quality.h"

namespace fr {

QualityProfile QualityProfileFor(int level) {
  switch (level <= 0 ? 0 : level >= 2 ? 2 : 1) {
    case 0:
      return {0.6f, 0, false, 0.f, 180.f, 0.35f, false};
    case 1:
      return {0.8f, 1024, false, 60.f, 350.f, 0.7f, true};
    default:
      return {1.f, 2048, true, 110.f, 700.f, 1.f, true};
  }
}

}  // namespace fr
