#include "platform/engine/log.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>

#include "platform/engine/utf8.h"

namespace fr {

namespace {

constexpr size_t kKeptLines = 4096;

struct LogState {
  std::mutex mutex;
  bool toStderr = true;
  std::FILE* file = nullptr;
  std::filesystem::path path;  // of FILE
  uint64_t fileBytes = 0;      // FILE's size
  uint64_t fileLimit = Log::kFileLimitBytes;
  uint64_t sequence = 0;
  std::deque<LogLine> tail;
  ~LogState() {
    if (file) std::fclose(file);
  }
};

// Built on first use, so logging works even from another file's static initialiser.
LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "[info] ";
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
  }
  return "";
}

// FILE_PATH.1, the one older file kept.
std::filesystem::path OlderFile(const std::filesystem::path& file) { return file.string() + ".1"; }

// Opens S.path for appending. Caller holds the mutex.
bool OpenFile(LogState& s) {
  s.file = std::fopen(s.path.c_str(), "a");
  if (!s.file) return false;
  // The position right after an append-mode open is not dependable, so seek before asking for the
  // size.
  std::fseek(s.file, 0, SEEK_END);
  const long at = std::ftell(s.file);
  s.fileBytes = at > 0 ? static_cast<uint64_t>(at) : 0;
  return true;
}

// When INCOMING more bytes would take the file past its limit, it becomes
// the older file (replacing the one before) and a new file starts, so the
// newest line is always in the file itself. Caller holds the mutex.
void RotateBefore(LogState& s, uint64_t incoming) {
  // With a limit of 100 and 90 bytes held, 10 more still fit, but 15 rotate first. An empty file
  // is never rotated, so a single line longer than the limit is written whole.
  if (!s.file || s.fileBytes == 0 || s.fileBytes + incoming <= s.fileLimit) return;
  std::fclose(s.file);
  s.file = nullptr;
  std::error_code ec;
  std::filesystem::rename(s.path, OlderFile(s.path), ec);
  // When it cannot move, the file starts again rather than grow.
  s.file = std::fopen(s.path.c_str(), ec ? "w" : "a");
  s.fileBytes = 0;
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view raw) {
  // Lines carry bytes from outside (downloads, file names): whatever is not
  // UTF-8 is written as \xHH, so the log stays valid text.
  const std::string clean = EscapeInvalidUtf8(raw);
  const std::string_view text = clean;
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  LogLine line{++s.sequence, level, clean};
  const char* prefix = Prefix(level);
  if (s.toStderr) std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
  RotateBefore(s, std::strlen(prefix) + text.size() + 1);
  if (s.file) {
    const int n = std::fprintf(s.file, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    std::fflush(s.file);
    if (n > 0) s.fileBytes += static_cast<uint64_t>(n);
  }
  s.tail.push_back(std::move(line));
  if (s.tail.size() > kKeptLines) s.tail.pop_front();
}

void Log::SetStderr(bool on) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.toStderr = on;
}

bool Log::SetFile(const std::filesystem::path& file, uint64_t limitBytes) {
  {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.path = file;
    s.fileLimit = std::max<uint64_t>(limitBytes, 1);
    if (file.empty()) return true;
    if (OpenFile(s)) {
      // One more byte is enough to exceed a limit already reached.
      if (s.fileBytes >= s.fileLimit) RotateBefore(s, 1);  // left full by an earlier run
      return true;
    }
  }
  // Must stay outside the block above: Warning locks the same non-recursive mutex.
  Warning("Could not open the log file " + file.string() + "; logging to standard error only.");
  return false;
}

uint64_t Log::LastSequence() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  return s.sequence;
}

std::vector<LogLine> Log::LinesAfter(uint64_t after) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::vector<LogLine> out;
  for (const LogLine& l : s.tail)
    if (l.sequence > after) out.push_back(l);
  return out;
}

// clearedUpTo_ reads from_, which is declared, and so initialised, first.
LogCapture::LogCapture() : from_(Log::LastSequence()), clearedUpTo_(from_) {}
LogCapture::~LogCapture() = default;

// Lines already pushed out of the tail by newer ones are missing here, and so from Contains and
// Count.
std::vector<LogLine> LogCapture::Lines() const { return Log::LinesAfter(clearedUpTo_); }

bool LogCapture::Contains(std::string_view text) const {
  for (const LogLine& l : Lines())
    if (l.text.find(text) != std::string::npos) return true;
  return false;
}

int LogCapture::Count(LogLevel level) const {
  int n = 0;
  for (const LogLine& l : Lines())
    if (l.level == level) ++n;
  return n;
}

void LogCapture::Clear() { clearedUpTo_ = Log::LastSequence(); }

}  // namespace fr
