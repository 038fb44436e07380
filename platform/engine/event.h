// A list of listeners called in the order they were added, as interface
// controls and sliders use. Listeners are called on a copy of the list, so a
// listener may add or remove listeners, or destroy the control, safely.
#pragma once

#include <functional>
#include <vector>

namespace fr {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) const {
    if (listeners_.empty()) return;
    const std::vector<Listener> copy = listeners_;
    for (const Listener& l : copy) l(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace fr
