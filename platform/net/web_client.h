// The worker behind WebRequest: one thread driving libcurl's multi interface,
// added to the engine as a system on the first request (GetOrAddSystem) and stopped with it.
//
// Threading: Start, Cancel, InFlight and WaitIdle are main-thread calls. The
// worker touches only its own transfers and the queues below (under mutex_);
// it hands each result to the main thread with Engine::Post.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/engine/engine_core.h"
#include "platform/net.h"

typedef void CURLM;

namespace fr {

class WebClient final : public EngineSystem {
 public:
  explicit WebClient(Engine& engine);
  ~WebClient() override;  // cancels what still runs and joins the worker

  std::shared_ptr<WebRequest> Start(std::string url, const WebRequestLimits& limits);
  // Drops request ID: its result, if one comes, is thrown away.
  void Cancel(uint64_t id);
  int InFlight() const { return static_cast<int>(waiting_.size()); }
  bool WaitIdle(double seconds);

  // What a finished transfer hands to the main thread.
  struct Result {
    uint64_t id = 0;
    std::optional<std::string> error;
    long responseCode = 0;
    std::vector<uint8_t> body;
  };

 private:
  struct Job {
    uint64_t id;
    std::string url;
    WebRequestLimits limits;
  };
  struct Transfer;

  void Run();                              // worker
  void Begin(const Job& job);              // worker
  void Finish(Transfer& t, int curlCode);  // worker
  void Hand(Result result);                // worker or main: queue delivery
  void Deliver(Result& result);            // main

  Engine& engine_;
  CURLM* multi_ = nullptr;

  std::mutex mutex_;
  std::condition_variable idle_;
  std::vector<Job> queued_;
  std::vector<uint64_t> cancelled_;
  int busy_ = 0;  // jobs queued or transferring; guarded by mutex_
  bool stop_ = false;

  // Worker only.
  std::unordered_map<uint64_t, std::unique_ptr<Transfer>> transfers_;

  // Main thread only.
  uint64_t nextId_ = 1;
  std::unordered_map<uint64_t, std::weak_ptr<WebRequest>> waiting_;

  std::thread worker_;  // last, so it starts after everything above exists
};

}  // namespace fr
