// Where an operator walking a survey is at a given moment: a straight line,
// a zig-zag of parallel lines, or a fixed point, from a start position.
#pragma once

#include <string>

namespace devsim {

struct RouteState {
  double north = 0.0;  // metres from the start
  double east = 0.0;
  double latitude = 0.0;  // degrees
  double longitude = 0.0;
  double course = 0.0;  // degrees from true north
  double speed = 0.0;   // metres a second
};

struct RouteOptions {
  std::string shape = "straight";  // straight, zigzag, fixed
  double startLatitude = 0.0;
  double startLongitude = 0.0;
  double speed = 1.2;
  double heading = 0.0;
  double lineLength = 50.0;
  double lineSpacing = 2.0;
};

RouteState RouteAt(const RouteOptions& route, double seconds);

}  // namespace devsim
