// The checks before an existing data file is continued: its first four
// header lines against the settings now in force, so that the records added
// mean what the old ones mean; that every record has its length; and, with
// GPS, that its positions fit the map and the position store. A refusal says
// why, closes the file and writes nothing into it.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "common/app_globals.h"
#include "common/message_box.h"
#include "common/product.h"
#include "datafile/append_checks.h"
#include "datafile/datafile.h"
#include "datafile/datafile_report.h"
#include "datafile/record_reader.h"
#include "io/gps_fix_projection.h"
#include "io/length_units.h"
#include "io/utm.h"
#include "map/map_services.h"
#include "settings/settings.h"

namespace {

const WCHAR kWarning[] = L"WARNING";
const WCHAR kPleaseAdjust[] = L"Please adjust the configuration. ";

const WCHAR* const kSensorSizeNames[] = {L"1 x 0.5 m", L"0.5 x 1.0 m", L"1 x 1 m", L"0.5 x 0.5 m", L"Hand Held"};
const WCHAR* const kDI2TypeNames[] = {L"Standard", L"High Power", L"Standard N.C.C", L"HP N.C.C.", L"RI61Lite"};
const WCHAR* const kRE2TypeNames[] = {L"Standard", L"Standard N.C.C"};
const WCHAR* const kComponentNames[] = {L"Both", L"Inphase"};
const WCHAR* const kDipoleNames[] = {L"Vertical", L"Horizontal"};
const WCHAR* const kRA31TypeNames[] = {L"Standard", L"Short"};
const WCHAR* const kRI38VI2TypeNames[] = {L"RI38-VI2", L"RU38-ZA2-1"};
const WCHAR* const kUnitNames[] = {L" Meters", L" Feet", L" US Survey Feet"};
const WCHAR* const kNMEANames[] = {L"GGA/GSA", L"GGA", L"POS", L"LLK", L"LLQ", L"GLL", L"GGK", L"Pseudo GGA",
                                   L"Pseudo GLL"};

// A value outside a list shows an empty name.
template <size_t N>
const WCHAR* NameOf(const WCHAR* const (&names)[N], int value) {
  // Any index outside the table gives an empty name. For example, NameOf(kComponentNames, 2) gives
  // L"" because N is 2, and so does a negative index from Digit.
  return value >= 0 && value < static_cast<int>(N) ? names[value] : L"";
}

// The character is not checked: a space gives 32 - 48 = -16, which matches no setting and shows an
// empty name.
int Digit(char c) { return c - '0'; }

// State of one append check: the record cursor that ReadHeaderRecord moves on, the copies of
// header records 1 to 4, and the GPS values ReadHeaderLines takes from records 3 and 4.
struct HeaderCheck {
  HWND owner = nullptr;
  DataFileRecords records;
  char line[4][DATAFILE_MAX_RECORD + 2] = {};
  // What records 3 and 4 hold.
  double offsetX = 0.0, offsetY = 0.0;
  int nmeaType = 0, gpsState = 0, zone = 0;
};

// Reports the refusal, closes the data file and returns 1, so the int checks can pass the 1
// straight on. The bool tests ignore it and return false.
int Refuse(HWND owner, const WCHAR* caption, const WCHAR* text) {
  DataFileReport(owner, caption, text);
  DataFileClose();
  return 1;
}

// Used both for a header record (n = 1 to 4) and, from CheckAppendFileRecords, for any record of
// the file by its running number.
int RefuseRecord(HWND owner, int number) {
  WCHAR record[48];
  std::swprintf(record, 48, L"File Record # %d invalid.", number);
  WCHAR text[MESSAGE_TEXT_CHARS];
  std::swprintf(text, MESSAGE_TEXT_CHARS, L"%ls\r\n%ls\r\n%ls", L"Invalid File Format.", record,
                L"The file will be closed.");
  return Refuse(owner, kWarning, text);
}

// Header record n (1-4): missing, cut short or with its LF out of place is
// invalid, as is a kind other than the one asked for.
bool ReadHeaderRecord(HeaderCheck* c, int n, char kind) {
  // Record n is kept in line[n - 1], so line[0] is record 1; the later tests read fixed columns of
  // these copies.
  char* line = c->line[n - 1];
  const char* record = NextDataFileRecord(&c->records);
  // The record is copied before its ending is checked, so a refused record still leaves its bytes
  // in the line.
  if (record) std::memcpy(line, record, static_cast<size_t>(c->records.length));
  // A kind of 0 accepts any first character; record 1 is read that way and its tag is checked
  // afterwards by TagMatches.
  if (!record || !RecordEndsInPlace(c->records) || (kind != 0 && line[0] != kind)) {
    RefuseRecord(c->owner, n);
    return false;
  }
  return true;
}

// A null tag accepts any record 1. Only the tag's length is compared, so "KVRRE" accepts any line
// that begins with it.
bool TagMatches(const char* line, const char* tag) { return tag == nullptr || std::strncmp(line, tag, std::strlen(tag)) == 0; }

bool VersionTest(HeaderCheck* c) {
  // Column 9 of record 1 is compared as a character: any character from '2' upward passes, and '1'
  // refuses.
  if (c->line[0][9] >= '2') return true;
  Refuse(c->owner, kWarning,
         L"Append file option is not avaiable\r\nfor files created with Version 1.xx\r\nThe file will be closed.");
  return false;
}

// The instrument on or off, in the file and now. The RI38 and RI38-VI2 name
// themselves only for a file recorded without the instrument.
bool StateTest(HeaderCheck* c, const WCHAR* name, const WCHAR* nameFileDisabled) {
  // Column 21 of record 1 is the instrument state, as a digit compared with gInstrumentEnabled.
  int file = Digit(c->line[0][21]);
  if (file == gInstrumentEnabled) return true;
  WCHAR inFile[64], selected[64];
  // When the instrument is enabled now, the file recorded it disabled, so the name for a disabled
  // file is used in both lines.
  if (gInstrumentEnabled == 1) {
    std::swprintf(inFile, 64, L"%ls State in the file: DISABLED", nameFileDisabled);
    std::swprintf(selected, 64, L"%ls State  Selected: ENABLED", nameFileDisabled);
  } else {
    std::swprintf(inFile, 64, L"%ls State in the file: ENABLED", name);
    std::swprintf(selected, 64, L"%ls State  Selected: DISABLED", name);
  }
  WCHAR text[MESSAGE_TEXT_CHARS];
  std::swprintf(text, MESSAGE_TEXT_CHARS, L" %ls\r\n %ls\r\n %ls", inFile, selected, kPleaseAdjust);
  Refuse(c->owner, kWarning, text);
  return false;
}

bool SensorCountTest(HeaderCheck* c, int column) {
  if (gInstrumentEnabled != 1) return true;
  // The count is zero-based in the file and in gSensorCount and is shown one higher. For example,
  // '1' in the file against 0 selected reads "in the file: 2" and "Selected: 1".
  int file = Digit(c->line[0][column]);
  if (file == gSensorCount) return true;
  WCHAR text[MESSAGE_TEXT_CHARS];
  std::swprintf(text, MESSAGE_TEXT_CHARS, L" %ls%1d\r\n %ls%1d\r\n %ls", L"Number of sensors in the file: ", file + 1,
                L"Number of sensors Selected: ", gSensorCount + 1, kPleaseAdjust);
  Refuse(c->owner, kWarning, text);
  return false;
}

// One setting named in the file and now: " label name / label name / adjust".
bool SettingTest(HeaderCheck* c, int file, int now, const WCHAR* fileLabel, const WCHAR* fileName,
                 const WCHAR* nowLabel, const WCHAR* nowName) {
  if (file == now) return true;
  WCHAR text[MESSAGE_TEXT_CHARS];
  std::swprintf(text, MESSAGE_TEXT_CHARS, L" %ls %ls\r\n %ls %ls\r\n %ls", fileLabel, fileName, nowLabel, nowName,
                kPleaseAdjust);
  Refuse(c->owner, kWarning, text);
  return false;
}

// Copies columns first to last, inclusive, into a zeroed field, so strtod stops at the last
// column. Callers pass widths of 7 and 2, well within 32.
double NumberAt(const char* line, int first, int last) {
  char field[32] = {};
  std::memcpy(field, line + first, static_cast<size_t>(last - first + 1));
  return std::strtod(field, nullptr);
}

// Records 2 to 4: 'H', then the two 'G' lines with the antenna offsets, the
// NMEA type, the GPS state and the UTM zone.
bool ReadHeaderLines(HeaderCheck* c) {
  if (!ReadHeaderRecord(c, 2, 'H') || !ReadHeaderRecord(c, 3, 'G')) return false;
  const char* g = c->line[2];
  c->offsetX = NumberAt(g, 1, 7);
  c->offsetY = NumberAt(g, 8, 14);
  // An 'A' at column 17 gives type 8 ("Pseudo GLL" in kNMEANames); otherwise column 19 is the type
  // digit. Column 20 is the GPS state.
  c->nmeaType = g[17] == 'A' ? 8 : Digit(g[19]);
  c->gpsState = Digit(g[20]);
  if (!ReadHeaderRecord(c, 4, 'G')) return false;
  // The zone is read from the two characters at columns 16 and 17.
  c->zone = static_cast<int>(NumberAt(c->line[3], 16, 17));
  return true;
}

// Zones 1 and 60 count as neighbours across the wrap. For example, file 60 with zone 1 in use
// passes, while 60 against 58 differs by 2 and fails.
bool ZoneNeighbours(int file, int now) {
  if (file == 1) return now == 2 || now == 60;
  if (file == 60) return now == 1 || now == 59;
  return std::abs(file - now) == 1;
}

// The file's zone is taken over when it is the neighbour of the zone in use:
// the origin fix is projected again in it.
bool ZoneTest(HeaderCheck* c) {
  // NMEA types 3, 4 and 7 skip the zone test, as does a file zone of 0 or less or one equal to the
  // zone in use.
  if (gNMEAType == 3 || gNMEAType == 4 || gNMEAType == 7) return true;
  int zf = c->zone, zc = gUTMZoneInUse;
  if (zf <= 0 || zf == zc) return true;
  if (!ZoneNeighbours(zf, zc)) {
    Refuse(c->owner, kWarning,
           L"Distance between gps current position and position\r\nin the file is greater than 6 degrees "
           L"longitude.\r\nTherefore the program cannot append this file.\r\nThe file will be closed.");
    return false;
  }
  // The stored zone fix is projected again in the file's zone and turned into map units for the
  // map origin. The zone in use and the file origin then take the same values.
  gUTMZone = zf;
  int zone = zf;
  double northing = 0.0, easting = 0.0;
  ConvertLatLongToUTM(gZoneFixLat, gZoneFixLon, zone, northing, easting, 1);
  gMapOrigin = {MetresToMapUnits(northing, gMapUnits), MetresToMapUnits(easting, gMapUnits)};
  // The header block appended next records the zone and origin in use.
  gUTMZoneInUse = zf;
  gFileOrigin = gMapOrigin;
  return true;
}

// Offsets are written with three decimals; a difference of a hundredth, up
// to the binary error of the two numbers, refuses.
bool OffsetsDiffer(double a, double b) { return std::fabs(a - b) >= 0.01 - 1e-9; }

bool GPSTests(HeaderCheck* c) {
  // The tests run in order: GPS state both ways, a fix received, map units from column 15, offsets
  // (only with the instrument on), and NMEA type. The zone comes last, so its changes to the
  // globals happen only after all the others pass.
  if (gGPSEnabled == 0) {
    if (c->gpsState == 0) return true;
    Refuse(c->owner, kWarning,
           L" GPS state in the file: ENABLED\r\n Selected GPS state: DISABLED \r\n Please adjust the configuration. ");
    return false;
  }
  if (c->gpsState == 0) {
    Refuse(c->owner, kWarning,
           L" GPS state in the file: DISABLED\r\n Selected GPS state: ENABLED\r\n Please adjust the configuration. ");
    return false;
  }
  if (gGPSFixReceived == 0) {
    Refuse(c->owner, kWarning,
           L"Valid GPS position must be \r\nreceived to append file.\r\nCheck settings and GPS performance.");
    return false;
  }
  WCHAR text[MESSAGE_TEXT_CHARS];
  int units = Digit(c->line[0][15]);
  if (units != gMapUnits) {
    std::swprintf(text, MESSAGE_TEXT_CHARS, L" %ls %ls\r\n  %ls", L"Map units in the file:", NameOf(kUnitNames, units),
                  L"Select the same units in the program");
    Refuse(c->owner, kWarning, text);
    return false;
  }
  if (gInstrumentEnabled == 1 && (OffsetsDiffer(c->offsetX, gGPSOffsetX) || OffsetsDiffer(c->offsetY, gGPSOffsetY))) {
    WCHAR inFile[64], now[64];
    std::swprintf(inFile, 64, L"X=%.2f Y=%.2f", c->offsetX, c->offsetY);
    std::swprintf(now, 64, L"X=%.2f Y=%.2f", gGPSOffsetX, gGPSOffsetY);
    std::swprintf(text, MESSAGE_TEXT_CHARS, L" %ls\r\n  %ls\r\n%ls\r\n  %ls\r\n%ls", L"GPS antenna offsets in the file: ",
                  inFile, L"GPS antenna offsets specified: ", now, L"Please adjust offsets or create the new data file. ");
    Refuse(c->owner, kWarning, text);
    return false;
  }
  if (c->nmeaType != gNMEAType) {
    const WCHAR* fileName = NameOf(kNMEANames, c->nmeaType);
    std::swprintf(text, MESSAGE_TEXT_CHARS, L"%ls%ls\r\n%ls%ls\r\n%ls%ls\r\n%ls", L"GPS NMEA Data in the file: ",
                  fileName, L"Selected in the program: ", NameOf(kNMEANames, gNMEAType), L"Please select ", fileName,
                  L"to append file.");
    Refuse(c->owner, kWarning, text);
    return false;
  }
  return ZoneTest(c);
}

// Record 1 of the file: read, its tag, and the version where asked.
bool TagLine(HeaderCheck* c, const char* tag, bool versionTest) {
  // The cursor starts at the beginning of the file; ReadHeaderLines goes on with the same cursor
  // for records 2 to 4.
  StartDataFileRecords(&c->records);
  if (!ReadHeaderRecord(c, 1, 0)) return false;
  if (!TagMatches(c->line[0], tag)) {
    RefuseRecord(c->owner, 1);
    return false;
  }
  return !versionTest || VersionTest(c);
}

bool Instrument() { return gInstrumentEnabled == 1; }

}  // namespace

