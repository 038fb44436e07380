// The engine log: one process-wide log with three levels, written to standard
// error and to "free-roam.log" in the data folder, and readable in memory so
// tests and scripts can check what was logged. The file is rotated at a size
// limit: it becomes "free-roam.log.1" (replacing the one before) and a new
// file starts, so the two together never hold much more than twice the limit.
// Every line is valid UTF-8: bytes that are not are written as \xHH.
//
// Threading: Write may be called from any thread; captures and the in-memory
// tail are guarded by one mutex. Everything else is main-thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fr {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  uint64_t sequence = 0;  // 1, 2, 3 ... in the order lines were written
  LogLevel level = LogLevel::Info;
  std::string text;
};

class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Where lines go besides memory. Standard error is on by default.
  static void SetStderr(bool on);
  static constexpr uint64_t kFileLimitBytes = 1 << 20;
  // Appends to FILE from now on, rotating it once it holds LIMITBYTES; an
  // empty path closes the file. Returns false (and logs a warning) when the
  // file cannot be opened.
  static bool SetFile(const std::filesystem::path& file, uint64_t limitBytes = kFileLimitBytes);

  // Sequence number of the newest line written (0 before the first).
  static uint64_t LastSequence();
  // The newest lines kept in memory (at most the last 4096), oldest first,
  // with a sequence number above AFTER.
  static std::vector<LogLine> LinesAfter(uint64_t after);
};

// Records every line written while it lives. Main thread; nest freely.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> Lines() const;
  // True when some captured line contains TEXT.
  bool Contains(std::string_view text) const;
  // Number of captured lines at LEVEL.
  int Count(LogLevel level) const;
  void Clear();

 private:
  uint64_t from_;
  uint64_t clearedUpTo_;
};

}  // namespace fr
