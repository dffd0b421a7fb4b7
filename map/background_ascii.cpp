// Column text files of surveyed points (with or without labels, geographic
// or UTM) converted into temporary records in map units. The file comes from
// outside: a line that does not give two plain numbers in the chosen columns
// (too long, letters, an exponent, a missing column, coordinates off the
// earth or beyond what a record holds) is skipped, never cut into a wrong
// value. Empty lines (nothing but blanks, tabs and control characters, such
// as the end-of-file byte 0x1A of DOS files) and the title lines above the
// first point ("Easting,Northing,Label") pass unremarked; every other
// skipped line is counted as damage.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "common/app_globals.h"
#include "background_internal.h"
#include "map_internal.h"
#include "io/delimited_field.h"
#include "io/length_units.h"
#include "io/utm.h"
#include "settings/settings.h"

namespace {

enum { LINE_CAPACITY = 256, FIELD_CAPACITY = 64 };
enum { COORDS_GEODETIC = 0, COORDS_UTM_METRES = 1, COORDS_UTM_FEET = 2, COORDS_UTM_US_FEET = 3 };

char DelimiterCharacter() {
  switch (gBgDelimiter) {
    case 0: return ' ';
    case 2: return '\t';
    case 3: return ';';
    default: return ',';
  }
}

void CollapseBlanks(char* line) {
  char* to = line;
  for (const char* from = line; *from; ++from)
    if (*from != ' ' || to == line || to[-1] != ' ') *to++ = *from;
  *to = 0;
}

bool NumberAt(const char* line, int column, char delimiter, double* value) {
  return column >= 0 && ReadNumberField(line, column + 1, delimiter, FIELD_CAPACITY, value) && std::isfinite(*value);
}

// Metres per unit of the file's UTM coordinates.
double SourceMetresPerUnit() {
  if (gBgCoordType == COORDS_UTM_FEET) return kMetresPerFoot;
  if (gBgCoordType == COORDS_UTM_US_FEET) return kMetresPerUSSurveyFoot;
  return 1.0;
}

// A and B are the northing (or latitude) and easting (or longitude) columns.
bool ToMapUnits(double a, double b, double* x, double* y) {
  double northing = a, easting = b;
  if (gBgCoordType == COORDS_GEODETIC) {
    if (std::fabs(a) > 90.0 || std::fabs(b) > 180.0) return false;
    int zone = 0;
    ConvertLatLongToUTM(a, b, zone, northing, easting, 0);
  } else {
    northing *= SourceMetresPerUnit();
    easting *= SourceMetresPerUnit();
  }
  *x = BackgroundMetresToMapUnits(easting);
  *y = BackgroundMetresToMapUnits(northing);
  return FitsBackgroundRecord(*x, *y) && !IsBackgroundBreak(*x, *y);
}

// The label column, trimmed; up to five printable characters.
int LabelOf(const char* line, char delimiter, char* label) {
  char field[LINE_CAPACITY];
  if (!GetDelimitedField(line, gBgLabelColumn + 1, delimiter, field)) return 0;
  TrimBlanks(field, 3);
  int length = 0;
  for (; length < BACKGROUND_LABEL_CHARS && field[length]; ++length) {
    const unsigned char c = static_cast<unsigned char>(field[length]);
    label[length] = c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
  }
  label[length] = 0;
  return length;
}

// Blanks, tabs and other control characters only: a line with nothing on
// it. Lines holding a NUL never come here: a NUL spoils its line.
bool IsEmptyLine(const char* line, int length) {
  for (int i = 0; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    if (c > 0x20 && c != 0x7F) return false;
  }
  return true;
}

bool InTileWindow(double x, double y) { return MapPixelInTileRange(WorldToPixelX(x), WorldToPixelY(y)); }

}  // namespace

void ConvertAsciiBackgroundFile(int kind) {
  const char delimiter = DelimiterCharacter();
  gBgRecordCount = 0;
  gBgSkippedLines = 0;
  BackgroundReader* reader = new BackgroundReader;
  BackgroundWriter* writer = new BackgroundWriter;
  StartBackgroundReader(reader, gBackgroundSourceFile);
  char line[LINE_CAPACITY];
  int length = 0;
  bool overlong = false;
  bool inHeader = true;  // no point yet
  while (ReadBackgroundLine(reader, line, LINE_CAPACITY, &length, &overlong)) {
    if (overlong || std::memchr(line, 0, static_cast<size_t>(length))) {
      ++gBgSkippedLines;
      continue;
    }
    if (IsEmptyLine(line, length) || line[0] == '/') continue;
    if (line[0] == 'b' || line[0] == 'B') {
      WriteBackgroundRecord(writer, kBackgroundBreak, kBackgroundBreak, 0, "");
      ++gBgRecordCount;
      continue;
    }
    TrimBlanks(line, 3);
    if (delimiter == ' ') CollapseBlanks(line);
    double a, b, x, y;
    if (!NumberAt(line, gBgNorthingColumn, delimiter, &a) || !NumberAt(line, gBgEastingColumn, delimiter, &b)) {
      if (!inHeader) ++gBgSkippedLines;
      continue;
    }
    if (!ToMapUnits(a, b, &x, &y)) {
      ++gBgSkippedLines;
      continue;
    }
    inHeader = false;
    char label[BACKGROUND_LABEL_CHARS + 1] = "";
    const int labelLength = kind == 2 ? LabelOf(line, delimiter, label) : 0;
    WriteBackgroundRecord(writer, x, y, labelLength, label);
    ++gBgRecordCount;
    if (InTileWindow(x, y)) WidenDataExtent(x, y);
  }
  if (!FinishBackgroundWriter(writer)) gBgRecordCount = 0;
  delete writer;
  delete reader;
  CloseBackgroundSource();
}
