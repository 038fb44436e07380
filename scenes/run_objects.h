// The objects that live for the whole run, made before the first scene
// whatever scene that is: the ad facade with its ad networks' wrappers, the
// ad ids, the reward receiver, the analytics component, the platform
// services' reminders, leaderboards and results reporter, and the full-screen
// promotion the facade opens.
#pragma once

namespace fr {

void CreateRunObjects();

}  // namespace fr
