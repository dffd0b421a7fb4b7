// The ground under an operator walking a survey line, as the emulated
// instruments read it: readings rise and fall smoothly over tens of
// readings, so that the demo's bars, profiles and map colours move while
// staying inside the program's default display scales.
#pragma once

namespace devsim {

// A smooth value between -1 and 1 at reading n: a slow swell with a faster
// ripple on it. `phase` sets channels apart, so that their curves differ.
double GroundWalk(long n, double phase = 0.0);

}  // namespace devsim
