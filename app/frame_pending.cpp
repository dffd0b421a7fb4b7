// Least behaviour of what the frame uses of neighbours still being built
// (see frame_pending.h). Every definition is weak, so the owner's own
// definition takes its place as soon as it is linked in.
#include "app/frame_pending.h"

#define PENDING __attribute__((weak))


PENDING void StartSurveyRun() {}
