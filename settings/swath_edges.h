// The swath edges the track painter colours between, from the sensor's
// width and the antenna's X offset. The settings loader and the setup
// dialogs work them out alike, so a change made in a dialog gives the swath
// the next start gives.
#pragma once

// Coil width of the RI61-DI2 by sensor size: 1 x 0.5 m and 1 x 1 m are 1 m
// across, 0.5 x 1.0 m and 0.5 x 0.5 m half a metre, the hand-held coil 0.2 m.
double RI61DI2CoilWidth(int sensorSize);
// Coil width of the RI61-RE2: 1.03 m, two sensors side by side 2.06 m.
double RI61RE2CoilWidth(int sensorCount);
// RI61 family: 50 % to 150 % of the coil by swath index, 200 % at index 11;
// in map units (feet) as well.
void SetRI61SwathEdges(double coilWidth);
// The other instruments: a table of eight widths by swath index (1 m for an
// index past it), in metres.
void SetTableSwathEdges();
