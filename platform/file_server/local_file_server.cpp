/*
 * Serves a folder over http with httplib: top-level descriptors go through a handler that fills in
 * the address, pictures through a mount point. Start binds on the calling thread, so a port
 * failure is reported at once, and then listens on a separate thread. The handler reads impl_ and
 * port_, so Stop joins that thread before either changes.
 */
#include "platform/file_server.h"

#include <httplib.h>

#include <thread>

#include "platform/engine/bounded_file.h"

namespace fr {

struct LocalFileServer::Impl {
  httplib::Server server;
  std::thread thread;
  std::filesystem::path folder;
};

LocalFileServer::LocalFileServer() : impl_(std::make_unique<Impl>()) {}
LocalFileServer::~LocalFileServer() { Stop(); }

std::string LocalFileServer::address() const { return "http://127.0.0.1:" + std::to_string(port_); }

namespace {

constexpr size_t kMaxDescriptorFileBytes = 1024 * 1024;  // larger descriptors are not served

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  // The search resumes behind the inserted text, so a replacement that contains FROM is not
  // replaced again.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace

bool LocalFileServer::Start(const std::filesystem::path& folder, int port, std::string* error) {
  auto fail = [error](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  std::error_code ec;
  // Checked before Stop, so a wrong folder leaves a server that is already running untouched.
  if (!std::filesystem::is_directory(folder, ec)) return fail("no folder " + folder.string());
  Stop();
  // A new Impl drops the routes and mounts of an earlier start.
  impl_ = std::make_unique<Impl>();
  impl_->folder = std::filesystem::canonical(folder, ec);
  httplib::Server& s = impl_->server;
  // Descriptors at the top get the server's address filled in; pictures/ is
  // served as it is by the library's file handler (which refuses paths out of
  // the folder).
  s.Get(R"(/([A-Za-z0-9_.-]+\.json))", [this](const httplib::Request& req, httplib::Response& res) {
    const BoundedRead file = ReadBoundedFile(impl_->folder / req.matches[1].str(), kMaxDescriptorFileBytes);
    if (!file.bytes) {
      res.status = 404;
      return;
    }
    res.set_content(ReplaceAll(*file.bytes, kSelfAddress, address()), "application/json");
  });
  std::filesystem::create_directories(impl_->folder / "pictures", ec);
  if (!s.set_mount_point("/pictures", (impl_->folder / "pictures").string()))
    return fail("cannot serve " + (folder / "pictures").string());
  port_ = port == 0 ? s.bind_to_any_port("127.0.0.1") : (s.bind_to_port("127.0.0.1", port) ? port : -1);
  if (port_ <= 0) {
    // After a failed bind port() reports 0, not -1.
    port_ = 0;
    return fail("port " + std::to_string(port) + " on 127.0.0.1 is taken; pick another with --port");
  }
  impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
  return true;
}

void LocalFileServer::Stop() {
  // Without a running thread there is nothing to stop, so a second call does nothing.
  if (!impl_->thread.joinable()) return;
  impl_->server.stop();
  impl_->thread.join();
  port_ = 0;
}

}  // namespace fr
