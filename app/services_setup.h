// The phone's local services for a run of the game: the notification service
// and the game services with their files in the data folder, and the object
// kept across scenes that carries the services' components.
#pragma once

namespace fr {

class Engine;

// Starts the notification service and the game services in ENGINE. Call
// once, before the first scene loads.
void StartPlatformServices(Engine& engine);

// Creates the object that lives for the whole run with the reminder and
// leaderboard components, whatever scene comes first.
void CreateServicesObject();

}  // namespace fr
