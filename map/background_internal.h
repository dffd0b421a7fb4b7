// What the background-file code shares between its files: buffered reading
// of the source and temporary files, the temporary record, and the field
// routines of the column files.
#pragma once

#include <windows.h>

#include "map_services.h"

// ---- Buffered reading of an open file ----
enum { BACKGROUND_READ_BLOCK = 65536 };
struct BackgroundReader {
  HANDLE file = INVALID_HANDLE_VALUE;
  char block[BACKGROUND_READ_BLOCK];
  DWORD at = 0;
  DWORD filled = 0;
  bool ended = false;
};
// Starts reading at the file's current position.
void StartBackgroundReader(BackgroundReader* reader, HANDLE file);
// The next text line into line (capacity bytes, terminator included),
// without its LF and without a CR just before it; an unfinished last line
// counts as a line. A line longer than capacity - 1 is read to its end and
// reported overlong (the text kept is not to be used). False at the end.
bool ReadBackgroundLine(BackgroundReader* reader, char* line, int capacity, int* length, bool* overlong);
// Up to count bytes; the number read (fewer only at the end of the file).
int ReadBackgroundBytes(BackgroundReader* reader, char* out, int count);

// ---- Temporary record: "%14.3f,%14.3f,%1d,%-5s" and LF, 38 bytes ----
enum { BACKGROUND_RECORD_LENGTH = 38, BACKGROUND_LABEL_CHARS = 5 };
extern const double kBackgroundBreak;  // X and Y of a break record
// Coordinates a record can hold in its 14 columns with three decimals.
bool FitsBackgroundRecord(double x, double y);
// Formats one record (exactly 38 bytes) into out.
void FormatBackgroundRecord(char* out, double x, double y, int labelLength, const char* label);
// Reads one record back; false when it is not one the converter wrote.
bool ParseBackgroundRecord(const char* record, double* x, double* y, int* labelLength, char* label);
bool IsBackgroundBreak(double x, double y);

// Records collected and written in blocks to gBackgroundTempFile.
struct BackgroundWriter {
  char block[BACKGROUND_RECORD_LENGTH * 1024];
  int used = 0;
  bool failed = false;
};
void WriteBackgroundRecord(BackgroundWriter* writer, double x, double y, int labelLength, const char* label);
// Writes what is left; false when any write failed.
bool FinishBackgroundWriter(BackgroundWriter* writer);

// ---- Field routines of the column files ----
// Removes blanks (only 0x20): mode 1 leading, 2 trailing, 3 both.
int TrimBlanks(char* text, int mode);
// Field n (1-based) of the line, trimmed, into out (outSize bytes). 1 when it
// is a plain decimal number (digits, at most one point, a sign only first,
// at least one digit) or blank (out empty); 0 otherwise or when missing.
int GetNumericField(const char* line, int n, char delimiter, char* out, int outSize);
// The number in field n when GetNumericField would give it (capacity as
// its outSize) and it is not blank: the value strtod reads from it.
bool ReadNumberField(const char* line, int n, char delimiter, int capacity, double* value);

// ---- State of one conversion ----
extern HANDLE gBackgroundSourceFile;
extern int gBgRecordCount;    // records written by the last conversion, breaks included
extern int gBgSkippedLines;   // damaged source lines or sentences (a column file's title and empty lines are no damage)
extern int gBgDataFileLayout;
extern int gBgDataRecordLength;
extern int gBgOffsetsKnown;
extern double gBgCrossOffset;
extern double gBgInlineOffset;
extern int gBgGPSType;
// Widens gDataExtent by a point.
void WidenDataExtent(double x, double y);
// Closes gBackgroundSourceFile.
void CloseBackgroundSource();
// Map units of a length in metres.
double BackgroundMetresToMapUnits(double metres);

// A background line that crosses more tiles than this is drawn only into
// the tiles that exist and kept for the tiles made later, so that a file of
// far-apart points costs the tiles the map shows rather than every tile
// along its lines.
extern int gBackgroundTilesDrawnAtOnce;
// Circles and squares inside their tile are written from the pixels of
// their first drawing, which they equal; tests turn it off to compare.
extern bool gBackgroundSymbolStamps;

// Tests answer the open-file dialog here instead (null: the real dialog).
extern BOOL (*gBackgroundChooserHook)(OPENFILENAMEW* request);
