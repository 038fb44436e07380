// Logs every car that enters or leaves its trigger volume ("Trigger enter:
// 'Gate' by 'Player Car'"), so a script can check a crossing with
// expect-log. Counts them too. Main thread only; called in physics steps.
#pragma once

#include "platform/engine.h"

namespace fr {

class TriggerReporter : public Component {
 public:
  int enters = 0;
  int exits = 0;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

}  // namespace fr
