// Links the program's entry point into the test executable: the automation
// layer only refers to it weakly.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int showCommand);

extern int (*const gProgramEntry)(HINSTANCE, HINSTANCE, LPWSTR, int);
int (*const gProgramEntry)(HINSTANCE, HINSTANCE, LPWSTR, int) = wWinMain;
