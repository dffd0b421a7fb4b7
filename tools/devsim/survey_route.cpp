/*
 * Turns elapsed seconds into a walker's place: the distance speed × seconds is laid on the shape
 * (ZigZag for a zigzag with positive line length, a straight line otherwise, no movement when
 * fixed), rotated by the heading into north and east metres, then turned into latitude and
 * longitude with the WGS84 radii of curvature at the start latitude.
 */
#include "survey_route.h"

#include <cmath>

namespace devsim {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kSemiMajorAxis = 6378137.0;
constexpr double kEccentricitySquared = 0.00669437999014;

// Distance d along the pattern to (along the lines, across them) and the
// direction of travel relative to the line heading.
void ZigZag(double d, double length, double spacing, double* along, double* across, double* turn) {
  // Each leg is a line plus the step across: with length 50 and spacing 2, d = 60 gives k = 1, r =
  // 8, so along 42, across 2, course heading + 180.
  double leg = length + spacing;
  double k = std::floor(d / leg);
  double r = d - k * leg;
  bool outbound = std::fmod(k, 2.0) == 0.0;
  if (r < length) {
    *along = outbound ? r : length - r;
    *across = k * spacing;
    *turn = outbound ? 0.0 : 180.0;
  } else {
    *along = outbound ? length : 0.0;
    *across = k * spacing + (r - length);
    *turn = 90.0;
  }
}

}  // namespace

RouteState RouteAt(const RouteOptions& route, double seconds) {
  RouteState state;
  double along = 0.0, across = 0.0, turn = 0.0;
  double distance = route.speed * seconds;
  if (route.shape == "zigzag" && route.lineLength > 0.0) {
    ZigZag(distance, route.lineLength, route.lineSpacing, &along, &across, &turn);
  } else if (route.shape != "fixed") {
    along = distance;
  }
  state.speed = route.shape == "fixed" ? 0.0 : route.speed;
  double h = route.heading * kPi / 180.0;
  state.north = along * std::cos(h) - across * std::sin(h);
  state.east = along * std::sin(h) + across * std::cos(h);
  state.course = std::fmod(route.heading + turn + 360.0, 360.0);

  double phi = route.startLatitude * kPi / 180.0;
  double w = 1.0 - kEccentricitySquared * std::sin(phi) * std::sin(phi);
  double meridian = kSemiMajorAxis * (1.0 - kEccentricitySquared) / std::pow(w, 1.5);
  double normal = kSemiMajorAxis / std::sqrt(w);
  state.latitude = route.startLatitude + state.north / meridian * 180.0 / kPi;
  state.longitude = route.startLongitude + state.east / (normal * std::cos(phi)) * 180.0 / kPi;
  return state;
}

}  // namespace devsim
