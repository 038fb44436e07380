// A small web server for trying the game without the maker's servers: it
// serves one folder over http on 127.0.0.1 only, on a thread of its own: the
// ".json" files at its top and everything under its pictures/ folder. In a
// served ".json" file the text {{server}} reads as the server's own address
// (http://127.0.0.1:PORT), so a descriptor can point at pictures beside it
// whatever the port. Not used by the game itself. Any thread.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace fr {

class LocalFileServer {
 public:
  static constexpr const char* kSelfAddress = "{{server}}";

  LocalFileServer();
  ~LocalFileServer();  // stops serving
  LocalFileServer(const LocalFileServer&) = delete;
  LocalFileServer& operator=(const LocalFileServer&) = delete;

  // Serves FOLDER on 127.0.0.1:PORT (0 picks a free port). False, with the
  // reason in *ERROR, when the folder is missing or the port is taken.
  bool Start(const std::filesystem::path& folder, int port, std::string* error);
  void Stop();
  int port() const { return port_; }
  // http://127.0.0.1:PORT
  std::string address() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int port_ = 0;
};

}  // namespace fr
