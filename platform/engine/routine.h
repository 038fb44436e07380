// Routines: C++20 coroutines that the engine resumes once per frame, after
// Update. A routine is started by a component (Component::StartCoroutine),
// belongs to it, and ends when the component is destroyed or its object is
// switched off, or when it is stopped. A started routine runs at once until
// its first wait. Awaiters:
//
//   co_await WaitForSeconds{1.5f};          // game time: frozen at time scale 0
//   co_await WaitForSecondsRealtime{1.f};   // real time: runs on while paused
//   co_await NextFrame{};                   // the next frame
//   co_await OtherRoutine();                // runs it to its end, inline
//   co_await WaitForRoutine{handle};        // until a started routine ends
//   co_yield value;                         // hands VALUE to whoever waits, resumes next frame
//
// `co_await SomeRoutine()` evaluates to the last value that routine yielded.
// Every wait lasts at least until the next frame. A live routine allocates its
// frame once when it is created and nothing while it waits or resumes.
// Main thread only.
#pragma once

#include <coroutine>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace fr {

using RoutineValue = std::variant<std::monostate, bool, int, float, std::string>;

struct WaitForSeconds {
  float seconds = 0.f;
};
struct WaitForSecondsRealtime {
  float seconds = 0.f;
};
struct NextFrame {};

// Names a started routine; stays safe to use after the routine ended.
struct RoutineHandle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 = none
  explicit operator bool() const { return generation != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

struct WaitForRoutine {
  RoutineHandle routine;
};

namespace detail {

enum class WaitKind : uint8_t { Frame, GameTime, RealTime, Routine };

struct RoutineWait {
  WaitKind kind = WaitKind::Frame;
  double until = 0.0;
  uint64_t frame = 0;  // frame the wait began in
  RoutineHandle other;
};

// Shared by a started routine and every routine it awaits inline: which frame
// to resume next and what it waits for.
struct RoutineChain {
  std::coroutine_handle<> leaf;
  RoutineWait wait;
};

// The engine's clocks as routines see them.
double RoutineGameTime();
double RoutineRealTime();
uint64_t RoutineFrame();
void ReportRoutineFailure();

}  // namespace detail

class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct TimedWait {
    detail::RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle h) noexcept { h.promise().chain->wait = wait; }
    void await_resume() const noexcept {}
  };

  struct ChildWait {
    Handle child;
    ~ChildWait() {
      if (child) child.destroy();
    }
    ChildWait(Handle c) : child(c) {}
    ChildWait(const ChildWait&) = delete;
    ChildWait& operator=(const ChildWait&) = delete;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
      child.promise().chain = parent.promise().chain;
      child.promise().continuation = parent;
      parent.promise().chain->leaf = child;
      return child;
    }
    RoutineValue await_resume() { return child ? std::move(child.promise().last) : RoutineValue{}; }
  };

  struct promise_type {
    detail::RoutineChain* chain = nullptr;
    std::coroutine_handle<> continuation;
    RoutineValue last;

    Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
      bool await_ready() const noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle h) noexcept {
        promise_type& p = h.promise();
        if (p.continuation) {
          p.chain->leaf = p.continuation;
          return p.continuation;
        }
        return std::noop_coroutine();
      }
      void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { detail::ReportRoutineFailure(); }

    TimedWait await_transform(WaitForSeconds w) {
      return {{detail::WaitKind::GameTime, detail::RoutineGameTime() + w.seconds, detail::RoutineFrame(), {}}};
    }
    TimedWait await_transform(WaitForSecondsRealtime w) {
      return {{detail::WaitKind::RealTime, detail::RoutineRealTime() + w.seconds, detail::RoutineFrame(), {}}};
    }
    TimedWait await_transform(NextFrame) { return {{detail::WaitKind::Frame, 0.0, detail::RoutineFrame(), {}}}; }
    TimedWait await_transform(WaitForRoutine w) {
      return {{detail::WaitKind::Routine, 0.0, detail::RoutineFrame(), w.routine}};
    }
    ChildWait await_transform(Routine&& r) { return ChildWait{r.Release()}; }
    ChildWait await_transform(Routine& r) { return ChildWait{r.Release()}; }

    template <class V>
    TimedWait yield_value(V&& v) {
      last = RoutineValue(std::forward<V>(v));
      return {{detail::WaitKind::Frame, 0.0, detail::RoutineFrame(), {}}};
    }
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  Handle Release() { return std::exchange(handle_, {}); }
  Handle handle() const { return handle_; }

 private:
  Handle handle_;
};

}  // namespace fr
