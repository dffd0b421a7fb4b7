// What a survey run starts with for the RA31 family: the RI38 value the map
// shows, the DI34-3 dipole and station state, and the samples per station.
#include "ra31_family.h"
#include "instruments/ri61/ri61.h"
#include "instruments/ri61/ri61_externals.h"

void PrepareRA31FamilyRun() {
  gRA31ValueSelect = gDipoleMode + 2 * gComponent;
  if (gProduct == PRODUCT_DI34) {
    gActiveDipole = gLastDipole = gDipoleMode;
    if (gTriggerMode == SURVEY_MANUAL) gDI34ManualFlag = 0;
  }
  gReplaceRecordValues = gProduct == PRODUCT_DI34 && gSurveyMode == SURVEY_MANUAL && gReadingsPerStation > 0;
  gRecordSwitch = 0;
  ResetDI34Station();
  // Records of an earlier run are not this run's readings.
  ClearRA31RecordQueue();
  ComputeSamplesPerStation();
}
