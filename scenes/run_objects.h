// The objects that live for the whole run, made before the first scene
// whatever scene that is: the ad facade with its ad networks' wrappers, the
// ad ids, the reward receiver, the analytics component, and the platform
// services' reminders, leaderboards and results reporter.
#pragma once

namespace fr {

void CreateRunObjects();

}  // namespace fr