int CheckAppendFileRI61DI2(HWND owner) {
  HeaderCheck c;
  c.owner = owner;
  // Each test refuses and closes the file itself, so the chain stops at its first failure and
  // returns 1. Only the DI2 and RA31 checks test the version.
  if (!TagLine(&c, "KVRDI2", true) || !StateTest(&c, L"RI61-DI2", L"RI61-DI2") || !ReadHeaderLines(&c)) return 1;
  if (Instrument()) {
    // For the RI61-DI2, column 16 is the sensor size and column 18 is the type.
    int size = Digit(c.line[0][16]), type = Digit(c.line[0][18]);
    if (!SettingTest(&c, size, gSensorSize, L"Sensor Size in the file: ", NameOf(kSensorSizeNames, size),
                     L"Selected Sensor Size: ", NameOf(kSensorSizeNames, gSensorSize)) ||
        !SettingTest(&c, type, gRI61Type, L"RI61-DI2 Type in the file: ", NameOf(kDI2TypeNames, type),
                     L"Selected RI61-DI2 Type: ", NameOf(kDI2TypeNames, gRI61Type)))
      return 1;
  }
  return GPSTests(&c) ? 0 : 1;
}

int CheckAppendFileRI61RE2(HWND owner) {
  HeaderCheck c;
  c.owner = owner;
  // The RI61-RE2 keeps its sensor count at column 22 of record 1.
  if (!TagLine(&c, "KVRRE", false) || !StateTest(&c, L"RI61-RE2", L"RI61-RE2") || !SensorCountTest(&c, 22) ||
      !ReadHeaderLines(&c))
    return 1;
  if (Instrument()) {
    int type = Digit(c.line[0][18]);
    if (!SettingTest(&c, type, gRI61Type, L"RI61-RE2 Type in the file: ", NameOf(kRE2TypeNames, type),
                     L"Selected RI61-RE2 Type: ", NameOf(kRE2TypeNames, gRI61Type)))
      return 1;
  }
  return GPSTests(&c) ? 0 : 1;
}

