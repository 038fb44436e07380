// Work the platform runs off the main thread for the game: web transfers
// (platform/net.h) and picture decoding (Texture::DecodeInBackground). Each
// result reaches the game at the start of a frame. Main thread only.
#pragma once

#include <functional>

namespace fr {

class BackgroundWork {
 public:
  // Web requests and decoding jobs started and not yet delivered.
  static int InFlight();
  // A flow of downloads (a descriptor, then its pictures one by one) leaves a
  // few frames between one request and the next; this many frames without
  // anything in flight count as done.
  static constexpr int kQuietFrames = 10;

  // Runs FRAME until nothing has been in flight for kQuietFrames frames in a
  // row or SECONDS of wall time have passed, blocking on the workers while
  // something runs instead of spinning; true when nothing is left. For
  // scripts and tests, which run on a manual clock while transfers take wall
  // time; the game's own frames never wait.
  static bool RunFramesUntilIdle(double seconds, const std::function<void()>& frame);
};

}  // namespace fr
