// What the GPS position handler uses of the map view: the colour collection
// between two fixes, the track painters, the origin and extent of the map,
// and the position capacity of a data file.
#pragma once

#include "map/map_services.h"