int CheckAppendFileMG601(HWND owner) {
  HeaderCheck c;
  c.owner = owner;
  if (!TagLine(&c, "KVR601", false) || !StateTest(&c, L"MG601", L"MG601") || !SensorCountTest(&c, 19) ||
      !ReadHeaderLines(&c))
    return 1;
  return GPSTests(&c) ? 0 : 1;
}

int CheckAppendFileRA31(HWND owner) {
  HeaderCheck c;
  c.owner = owner;
  // The RI38 has no tag, so any record 1 is accepted. The RI38 and RI38-VI2 both show the RI38-VI2
  // name when the file recorded the instrument disabled.
  const char* tag = gProduct == PRODUCT_RA31 ? "KVR31" : gProduct == PRODUCT_RI38VI2 ? "KVR38VI2" : nullptr;
  const WCHAR* disabledName = gProduct == PRODUCT_RA31 ? L"RA31-VE2" : L"RI38-VI2";
  if (!TagLine(&c, tag, true) || !StateTest(&c, L"RA31-VE2", disabledName) || !ReadHeaderLines(&c)) return 1;
  if (Instrument()) {
    const char* t = c.line[0];
    int component = Digit(t[18]), dipole = Digit(t[16]), type = Digit(t[19]);
    // For the RI38-VI2, a type of 2 in the file is compared as type 0. The component test applies
    // to the RA31 only.
    if (gProduct == PRODUCT_RI38VI2 && type == 2) type = 0;
    if (gProduct == PRODUCT_RA31 &&
        !SettingTest(&c, component, gComponent, L"Component in the file: ", NameOf(kComponentNames, component),
                     L"Selected   Component: ", NameOf(kComponentNames, gComponent)))
      return 1;
    if (!SettingTest(&c, dipole, gDipoleMode, L"Component in the file: ", NameOf(kDipoleNames, dipole),
                     L"Selected   Component: ", NameOf(kDipoleNames, gDipoleMode)))
      return 1;
    bool ra31 = gProduct == PRODUCT_RA31;
    if (ra31 && !SettingTest(&c, type, gRA31Type, L"RA31-VE2 Type in the file: ", NameOf(kRA31TypeNames, type),
                             L"Selected  RA31-VE2  Type: ", NameOf(kRA31TypeNames, gRA31Type)))
      return 1;
    if (!ra31 && !SettingTest(&c, type, gRI38VI2Type, L"RI38-VI2 Type in the file: ",
                              NameOf(kRI38VI2TypeNames, type), L"Selected  RI38-VI2  Type: ",
                              NameOf(kRI38VI2TypeNames, gRI38VI2Type)))
      return 1;
  }
  return GPSTests(&c) ? 0 : 1;
}

