// The thread behind Texture::DecodeInBackground and LoadInBackground: one
// worker taking jobs in order, added to the engine as a system on the first
// job and stopped with it (a job not yet begun is dropped, one being decoded
// is finished first).
//
// Threading: Start, InFlight and WaitIdle are main-thread calls; the worker
// touches only the queue (under mutex_) and hands each result to the main
// thread with Engine::Post.
#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/engine_core.h"
#include "platform/render/texture.h"

namespace fr {

class ImageDecoder final : public EngineSystem {
 public:
  explicit ImageDecoder(Engine& engine);
  ~ImageDecoder() override;

  // Decodes BYTES, or (when BYTES is empty) the file FILE.
  std::shared_ptr<TextureJob> Start(std::vector<uint8_t> bytes, std::filesystem::path file);
  int InFlight() const { return inFlight_; }
  // A job that is done at once with the error WHY.
  static std::shared_ptr<TextureJob> Refused(std::string why);
  bool WaitIdle(double seconds);

 private:
  struct Work {
    std::weak_ptr<TextureJob> job;
    std::vector<uint8_t> bytes;
    std::filesystem::path file;
  };
  void Run();

  Engine& engine_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Work> queue_;
  int busy_ = 0;  // queued or decoding; guarded by mutex_
  bool stop_ = false;
  int inFlight_ = 0;  // main thread: started and not yet delivered
  std::thread worker_;
};

}  // namespace fr
