// The shared file-dialog record of the data-file dialogs.
#pragma once

#include <windows.h>

extern OPENFILENAMEW gOpenFileName;

// Fills gOpenFileName: owner is the logging screen as it is at the call,
// 260-character file and title buffers, the filter of the instrument's
// files (or of GPS-only files when the instrument is disabled).
void InitOpenFileName();