// Walks every record from the start with its own cursor and refuses at the first one whose LF is
// out of place; returns 0 when all pass.
int CheckAppendFileRecords(HWND owner) {
  DataFileRecords records;
  StartDataFileRecords(&records);
  while (NextDataFileRecord(&records))
    if (!RecordEndsInPlace(records)) return RefuseRecord(owner, records.number);
  return 0;
}

// True for exactly the products whose check in CheckAppendFileForProduct compares header records.
bool AppendCheckReadsHeader() {
  switch (gProduct) {
    case PRODUCT_MG601:
    case PRODUCT_RI61RE2:
    case PRODUCT_RI61DI2:
    case PRODUCT_RA31:
    case PRODUCT_RI38:
    case PRODUCT_RI38VI2: return true;
    default: return false;
  }
}

int CheckAppendFileForProduct(HWND owner) {
  int refused = 0;
  switch (gProduct) {
    case PRODUCT_MG601: refused = CheckAppendFileMG601(owner); break;
    case PRODUCT_RI61RE2: refused = CheckAppendFileRI61RE2(owner); break;
    case PRODUCT_RI61DI2: refused = CheckAppendFileRI61DI2(owner); break;
    case PRODUCT_RA31:
    case PRODUCT_RI38:
    case PRODUCT_RI38VI2: refused = CheckAppendFileRA31(owner); break;
    default: break;  // the DI34-3, RI38-4 and CS-21 compare no header
  }
  // A header refusal has already closed the file, so the record scan runs only after a header
  // check passes, or for a product that has none.
  return refused != 0 ? refused : CheckAppendFileRecords(owner);
}
