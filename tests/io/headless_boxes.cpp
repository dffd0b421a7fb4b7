// Every box of these tests is answered without a screen.
#include "message_box_recorder.h"

static const bool gBoxesRecorded = (InstallMessageBoxRecorder(), true);
