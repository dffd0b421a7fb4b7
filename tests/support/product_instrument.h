// Plays the instrument a product reads, as it streams readings, on a port's
// pseudo-terminal: for tests and benchmarks that run the real program.
#pragma once

#include <string>

#include "tools/devsim/devsim.h"

// The product's instrument on COM<port>, streaming; nullptr with the reason
// in *error when it cannot start.
devsim::Device* StartProductInstrument(int product, int port, std::string* error);
