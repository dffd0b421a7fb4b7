// How many instrument readings make one recorded point, from the reading
// interval and the instrument's own reading period.
#include "instruments/ri61/ri61.h"
#include "instruments/ri61/ri61_externals.h"
#include "update_rates.h"

double gReadingPeriodMs = 55.078211059704785;
int gReadingsPerRecord = 1;

namespace {

struct RI384Rate {
  int readingsPerRecord;
  int beepEvery;
  double rateHz;
};

// Indexed by gUpdateRateIndex from 0 to 8; each entry sets readings per record, beep spacing and
// rate together.
const RI384Rate kRI384Rates[] = {{1, 10, 10.0}, {2, 5, 5.0},  {3, 3, 3.3},  {4, 3, 2.5},   {5, 2, 2.0},
                                 {10, 1, 1.0},  {20, 1, 0.5}, {50, 1, 0.2}, {100, 1, 0.1}};

}  // namespace

void ComputeReadingsPerRecord() {
  switch (gProduct) {
    case PRODUCT_MG601: gReadingPeriodMs = 91.0; break;
    case PRODUCT_RI61RE2:
    case PRODUCT_RI61DI2: gReadingPeriodMs = 55.078211059704785; break;
    case PRODUCT_RA31: gReadingPeriodMs = 95.23809523809524; break;
    // RI38 and DI34 keep whatever period was set before and go on to the computation below.
    case PRODUCT_RI38: break;
    case PRODUCT_DI34: break;
    case PRODUCT_RI38VI2: gReadingPeriodMs = 47.0; break;
    case PRODUCT_RI384:
      if (gUpdateRateIndex >= 0 && gUpdateRateIndex <= 8) {
        const RI384Rate& r = kRI384Rates[gUpdateRateIndex];
        gReadingsPerRecord = r.readingsPerRecord;
        gRI384BeepEvery = r.beepEvery;
        gRI384RateHz = r.rateHz;
      } else {
        // An index outside the table leaves readings per record and the rate as they were, and
        // resets beeping to every tenth reading.
        gRI384BeepEvery = 10;
      }
      return;
    case PRODUCT_CS21:
      gReadingsPerRecord = 1;
      gCS21BeepEvery = 1;
      gCS21RateHz = 10.0;
      return;
    default: return;
  }
  // The interval in seconds over the period, rounded: 1 s at 91 ms gives 1000/91 + 0.5 = 11.49, so
  // 11 readings.
  double n = gReadingPeriodMs > 0.0 ? gReadingInterval * 1000.0 / gReadingPeriodMs + 0.5 : 1.0;
  // Also catches NaN, which fails every comparison.
  if (!(n >= 1.0)) n = 1.0;
  if (n > 1.0e6) n = 1.0e6;
  gReadingsPerRecord = static_cast<int>(n);
}
