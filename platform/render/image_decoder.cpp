/*
 * Decodes images on one worker thread and hands the results back to the main thread. A request
 * becomes a queued work item plus a job the caller holds; the worker reads the file if there is
 * one, decodes it and posts a closure that fills the job in. Job fields are therefore written on
 * the main thread only and need no lock, while the queue, the busy count and the stop flag are
 * shared under the mutex.
 */
#include "platform/render/image_decoder.h"

#include <SDL2/SDL_image.h>

#include <chrono>

#include "platform/engine/bounded_file.h"
#include "platform/engine/log.h"

namespace fr {

namespace {

bool ReadImageFile(const std::filesystem::path& file, std::vector<uint8_t>& bytes, std::string& why) {
  BoundedRead read = ReadBoundedFile(file, Texture::kMaxFileBytes);
  if (!read.bytes) {
    why = (read.missing ? "Image not found: " : "Image refused: ") + file.string() + " " + read.why;
    return false;
  }
  bytes.assign(read.bytes->begin(), read.bytes->end());
  return true;
}

}  // namespace

namespace {
std::shared_ptr<TextureJob> StartJob(std::vector<uint8_t> bytes, std::filesystem::path file) {
  if (Engine* e = Engine::Current()) return e->GetOrAddSystem<ImageDecoder>().Start(std::move(bytes), std::move(file));
  return ImageDecoder::Refused("no engine is running");
}
}  // namespace

std::shared_ptr<TextureJob> Texture::DecodeInBackground(std::vector<uint8_t> bytes) {
  return StartJob(std::move(bytes), {});
}

std::shared_ptr<TextureJob> Texture::LoadInBackground(std::filesystem::path file) {
  return StartJob({}, std::move(file));
}

// Already done when returned, so a caller waiting on it goes on at once and finds the error there.
std::shared_ptr<TextureJob> ImageDecoder::Refused(std::string why) {
  auto job = std::make_shared<TextureJob>();
  job->done_ = true;
  job->error_ = std::move(why);
  return job;
}

// Looks again once a frame; a null job ends the wait at once. Holding the job by value keeps it
// alive, as the queue has only a weak pointer to it.
Routine TextureJob::Wait(std::shared_ptr<TextureJob> job) {
  while (job && !job->done()) co_await NextFrame{};
}

int TextureJob::InFlight() {
  Engine* e = Engine::Current();
  ImageDecoder* d = e ? e->GetSystem<ImageDecoder>() : nullptr;
  return d ? d->InFlight() : 0;
}

ImageDecoder::ImageDecoder(Engine& engine) : engine_(engine) {
  // The decoders' one-time set-up happens here, on the main thread, not on the worker.
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  // Started last, since Run uses the mutex, the queue and the condition variables straight away.
  worker_ = std::thread([this] { Run(); });
}

ImageDecoder::~ImageDecoder() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    // Work not yet begun is dropped; the join below still waits for an image being decoded.
    queue_.clear();
  }
  wake_.notify_all();
  worker_.join();
}

std::shared_ptr<TextureJob> ImageDecoder::Start(std::vector<uint8_t> bytes, std::filesystem::path file) {
  auto job = std::make_shared<TextureJob>();
  ++inFlight_;
  {
    std::lock_guard lock(mutex_);
    queue_.push_back({job, std::move(bytes), std::move(file)});
    ++busy_;
  }
  wake_.notify_one();
  return job;
}

// Idle means that every result has been posted, not delivered: a job turns done only when the
// engine runs its closure. Zero or negative seconds just test the state.
bool ImageDecoder::WaitIdle(double seconds) {
  std::unique_lock lock(mutex_);
  return idle_.wait_for(lock, std::chrono::duration<double>(std::max(0.0, seconds)), [this] { return busy_ == 0; });
}

void ImageDecoder::Run() {
  for (;;) {
    Work work;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
      // Tested before the queue is touched, because a stop wakes the worker with nothing to take.
      if (stop_) return;
      work = std::move(queue_.front());
      queue_.pop_front();
    }
    std::string why;
    std::shared_ptr<Texture> texture;
    // A path, when given, decides: its contents replace the bytes. If reading fails, decoding is
    // skipped and the reason travels on with a null texture.
    if (work.file.empty() || ReadImageFile(work.file, work.bytes, why))
      texture = Texture::DecodeOrExplain(work.bytes, &why);
    engine_.Post([this, job = std::move(work.job), texture = std::move(texture), why = std::move(why)] {
      --inFlight_;
      // If the caller has let go of the job, the result is dropped, but the in-flight count above
      // still falls.
      if (std::shared_ptr<TextureJob> j = job.lock()) {
        j->done_ = true;
        j->texture_ = texture;
        j->error_ = why;
      }
    });
    // Counted down only after the post, so WaitIdle cannot return before the last result is on its
    // way.
    std::lock_guard lock(mutex_);
    if (--busy_ == 0) idle_.notify_all();
  }
}

}  // namespace fr
