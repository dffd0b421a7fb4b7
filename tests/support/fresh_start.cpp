#include "fresh_start.h"

#include "common/app_globals.h"
#include "common/message_box.h"
#include "datafile/datafile.h"
#include "datafile/datafile_dialog.h"
#include "datafile/datafile_report.h"
#include "instruments/ri61/ri61.h"
#include "map/map_services.h"
#include "setting_defaults.h"

void PrepareFreshProgramStart() {
  RestoreSettingDefaults();
  gMessageBoxHook = nullptr;
  gDataFileDialogHook = nullptr;
  gDataFileReportHook = nullptr;
  gScreenMode = SCREEN_MENU;
  // Only the products with longer records set the length.
  gRecordLength = 27;
  gRecordLastIndex = 26;
  gAdvanceStation = 0;  // the first reading of a process keeps the start station
  gMapTrackState = 0;   // the track fits the map: Go is not refused
}
