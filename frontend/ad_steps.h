// The front end's calls into the ad scheduler and the analytics log, in one
// place. The ad facade is not part of the game yet: until it is, each call
// is a marked step that says in the log what it would have asked for, so
// scripts and tests can see the flow reach it.
// Main thread only.
#pragma once

#include <string_view>

namespace fr::ads_step {

// An interstitial or rewarded placement ("main menu", "pause home", ...).
void Placement(std::string_view placement);
// The free-cash rewarded video of the mode selection.
void FreeCashVideo();
void HideBanner();
// A custom analytics event ("OpenShop").
void Event(std::string_view event);

}  // namespace fr::ads_step
