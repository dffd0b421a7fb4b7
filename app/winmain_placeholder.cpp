// Stand-in entry point until the frame window exists.
#include <windows.h>

#include "app/product.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) { return 0; }
