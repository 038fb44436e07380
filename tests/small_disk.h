// A small disk for tests of a full disk: a tmpfs of a few hundred kilobytes
// mounted on a fresh folder, in a mount namespace of this process's own, so
// the mount goes with the process however the test ends. Needs the right to
// mount (root here and in CI); where mounting is refused the fixture says why
// and the test skips.
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/temp_dir.h"

namespace fr::test {

class SmallDisk {
 public:
  explicit SmallDisk(size_t bytes = 512 * 1024) {
    if (temp_.path().empty()) {
      why_ = "no temporary folder";
      return;
    }
    // A namespace of our own once per process; later mounts share it.
    static const int unshared = [] {
      if (unshare(CLONE_NEWNS) != 0) return errno;
      if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return errno;
      return 0;
    }();
    if (unshared != 0) {
      why_ = std::string("mounting is not allowed here (") + std::strerror(unshared) + ")";
      return;
    }
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
    if (mount("tmpfs", temp_.path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
      why_ = std::string("mounting a tmpfs is not allowed here (") + std::strerror(errno) + ")";
      return;
    }
    mounted_ = true;
  }
  ~SmallDisk() {
    if (mounted_) umount2(temp_.path().c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& whyNot() const { return why_; }
  const std::filesystem::path& path() const { return temp_.path(); }

  // Fills the disk to the last byte with a filler file.
  void Fill() {
    const std::string file = (path() / "filler").string();
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const std::vector<char> block(4096, 'f');
    for (size_t size = block.size(); size > 0;) {
      if (::write(fd, block.data(), size) < 0) size /= 2;  // the last pages, then the last bytes
    }
    ::close(fd);
  }
  // Gives the space back.
  void Free() {
    std::error_code ec;
    std::filesystem::remove(path() / "filler", ec);
  }

 private:
  TempDir temp_;
  bool mounted_ = false;
  std::string why_;
};

}  // namespace fr::test
