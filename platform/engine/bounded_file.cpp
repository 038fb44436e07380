/*
 * Reads a whole file into memory under a byte limit, or returns a reason phrase for refusing it.
 * ReadBoundedFile opens the path, checks the kind and reported size on the open descriptor, then
 * counts the bytes it really reads. The helpers turn modes, errno values and limits into phrases
 * that callers append to a file name.
 */
#include "platform/engine/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace fr {

namespace {

// Empty means a regular file; callers use that as the "go on" signal.
std::string KindReason(mode_t mode) {
  if (S_ISREG(mode)) return {};
  if (S_ISDIR(mode)) return "is a folder, not a file";
  if (S_ISFIFO(mode)) return "is a pipe (FIFO), not a regular file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a regular file";
  if (S_ISSOCK(mode)) return "is a socket, not a regular file";
  return "is not a regular file";
}

std::string OpenFailure(int error) {
  switch (error) {
    case ENOENT: return "does not exist";
    case EACCES:
    case EPERM: return "cannot be read: permission denied";
    default: return "cannot be opened (" + std::error_code(error, std::generic_category()).message() + ")";
  }
}

// Closes the descriptor it holds.
struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::string ByteLimitText(size_t bytes) {
  constexpr size_t kKiB = 1024, kMiB = 1024 * 1024;
  // Only exact multiples use the larger unit, so nothing is rounded: 65536 gives "64 KiB", 1572864
  // gives "1536 KiB" and 1500 gives "1500 bytes".
  if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
  if (bytes >= kKiB && bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KiB";
  return std::to_string(bytes) + " bytes";
}

std::string NotRegularFileReason(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  return KindReason(st.st_mode);
}

BoundedRead ReadBoundedFile(const std::filesystem::path& file, size_t maxBytes) {
  BoundedRead out;
  // Not blocking: opening a pipe with no writer would wait for one.
  Fd f{::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)};
  if (f.fd < 0) {
    out.missing = errno == ENOENT;
    out.why = OpenFailure(errno);
    return out;
  }
  struct stat st {};
  // Asking the descriptor, not the path, describes the very file that will be read, even if the
  // path is replaced meanwhile.
  if (::fstat(f.fd, &st) != 0) {
    out.why = "cannot be read (" + std::error_code(errno, std::generic_category()).message() + ")";
    return out;
  }
  if (std::string kind = KindReason(st.st_mode); !kind.empty()) {
    out.why = std::move(kind);
    return out;
  }
  const std::string over = "is larger than " + ByteLimitText(maxBytes);
  if (st.st_size > 0 && static_cast<uintmax_t>(st.st_size) > maxBytes) {
    out.why = over;
    return out;
  }
  // The size is only a hint (a file may grow, /proc reports 0): the limit is
  // counted on the bytes read, one past it is enough to refuse.
  std::string bytes;
  // One byte of spare room lets the end of file be seen without growing. A 100-byte file gets a
  // 101-byte buffer: the first read can return 100, the next returns 0.
  bytes.resize(std::min<size_t>(st.st_size > 0 ? static_cast<size_t>(st.st_size) + 1 : 4096, maxBytes + 1));
  size_t have = 0;
  for (;;) {
    if (have == bytes.size()) {
      // A full buffer of maxBytes + 1 proves the file is over the limit; otherwise the buffer
      // doubles, capped at that size.
      if (bytes.size() > maxBytes) break;
      bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
    }
    const ssize_t n = ::read(f.fd, bytes.data() + have, bytes.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      out.why = "cannot be read (" + std::error_code(errno, std::generic_category()).message() + ")";
      return out;
    }
    if (n == 0) break;
    have += static_cast<size_t>(n);
  }
  if (have > maxBytes) {
    out.why = over;
    return out;
  }
  bytes.resize(have);
  out.bytes = std::move(bytes);
  return out;
}

}  // namespace fr
