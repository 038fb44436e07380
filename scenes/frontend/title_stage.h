// The rendered scene behind the title: the first car of the roster parked on
// a plaza in the city at dusk, a low sun behind the towers and the street
// lamps lit, seen from a three-quarter front view. Built into the scene
// being built; nothing in it is interactive.
#pragma once

namespace fr::frontend {

void AddTitleStage();

}  // namespace fr::frontend
