// What the settings loader uses of the rest of the program: working values
// derived from the loaded settings, and the helpers that derive them. They are
// owned by the frame, the displays, the map and the instrument code.
#pragma once

// Frame and logging-screen layout.
extern int gTriggerMode;        // survey mode of the current run
extern int gSamplesPerStation;  // DI34-3 readings per station sample
extern int gCurve1PlotHeight;
extern int gCurve2PlotHeight;
extern int gBarHeight;
extern int gMapWindowWidth;

// Display scales.
extern double gProfilePixelsPerUnit1;
extern double gProfilePixelsPerUnit2;
extern double gBarPixelsPerUnit1;
extern double gBarPixelsPerUnit2;
extern int gAxisTicksProfile1[16];
extern int gAxisTicksProfile2[16];
extern int gAxisTicksBar1[16];
extern int gAxisTicksBar2[16];
extern int gAxisSign[2];
void ComputeAxisTicks(int* table, int extent, double min, double max, double factor, int* sign);

// Map.
extern int gCursorBandPixels;
extern double gSwathBar;  // MG601 swath bar width in metres
extern double gSwathEdge1;
extern double gSwathEdge2;
extern double gSwathEdge1M;
extern double gSwathEdge2M;
void SetCursorSize();
void SetTrackSwathWidths();

// Instruments.
extern double gCalibOffsets[24];
extern double gRI384CarrierOffsets[8];
extern int gRunningMeanLength;
extern int gRI384CalibLevel;
void ComputeReadingsPerRecord();
double ConvertFilterFactor(double value, int toCoefficient);
