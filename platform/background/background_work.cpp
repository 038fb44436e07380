#include "platform/background.h"

#include <chrono>

#include "platform/engine/application.h"
#include "platform/net/web_client.h"
#include "platform/render/image_decoder.h"

namespace fr {

int BackgroundWork::InFlight() { return WebRequest::InFlight() + TextureJob::InFlight(); }

bool BackgroundWork::RunFramesUntilIdle(double seconds, const std::function<void()>& frame) {
  using Wall = std::chrono::steady_clock;
  const Wall::time_point until =
      Wall::now() + std::chrono::duration_cast<Wall::duration>(std::chrono::duration<double>(seconds));
  auto left = [&] { return std::chrono::duration<double>(until - Wall::now()).count(); };
  int quietFrames = 0;
  while (quietFrames < kQuietFrames && !Application::quitRequested()) {
    Engine* e = Engine::Current();
    if (!e) return false;
    if (InFlight() == 0) {
      ++quietFrames;
    } else {
      quietFrames = 0;
      if (left() <= 0) return false;
      // Each wait ends when that worker has handed over all it has; the
      // frame delivers the results, which may start further work.
      if (WebClient* c = e->GetSystem<WebClient>(); c && c->InFlight() > 0) c->WaitIdle(left());
      if (ImageDecoder* d = e->GetSystem<ImageDecoder>(); d && d->InFlight() > 0) d->WaitIdle(std::max(0.0, left()));
    }
    frame();
  }
  return InFlight() == 0;
}

}  // namespace fr
