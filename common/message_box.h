// The program's one message box: every warning, error and question reaches
// the operator through it.
#pragma once

#include <windows.h>

// Fills gMessageTitle and gMessageText (cut to their buffers) and shows the
// box of the template ("MESSAGEOK", "MESSAGEOKCANCEL", "MESSAGEYESNO") owned
// by owner (the frame when null). Returns 1 for OK or Yes, 0 for Cancel, No,
// Escape or the close box. Safe from any thread: the globals are filled by
// the box's own thread, one box at a time, so a reader thread's box cannot
// mix its texts with the user-interface thread's.
int ShowMessageBox(HWND owner, const WCHAR* templateName, const WCHAR* title, const WCHAR* text);

// Headless tests answer every box here instead (null: the real box).
extern int (*gMessageBoxHook)(HWND owner, const WCHAR* templateName, const WCHAR* title, const WCHAR* text);
