// Registers every scene of the game with the engine, by name.
#pragma once

namespace fr {

void RegisterAllScenes();

}  // namespace fr
