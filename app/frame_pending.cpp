// Least behaviour of what the frame uses of neighbours still being built
// (see frame_pending.h). Every definition is weak, so the owner's own
// definition takes its place as soon as it is linked in. The survey start is
// the survey run's own (survey_start.cpp).
#include "app/frame_pending.h"
