/*
 * Posts when the sign-in state turns from false to true; without hooks it counts as signed out.
 */
#include "services/results_reporter.h"

#include "kernel/ad_hooks.h"
#include "kernel/game_results.h"

namespace fr {

void ResultsReporter::Update() {
  const AdHooks* f = Port<AdHooks>::Get();
  const bool signedIn = f && f->LeaderboardSignedIn();
  if (signedIn && !wasSignedIn_) GameResults::PostEverything();
  wasSignedIn_ = signedIn;
}

}  // namespace fr
