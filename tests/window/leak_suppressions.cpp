// The window tests run the system's display, D-Bus and OpenGL driver libraries
// under LeakSanitizer; what those keep until exit is theirs, not a leak of ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:libX11.so\n"
         "leak:swrast_dri.so\n"
         "leak:libLLVM\n"
         "leak:libubsan.so\n"
         "leak:libasan.so\n";
}
