// The logging screen's window procedure: its message table names the
// handler of every message the screen and the reader threads send it.
#include "app/frame.h"

namespace {

const MessageHandlerEntry gScreenLogMessageTable[] = {
    {WM_CREATE, ScreenLogOnCreate},
};

}  // namespace

LRESULT CALLBACK ScreenLogWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DispatchMessageTable(gScreenLogMessageTable,
                              sizeof(gScreenLogMessageTable) / sizeof(gScreenLogMessageTable[0]), hwnd, msg, wParam,
                              lParam);
}
