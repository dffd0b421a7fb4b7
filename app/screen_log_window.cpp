// The logging screen's window procedure: its message table names the
// handler of every message the screen and the reader threads send it.
// Rows join the table as their handlers join the program.
#include "app/frame.h"
#include "app/logscreen/logscreen.h"
#include "app/logscreen/commands.h"
#include "app/survey_run.h"
#include "datafile/datafile.h"
#include "instruments/ra31/ra31_family.h"
#include "instruments/ri38_4/ri384.h"
#include "instruments/ri61/ri61.h"
#include "instruments/ri61/ri61_re2.h"
#include "instruments/sentence/cs21.h"
#include "instruments/sentence/mg601.h"
#include "io/gps_position_handler.h"
#include "io/gps_reader.h"
#include "io/tilt_meter.h"

namespace {

const MessageHandlerEntry gScreenLogMessageTable[] = {
    {WM_CREATE, ScreenLogOnCreate},
    {WM_SIZE, ScreenLogOnSize},
    {WM_PAINT, ScreenLogOnPaint},
    {WM_COMMAND, ScreenLogOnCommand},
    {WM_KEYDOWN, ScreenLogOnCommand},
    {WM_DEADCHAR, ScreenLogOnCommand},
    {WM_KEYUP, ScreenLogOnKeyUp},
    {WM_TIMER, ScreenLogOnTimer},
    {WM_GPS_POSITION, OnGPSPosition},
    {WM_GPS_GSA, OnGPSGSA},
    {WM_GPS_LINK_LOST, OnGPSLinkLost},
    {WM_GPS_PORT_ERROR, OnGPSPortError},
    {WM_RI61_READING, OnRI61Reading},
    {WM_RI61RE2_READING, OnRI61RE2Reading},
    {WM_RI61RE2_DUAL_READING, OnRI61RE2DualReading},
    {WM_RA31_READING, OnRA31Reading},
    {WM_RI38_READING, OnRI38Reading},
    {WM_RI38VI2_READING, OnRI38VI2Reading},
    {WM_DI34_READING, OnDI34Reading},
    {WM_MG601_READING, OnMG601Reading},
    {WM_RI384_READING, OnRI384Reading},
    {WM_TILT_READING, OnTiltReading},
    {WM_TILT_STALE, OnTiltStale},
    {WM_CS21_READING, OnCS21Reading},
    {WM_DATAFILE_REFUSED, OnDataFileRefused},
};

// The messages by which the instrument readers hand a reading over.
bool IsInstrumentReading(UINT msg) {
  switch (msg) {
    case WM_RI61_READING:
    case WM_RI61RE2_READING:
    case WM_RI61RE2_DUAL_READING:
    case WM_RA31_READING:
    case WM_RI38_READING:
    case WM_RI38VI2_READING:
    case WM_DI34_READING:
    case WM_MG601_READING:
    case WM_RI384_READING:
    case WM_CS21_READING:
      return true;
    default:
      return false;
  }
}

}  // namespace

LRESULT CALLBACK ScreenLogWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // A reading is the instrument back: a notice of its silence goes before
  // the reading is shown.
  if (IsInstrumentReading(msg)) TakeDownLostConnectionNotice();
  return DispatchMessageTable(gScreenLogMessageTable,
                              sizeof(gScreenLogMessageTable) / sizeof(gScreenLogMessageTable[0]), hwnd, msg, wParam,
                              lParam);
}
