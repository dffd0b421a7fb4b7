#include "reader_stop.h"

// A message range nothing uses: peeking it serves sent messages only.
static const UINT kNoMessage = WM_USER + 0x7F00;

int WaitForReaderEnd(HANDLE* thread, DWORD ms) {
  if (*thread == nullptr) return 1;
  DWORD start = GetTickCount();
  while (WaitForSingleObject(*thread, 10) == WAIT_TIMEOUT) {
    if (GetTickCount() - start > ms) return 0;
    MSG msg;
    PeekMessageW(&msg, nullptr, kNoMessage, kNoMessage, PM_NOREMOVE);
  }
  CloseHandle(*thread);
  *thread = nullptr;
  return 1;
}
