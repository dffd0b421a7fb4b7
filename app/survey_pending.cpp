// Weak stand-ins for survey_pending.h: each does the least the survey run
// relies on until its owner's own definition is linked.
#include "app/survey_pending.h"

#define PENDING __attribute__((weak))

PENDING int gRI384ConnTimeoutMs = 1000;
PENDING int gRE2PromptOpen = 0;
PENDING DWORD gLogElapsedMs = 0;
