// What the logging screen's command files share among themselves.
#pragma once

#include <windows.h>

#include "app/logscreen/commands.h"

// The checks of the commands that need an input the run does not have: each
// shows its "INFORMATION" box and a repaint, and returns false when the input
// is missing.
bool NeedsInstrument();
bool NeedsGPS();
bool NeedsMap();

// Invalidates and repaints the whole logging screen.
void RepaintScreenLog();
// Opens a dialog modally over the logging screen; 1 for OK, else 0.
int OpenScreenLogDialog(const WCHAR* templateName, DLGPROC procedure);

// The command families, one file each.
void RunDialogCommand(int code);
void RunCalibrationCommand(int code);
void RunMapCommand(int code);
void RunChannelBoxCommand(int code);
void RunBackgroundFilesCommand(int code);

// Map review, entered by its button or key and left by the other.
void EnterMapReview();
void ExitMapReview();

// Background files: drawn again after the background tiles were rebuilt
// (when any is loaded); all their temporary files deleted at a run's end.
void RedrawBackgroundFiles();
