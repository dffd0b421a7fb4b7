// Process entry: hands control to the program's wWinMain, as Windows would.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int showCommand);

int main() {
  static wchar_t emptyCommandLine[1] = {0};
  return wWinMain(nullptr, nullptr, emptyCommandLine, 10 /* SW_SHOWDEFAULT */);
}
