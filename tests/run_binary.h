// Runs the freeroam binary with arguments and returns its exit status and output.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/temp_dir.h"

namespace fr::test {

struct RunResult {
  int status = -1;
  std::string out;  // standard output and standard error together
};

// Runs COMMAND through the shell (tests build it from fixed parts and their own temporary paths).
inline RunResult RunCommand(const std::string& command) {
  RunResult r;
  const std::string cmd = command + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  const int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

inline RunResult RunFreeroam(const std::string& args) { return RunCommand(std::string(FR_BINARY) + " " + args); }


}  // namespace fr::test
