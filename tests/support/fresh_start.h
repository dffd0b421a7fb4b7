// The program's state as a new process finds it, for tests that start the
// real program (wWinMain) more than once in one process: the settings'
// defaults, no test's stand-ins for the boxes and the save dialog, the menu
// showing. A run leaves the rest as the program's own start sets it up.
#pragma once

void PrepareFreshProgramStart();
