/*
 * Run takes its arguments by value, so the coroutine's frame owns them and needs no live
 * CoroutineWithData.
 */
#include "promotion/coroutine_with_data.h"

namespace fr {

CoroutineWithData::CoroutineWithData(Component& owner, Routine target)
    : coroutine(owner.StartCoroutine(Run(std::move(target), result_))) {}

Routine CoroutineWithData::Run(Routine target, std::shared_ptr<RoutineValue> result) {
  *result = co_await std::move(target);
}

}  // namespace fr
