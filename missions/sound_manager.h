// The shared sound effects of the gameplay scene. Main thread only.
#pragma once

#include "platform/engine.h"

namespace fr {

class AudioSource;

class SoundManager : public Component, public FoundOnFirstUse<SoundManager> {
 public:
  Ref<AudioSource> CameraClick;        // shutter of the speed cameras
  Ref<AudioSource> CarPurchase;        // a vehicle purchase
  Ref<AudioSource> ClockTickingSound;  // last ten seconds of a time attack
  Ref<AudioSource> CheckpointChime;    // a checkpoint passed
  Ref<AudioSource> CrashSound;         // the player car hit something hard
};

}  // namespace fr
