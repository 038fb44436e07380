/*
 * Keeps this class's download flag in PromotionRun, outside the component.
 */
#include "promotion/self_cross_promotion_handler.h"

#include "kernel/promotion_run.h"

namespace fr {

bool& SelfCrossPromotionHandler::_updatesChecked() { return PromotionRun::Current().selfUpdatesChecked; }

}  // namespace fr
