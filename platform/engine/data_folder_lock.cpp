#include "platform/engine/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace fr {
namespace {

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

// The process id the holder wrote into the lock file, or 0.
long HolderPid(int fd) {
  char buf[32] = {};
  const ssize_t n = pread(fd, buf, sizeof buf - 1, 0);
  if (n <= 0) return 0;
  long pid = 0;
  for (ssize_t i = 0; i < n && buf[i] >= '0' && buf[i] <= '9' && pid < 100000000; ++i) pid = pid * 10 + (buf[i] - '0');
  return pid;
}

}  // namespace

DataFolderLock::~DataFolderLock() { Release(); }

bool DataFolderLock::Acquire(const std::filesystem::path& folder, std::string* error) {
  Release();
  const std::filesystem::path file = folder / kFileName;
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  int openError = errno;
  // A lock file another user left (a run with sudo) still locks when read-only.
  if (fd < 0 && openError == EACCES) {
    fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    // No file to fall back on: the first refusal (the folder's permission) is the cause.
    if (fd < 0 && errno != ENOENT) openError = errno;
  }
  if (fd < 0) {
    *error = "Cannot lock the data folder " + folder.string() + ": " + file.string() + " cannot be opened (" +
             ErrnoText(openError) + "); make the folder writable or pick another with --data-dir.";
    return false;
  }
  int rc;
  while ((rc = flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {}
  if (rc != 0) {
    const int why = errno;
    const long pid = why == EWOULDBLOCK ? HolderPid(fd) : 0;
    ::close(fd);
    if (why == EWOULDBLOCK) {
      *error = "Another copy of the game" + (pid > 0 ? " (process " + std::to_string(pid) + ")" : std::string()) +
               " is using the data folder " + folder.string() +
               "; close it first, or give this copy another folder with --data-dir.";
    } else {
      *error = "Cannot lock the data folder " + folder.string() + " (" + ErrnoText(why) +
               "); pick another folder with --data-dir.";
    }
    return false;
  }
  // Our process id, for the message a second copy shows. The lock is what
  // counts; a failure to write the number changes nothing.
  const std::string pid = std::to_string(getpid()) + "\n";
  if (ftruncate(fd, 0) == 0) {
    [[maybe_unused]] const ssize_t written = pwrite(fd, pid.data(), pid.size(), 0);
  }
  fd_ = fd;
  return true;
}

void DataFolderLock::Release() {
  if (fd_ < 0) return;
  ::close(fd_);  // drops the lock; the file stays, so no copy races to remove it
  fd_ = -1;
}

}  // namespace fr
