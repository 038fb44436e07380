// The phone's local services for a run of the game: the notification service
// and the game services with their files in the data folder. Their components
// ride on the ad facade's object (scenes/run_objects.h).
#pragma once

namespace fr {

class Engine;

// Starts the notification service and the game services in ENGINE. Call
// once, before the first scene loads.
void StartPlatformServices(Engine& engine);

}  // namespace fr
