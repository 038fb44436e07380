// The display, sound and OpenGL driver libraries keep allocations for the
// life of the process that they never free. Under LeakSanitizer those are not
// ours to report, so the checker looks away while a driver starts. Private to
// platform/. Main thread only.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace fr::detail {

struct DriverStartupLeaksIgnored {
#if defined(__SANITIZE_ADDRESS__)
  DriverStartupLeaksIgnored() { __lsan_disable(); }
  ~DriverStartupLeaksIgnored() { __lsan_enable(); }
#endif
  DriverStartupLeaksIgnored(const DriverStartupLeaksIgnored&) = delete;
  DriverStartupLeaksIgnored& operator=(const DriverStartupLeaksIgnored&) = delete;
#if !defined(__SANITIZE_ADDRESS__)
  DriverStartupLeaksIgnored() = default;
#endif
};

}  // namespace fr::detail
