// Runs a routine to its end on an owner component and keeps the last value it
// produced, for a caller that waits on it and then reads the value:
//
//   CoroutineWithData cd(*this, downloadImage(i));
//   co_await WaitForRoutine{cd.coroutine};
//   if (!std::get_if<bool>(&cd.result()) || !std::get<bool>(cd.result())) ...
//
// The value is shared with the running routine, so either may go first.
// Main thread only.
#pragma once

#include <memory>

#include "platform/engine.h"

namespace fr {

class CoroutineWithData {
  // First, so it exists before the routine that fills it starts.
  std::shared_ptr<RoutineValue> result_ = std::make_shared<RoutineValue>();

 public:
  CoroutineWithData(Component& owner, Routine target);

  // The routine running TARGET; it ends when TARGET does (or with its owner).
  RoutineHandle coroutine;
  // TARGET's last value so far (none before it produced one).
  const RoutineValue& result() const { return *result_; }

 private:
  static Routine Run(Routine target, std::shared_ptr<RoutineValue> result);
};

}  // namespace fr
