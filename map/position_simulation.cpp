// A random walk of the position, for the position-test build of the GPS
// handler.
#include <cstdlib>

#include "map_services.h"

int SimulatePositionStep(int, double& northing, double& easting) {
  northing += (std::rand() % 201 - 100) * 0.01;
  easting += (std::rand() % 201 - 100) * 0.01;
  return 1;
}
