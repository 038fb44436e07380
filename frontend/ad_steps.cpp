#include "frontend/ad_steps.h"

#include <string>

#include "platform/engine.h"

namespace fr::ads_step {

// TODO(ads): call AdsLoader's placements, banner and analytics operations
// here once the ad facade is in the game; the callers stay as they are.
void Placement(std::string_view placement) {
  Log::Info("Ad placement '" + std::string(placement) + "' reached (no ad scheduler in this build).");
}

void FreeCashVideo() { Log::Info("Free-cash rewarded video requested (no ad scheduler in this build)."); }

void HideBanner() { Log::Info("Banner hidden (no ad scheduler in this build)."); }

void Event(std::string_view event) {
  Log::Info("Analytics event '" + std::string(event) + "' (no analytics service in this build).");
}

}  // namespace fr::ads_step
