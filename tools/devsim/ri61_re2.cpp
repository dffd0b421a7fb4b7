// The RI61-RE2 coils over the ground: one coil, or two side by side, carried
// along the survey route over an optional buried target, or a row of them
// one every so many metres along the route. Each coil's early channel sees
// a target as a bump when it passes over it; the late channel decays to a
// fixed share of the early one.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ri61.h"
#include "survey_route.h"

namespace devsim {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int16_t kReference = 2000;
// Decade byte 0xFF: every channel x100, so one count is 20 / 100 mV before
// the normalization (1585.6 / 2000 at this reference).
constexpr uint8_t kDecade = 0xFF;
constexpr double kMillivoltsPerCount = 0.2 * 1585.6 / kReference;
constexpr double kLateShare = 0.3;
constexpr double kTargetWidth = 0.6;  // metres: how wide the bump is
constexpr double kCoilSpacing = 1.0;  // metres between two coils' centres
constexpr uint8_t kStatus = 71;       // 10.6 V

int16_t Counts(double millivolts) {
  double c = std::lround(millivolts / kMillivoltsPerCount);
  if (c > 32767) c = 32767;
  if (c < -32768) c = -32768;
  return static_cast<int16_t>(c);
}

// One target's response, buried `along` metres along the route and offset
// right of it, at a coil lateral metres right of the route.
double TargetResponse(const RI61Options& o, const RouteState& here, double along, double lateral) {
  RouteOptions route;
  route.shape = o.route;
  route.speed = o.speed;
  RouteState target = RouteAt(route, along / o.speed);
  double c = here.course * kPi / 180.0;
  // Right of the direction of travel is (north, east) = (-sin, cos) of the course.
  double coilNorth = here.north - lateral * std::sin(c);
  double coilEast = here.east + lateral * std::cos(c);
  double tc = target.course * kPi / 180.0;
  double targetNorth = target.north - o.targetOffset * std::sin(tc);
  double targetEast = target.east + o.targetOffset * std::cos(tc);
  double d2 = (coilNorth - targetNorth) * (coilNorth - targetNorth) + (coilEast - targetEast) * (coilEast - targetEast);
  return o.targetMillivolts * std::exp(-d2 / (2.0 * kTargetWidth * kTargetWidth));
}

// The response of the target (or of the row of them) at a coil lateral
// metres right of the route. Of a row only the targets nearest along the
// route count: the others lie metres away, where the bump is nothing.
double Response(const RI61Options& o, double seconds, double lateral) {
  if (o.targetMetres <= 0.0) return 0.0;
  RouteOptions route;
  route.shape = o.route;
  route.speed = o.speed;
  RouteState here = RouteAt(route, seconds);
  if (!(o.targetEvery > 0.0)) return TargetResponse(o, here, o.targetMetres, lateral);
  double nearest = std::round((o.speed * seconds - o.targetMetres) / o.targetEvery);
  double sum = 0.0;
  for (double k = std::max(0.0, nearest - 1.0); k <= std::max(0.0, nearest + 1.0); k += 1.0)
    sum += TargetResponse(o, here, o.targetMetres + k * o.targetEvery, lateral);
  return sum;
}

}  // namespace

RI61Frame MakeRI61RE2Frame(const RI61Options& options, double seconds, long index) {
  // A little background that changes from frame to frame.
  double background = 2.0 + static_cast<double>(index % 7) * 0.3;
  double left, right = 0.0;
  if (options.coils == 2) {
    left = background + Response(options, seconds, -kCoilSpacing / 2);
    right = background + Response(options, seconds, kCoilSpacing / 2);
  } else {
    left = background + Response(options, seconds, 0.0);
  }
  return MakeRI61Frame('T', kDecade, Counts(left), Counts(left * kLateShare), Counts(right),
                       Counts(right * kLateShare), kReference, kStatus);
}

std::string RI61RE2TextLine(const RI61Frame& frame) {
  // The text reader's line: "T", a blank, the early value x 8 in five
  // characters, padding to twelve characters, CR.
  int early = static_cast<int16_t>((frame[2] << 8) | frame[3]);
  double millivolts = early * kMillivoltsPerCount;
  long value = std::lround(millivolts * 8.0);
  if (value < 0) value = 0;
  if (value > 99999) value = 99999;
  char line[32];
  std::snprintf(line, sizeof line, "T %05ld00000\r", value);
  return line;
}

}  // namespace devsim
