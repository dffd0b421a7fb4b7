// Stand-in for the frame's shared message box until it is part of the
// program: it keeps the last box asked for, so callers can be followed in
// tests, and answers OK.
#include <cwchar>

#include "message_box_standin.h"
#include "serial_ports.h"

WCHAR gStandInBoxCaption[128];
WCHAR gStandInBoxText[SERIAL_MESSAGE_CHARS];
int gStandInBoxCount = 0;

__attribute__((weak)) int ShowMessageOK(const WCHAR* caption, const WCHAR* text) {
  std::wcsncpy(gStandInBoxCaption, caption, 127);
  gStandInBoxCaption[127] = L'\0';
  std::wcsncpy(gStandInBoxText, text, SERIAL_MESSAGE_CHARS - 1);
  gStandInBoxText[SERIAL_MESSAGE_CHARS - 1] = L'\0';
  ++gStandInBoxCount;
  return 1;
}
