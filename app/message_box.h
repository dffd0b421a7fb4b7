// The program's one message box: every warning, error and question reaches
// the operator through it.
#pragma once

#include <windows.h>

#include "app/frame_services.h"  // MessageDlgProc

// Fills gMessageTitle and gMessageText (cut to their buffers) and shows the
// box of the template ("MESSAGEOK", "MESSAGEOKCANCEL", "MESSAGEYESNO") owned
// by owner (the frame when null). Returns 1 for OK or Yes, 0 for Cancel, No,
// Escape or the close box.
int ShowMessageBox(HWND owner, const WCHAR* templateName, const WCHAR* title, const WCHAR* text);
