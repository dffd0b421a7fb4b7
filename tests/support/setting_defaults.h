// The settings as a new process finds them. Tests of one executable share
// one process: a test that changed a setting (through a dialog, a settings
// file or a program run) would hand its value on as the next test's
// "default". Fixtures that rely on the defaults put them back first.
#pragma once

// Every setting any product keeps in its settings file, and the working
// values the program derives from them, back to their values at the start
// of the process.
void RestoreSettingDefaults();
