// The lock that keeps one running game per data folder: an advisory lock
// (flock) on "free-roam.lock" in the folder, held from start-up to shutdown,
// with the holder's process id written in the file for the message a second
// copy shows. The kernel drops the lock when its holder ends, however it
// ends, so a killed game leaves nothing to clean up. Main thread only.
#pragma once

#include <filesystem>
#include <string>

namespace fr {

class DataFolderLock {
 public:
  static constexpr const char* kFileName = "free-roam.lock";

  DataFolderLock() = default;
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // Takes the lock on FOLDER (which must exist). False with *ERROR set (a
  // sentence that names the folder, the other process when known, and the
  // fix) when another process holds it or the lock file cannot be made.
  bool Acquire(const std::filesystem::path& folder, std::string* error);
  void Release();
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace fr
