// Runs the freeroam binary with arguments and returns its exit status and output.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/temp_dir.h"

namespace fr::test {

struct RunResult {
  int status = -1;  // the exit status; -1 when it did not exit by itself (a signal)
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

// ARGS go through sh. WRAPPER, when given, runs the binary (for example
// "setpriv --reuid=65534 ... ").
inline RunResult RunFreeroam(const std::string& args, const std::string& wrapper = {}) {
  return RunCommand(wrapper + std::string(FR_BINARY) + " " + args);
}

// A freeroam started in the background (through sh, so ARGS reads as for
// RunFreeroam), whose output is read as it comes.
class RunningFreeroam {
 public:
  explicit RunningFreeroam(const std::string& args) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(fds[1], STDOUT_FILENO);
      dup2(fds[1], STDERR_FILENO);
      close(fds[0]);
      close(fds[1]);
      const std::string cmd = "exec " + std::string(FR_BINARY) + " " + args;
      execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    fd_ = fds[0];
  }
  ~RunningFreeroam() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (fd_ >= 0) close(fd_);
  }
  RunningFreeroam(const RunningFreeroam&) = delete;
  RunningFreeroam& operator=(const RunningFreeroam&) = delete;

  pid_t pid() const { return pid_; }
  const std::string& out() const { return out_; }

  // Reads output until it holds TEXT (true), or the process closes it or
  // SECONDS pass (false).
  bool ReadUntil(const std::string& text, int seconds = 120) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (out_.find(text) == std::string::npos) {
      if (!ReadSome(until)) return false;
    }
    return true;
  }

  // Sends SIGNAL and waits for the end; the result holds all the output.
  RunResult Stop(int signal, int seconds = 120) {
    kill(pid_, signal);
    return Wait(seconds);
  }

  RunResult Wait(int seconds = 120) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (ReadSome(until)) {}
    RunResult r;
    int st = 0;
    if (std::chrono::steady_clock::now() >= until) kill(pid_, SIGKILL);  // hung: end it
    waitpid(pid_, &st, 0);
    pid_ = -1;
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    r.out = out_;
    return r;
  }

 private:
  // One read of what is there; false at the end of the output or at UNTIL.
  bool ReadSome(std::chrono::steady_clock::time_point until) {
    if (fd_ < 0) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
    std::array<char, 4096> buf;
    const ssize_t n = read(fd_, buf.data(), buf.size());
    if (n <= 0) return false;
    out_.append(buf.data(), static_cast<size_t>(n));
    return true;
  }

  pid_t pid_ = -1;
  int fd_ = -1;
  std::string out_;
};

}  // namespace fr::test
