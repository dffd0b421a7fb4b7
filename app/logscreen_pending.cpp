// Frame creation's results the logging screen reads, until the frame lands.
#include "app/logscreen_pending.h"

#define PENDING __attribute__((weak))

PENDING int gTextHeight = 0;
PENDING int gInfoColumnWidth = 140;
PENDING void ApplyProductOverrides() {}
PENDING void InitRecordLetterTable() {}
