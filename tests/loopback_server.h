// A real HTTP server on 127.0.0.1 (cpp-httplib) running in the test process,
// on a port the system picks. Handlers run on the server's threads; the paths
// asked for are recorded in order. Stopped and joined when it goes out of scope.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fr::test {

class LoopbackServer {
 public:
  LoopbackServer() {
    // One request a connection, so stopping never waits out a kept-alive one.
    server.set_keep_alive_max_count(1);
    port_ = server.bind_to_any_port("127.0.0.1");
    // Recorded before the answer goes out, so a client that has its answer sees it listed.
    server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
      std::lock_guard lock(mutex_);
      requests_.push_back(req.path);
      return httplib::Server::HandlerResponse::Unhandled;
    });
    thread_ = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackServer() {
    stopping = true;
    server.stop();
    thread_.join();
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return port_; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  // Paths asked for so far (answered or not), oldest first.
  std::vector<std::string> Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  void ClearRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
  }

  // Serves BODY at PATH with status 200.
  void Serve(const std::string& path, std::string body, std::string type = "application/octet-stream") {
    server.Get(path, [body = std::move(body), type = std::move(type)](const httplib::Request&, httplib::Response& res) {
      res.set_content(body, type);
    });
  }

  // Sends a few bytes, then nothing until the test ends (or SECONDS pass).
  void ServeStall(const std::string& path, double seconds = 20.0) {
    server.Get(path, [this, seconds](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/octet-stream", [this, seconds](size_t, httplib::DataSink& sink) {
        sink.write("0123456789", 10);
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!stopping && std::chrono::steady_clock::now() < until)
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
        sink.done();
        return true;
      });
    });
  }

  httplib::Server server;
  std::atomic<bool> stopping{false};

 private:
  int port_ = 0;
  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
  std::thread thread_;
};

}  // namespace fr::test
