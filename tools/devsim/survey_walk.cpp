/*
 * Sums a slow and a faster sine of n, weighted 0.7 and 0.3.
 */
#include "survey_walk.h"

#include <cmath>

namespace devsim {

double GroundWalk(long n, double phase) {
  const double x = static_cast<double>(n);
  return 0.7 * std::sin(x / 53.0 + phase) + 0.3 * std::sin(x / 13.0 + 2.0 * phase);
}

}  // namespace devsim
