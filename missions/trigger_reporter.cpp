/*
 * Both handlers raise their counter before logging, so the count is already up to date when the
 * line appears.
 */
#include "missions/trigger_reporter.h"

#include "platform/physics.h"

namespace fr {

void TriggerReporter::OnTriggerEnter(Collider& other) {
  ++enters;
  Log::Info("Trigger enter: '" + name() + "' by '" + other.gameObject().name() + "'");
}

void TriggerReporter::OnTriggerExit(Collider& other) {
  ++exits;
  Log::Info("Trigger exit: '" + name() + "' by '" + other.gameObject().name() + "'");
}

}  // namespace fr
