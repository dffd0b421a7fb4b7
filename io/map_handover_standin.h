// What the map view's stand-in records of the hand-over.
#pragma once

#include "map_view_services.h"

extern int gStandInPaintCalls;
extern MapPoint gStandInLastPainted;
extern double gStandInLastDistance;
