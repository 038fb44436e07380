// The objects that live for the whole run, made before the first scene
// whatever scene that is: the ad facade with its ad networks' wrappers, the
// ad ids, the reward receiver and the analytics component.
#pragma once

namespace fr {

void CreateRunObjects();

}  // namespace fr
