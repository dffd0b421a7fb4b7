// Drift reminder periods of the RI38-family instruments.
#include "settings/settings.h"

int GetDriftReminderSeconds(int index) {
  static const int kSeconds[6] = {900, 1800, 2700, 3600, 5400, 7200};
  return index >= 0 && index < 6 ? kSeconds[index] : 0;
}
