/*
 * Forwards the panel's buttons: placements go to the logging steps in ads_step, scene names to
 * SceneManager.
 */
#include "frontend/test_calling.h"

#include "frontend/ad_steps.h"

namespace fr {

void TestCalling::ShowPlacement(std::string placement) { ads_step::Placement(placement); }
void TestCalling::FreeCash() { ads_step::FreeCashVideo(); }
void TestCalling::LoadScene(std::string scene) { SceneManager::LoadScene(scene); }

}  // namespace fr
