// The RI61-RE2 filter factor the operator sets, and the coefficient the
// filtered channel uses: two straight pieces that meet at 3.1 / 352.8.
#include "ri61.h"

double gFilterTermFactorLeft = 0.0;
double gFilterTermFactorRight = 0.0;

double ConvertFilterFactor(double value, int inverse) {
  if (inverse) return value <= 352.8 ? (value - 18.0) / 108.0 : (value + 44.0) / 128.0;
  return value <= 3.1 ? 108.0 * value + 18.0 : 128.0 * value - 44.0;
}
