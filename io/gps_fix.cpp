#include "gps_fix.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "common/product.h"
#include "decimal_text.h"
#include "delimited_field.h"
#include "length_units.h"
#include "nmea_field_map.h"

int gFixValid = 1;
int gSatellites = 20;
int gFixQuality = 10;
double gPDOP = -2.0;
int gGPSLampPhase = '\\';

const char kGPSNotAvailableText[] = "     N/A     ";
const double kDilutionUnknown = std::numeric_limits<double>::quiet_NaN();

namespace {

// strtol's reading of a decimal field (blanks, a sign, digits; a value out
// of range stops at the limit), brought to the int range.
int FieldInteger(const char* text) {
  const char* p = text;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  long long value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + (*p - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) break;  // saturated either way
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// strtod for the plain decimals receivers send ("4336.5940", "0.9"): up to
// fifteen digits with at most one point, read as a whole number divided by a
// power of ten. Both are exact doubles and the division is rounded once, so
// the value is the one strtod gives; anything else goes to strtod.
double FieldNumber(const char* text, const char** end = nullptr) {
  static const double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const char* p = text;
  long long whole = 0;
  int digits = 0, decimals = 0;
  // Past fifteen digits the text goes to strtod: the whole number stops
  // growing there, before it could overflow.
  auto take = [&](char c) {
    if (digits < 15) whole = whole * 10 + (c - '0');
  };
  for (; *p >= '0' && *p <= '9'; ++p, ++digits) take(*p);
  if (*p == '.')
    for (++p; *p >= '0' && *p <= '9'; ++p, ++digits, ++decimals) take(*p);
  if (digits == 0 || digits > 15 || *p == 'e' || *p == 'E' || *p == 'x' || *p == 'X') {
    char* stop = nullptr;
    double value = std::strtod(text, &stop);
    if (end) *end = stop;
    return value;
  }
  if (end) *end = p;
  return static_cast<double>(whole) / kPowers[decimals];
}

const char* QualityText(char first, char* buffer, int size) {
  switch (first) {
    case '0': return "NO FIX";
    case '1': return "AGPS";
    case '2': return "DGPS";
    default: break;
  }
  if (first >= '3' && first <= '9') {
    std::snprintf(buffer, static_cast<std::size_t>(size), "RTK%c", first);
    return buffer;
  }
  return "UNKW";
}

// Copies text into the panel text buffer, cut to fit, as "%s" does.
void CopyText(const char* from, char* text, int size) {
  std::size_t n = std::strlen(from);
  if (n >= static_cast<std::size_t>(size)) n = static_cast<std::size_t>(size) - 1;
  std::memcpy(text, from, n);
  text[n] = '\0';
}

void DilutionText(double dilution, char* text, int size) {
  if (!DilutionKnown(dilution)) {
    CopyText("N/A", text, size);
    return;
  }
  const int decimals = dilution < 10.0 ? 1 : 0;
  if (WriteFixedDecimal(dilution, decimals, 3, false, text, size) < 0)
    std::snprintf(text, static_cast<std::size_t>(size), decimals ? "%3.1f" : "%3.0f", dilution);
}

// "N43°36'35.6400"" from the hemisphere letter and the field text; the degree
// sign is the 8-bit 0xB0, widened without sign extension for display. The
// text is the one "%c%.*s\xB0%.2s'%-7.4f\"" makes, put together by hand.
void AngleText(char letter, const char* field, int degreeDigits, double minutes, char* text,
               int size) {
  const double seconds = (minutes - std::floor(minutes)) * 60.0;
  // At most a letter, three degree digits, the sign, two minute digits and
  // the quote come before the seconds.
  const int kBeforeSeconds = 8;
  char* at = text;
  // Up to n characters of from, as "%.ns" takes them.
  auto copy = [&at](const char* from, int n) {
    for (int i = 0; i < n && from[i] != '\0'; ++i) *at++ = from[i];
  };
  int written = -1;
  if (size > kBeforeSeconds && degreeDigits <= 3) {
    *at++ = letter;
    copy(field, degreeDigits);
    *at++ = '\xB0';
    copy(field + degreeDigits, 2);
    *at++ = '\'';
    const int left = size - static_cast<int>(at - text) - 1;  // room before the closing quote
    written = WriteFixedDecimal(seconds, 4, 7, true, at, left);
  }
  if (written < 0) {
    std::snprintf(text, static_cast<std::size_t>(size), "%c%.*s\xB0%.2s'%-7.4f\"", letter, degreeDigits, field,
                  field + degreeDigits, seconds);
    return;
  }
  at += written;
  *at++ = '"';
  *at = '\0';
}

// Grid value: metres from the sentence's unit, map units, and the panel text
// (none when text is null).
double GridValue(const char* sentence, const char* field, const GPSWalkUnits* units, char* text,
                 int size) {
  double metres = FieldNumber(field);
  if (units->nmeaType == NMEA_PSEUDO_GGA) {
    char unit[GPS_PANEL_TEXT_SIZE] = "";
    if (GetDelimitedField(sentence, 11, ',', unit) && unit[0] == 'F')
      metres *= units->rtsUnits == 1 ? kMetresPerUSSurveyFoot : kMetresPerFoot;
  }
  int shownUnits = units->coordDisplayUnits != 0 ? units->coordDisplayUnits : units->mapUnits + 1;
  const char* format = shownUnits == 2 ? "%-12.2f ft" : shownUnits == 3 ? "%-12.2f USft" : "%-12.2f m";
  double shown = shownUnits == 2 ? metres / kMetresPerFoot
                 : shownUnits == 3 ? metres / kMetresPerUSSurveyFoot
                                   : metres;
  if (text) std::snprintf(text, static_cast<std::size_t>(size), format, shown);
  return MetresToMapUnits(metres, units->mapUnits);
}

}  // namespace

double DilutionFieldValue(const char* text) {
  const char* end = nullptr;
  double value = FieldNumber(text, &end);
  // The sentence's last field carries the checksum after its '*'.
  bool whole = end != text && (*end == '\0' || *end == '*');
  return whole && std::isfinite(value) && value >= 0.0 ? value : kDilutionUnknown;
}

int DilutionKnown(double dilution) { return !std::isnan(dilution); }

int ParseNMEAAngle(const char* text, int degreeDigits, double* degrees, double* minutes) {
  static const double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5};
  const char* point = text;
  while (*point >= '0' && *point <= '9') ++point;
  if (*point != '.' || point - text != degreeDigits + 2) return 0;
  const char* end = point + 1;
  while (*end >= '0' && *end <= '9') ++end;
  if (*end != '\0') return 0;
  double wholeDegrees = 0.0;
  for (int i = 0; i < degreeDigits; ++i) wholeDegrees = wholeDegrees * 10.0 + (text[i] - '0');
  // The minutes are read from at most eight characters ("mm." and five
  // decimals), as a whole number over a power of ten: strtod's value.
  const int decimals = static_cast<int>(std::min<std::ptrdiff_t>(end - point - 1, 5));
  long long whole = (text[degreeDigits] - '0') * 10 + (text[degreeDigits + 1] - '0');
  for (int i = 1; i <= decimals; ++i) whole = whole * 10 + (point[i] - '0');
  *degrees = wholeDegrees;
  *minutes = static_cast<double>(whole) / kPowers[decimals];
  return *minutes < 60.0 ? 1 : 0;
}

namespace {

// The walk, with the panel texts or without them (the show flags are set
// either way).
void Walk(const char* sentence, const GPSWalkUnits* units, GPSFixWalk* walk, bool texts) {
  std::memset(walk, 0, sizeof *walk);
  gFixValid = 1;
  int latitudeSign = 1;
  int longitudeSign = 1;
  char latitudeLetter = ' ';
  char longitudeLetter = ' ';
  int latitudeWalked = 0;
  int longitudeWalked = 0;
  int northingWalked = 0;
  int eastingWalked = 0;
  char field[GPS_FIELD_SIZE];
  DelimitedFields fields;
  IndexDelimitedFields(sentence, ',', &fields);
  for (int i = 0; i < gFieldCount && i < NMEA_MAX_FIELD_PAIRS; ++i) {
    int present = TakeDelimitedField(&fields, gFieldNumber[i], field, sizeof field);
    if (!present) field[0] = '\0';
    switch (gFieldType[i]) {
      case FIELD_SATELLITES:
        gSatellites = FieldInteger(field);
        if (gSatellites <= 1) gFixValid = 0;
        walk->showSatellites = 1;
        if (texts && WriteWholeNumber(present ? gSatellites : 0, 2, walk->satellitesText, GPS_PANEL_TEXT_SIZE) < 0)
          std::snprintf(walk->satellitesText, sizeof walk->satellitesText, "%2d", present ? gSatellites : 0);
        break;
      case FIELD_QUALITY: {
        int quality = FieldInteger(field);
        if (units->nmeaType == NMEA_POS && quality < INT_MAX) quality += 1;
        if ((units->nmeaType == NMEA_GGA_GSA || units->nmeaType == NMEA_GGA) && quality == 0) gFixValid = 0;
        gFixQuality = quality;
        walk->showQuality = 1;
        char buffer[8];
        if (present && texts) CopyText(QualityText(field[0], buffer, sizeof buffer), walk->qualityText, GPS_PANEL_TEXT_SIZE);
        break;
      }
      case FIELD_NS:
      case FIELD_EW: {
        int north = gFieldType[i] == FIELD_NS;
        char positive = north ? 'N' : 'E';
        char negative = north ? 'S' : 'W';
        int sign = field[0] == positive ? 1 : field[0] == negative ? -1 : 0;
        if (sign == 0) gFixValid = 0;
        (north ? latitudeSign : longitudeSign) = sign;
        (north ? latitudeLetter : longitudeLetter) = sign != 0 ? field[0] : ' ';
        break;
      }
      case FIELD_LATITUDE:
      case FIELD_LONGITUDE: {
        int isLatitude = gFieldType[i] == FIELD_LATITUDE;
        int degreeDigits = isLatitude ? 2 : 3;
        (isLatitude ? latitudeWalked : longitudeWalked) = 1;
        double degrees = 0.0;
        double minutes = 0.0;
        if (!present || !gFixValid || !ParseNMEAAngle(field, degreeDigits, &degrees, &minutes)) {
          gFixValid = 0;
          break;
        }
        double angle = degrees + minutes / 60.0;
        if (angle > (isLatitude ? 90.0 : 180.0)) {
          gFixValid = 0;
          break;
        }
        if (isLatitude) {
          walk->latitude = angle * latitudeSign;
        } else {
          walk->longitude = angle * longitudeSign;
        }
        if (units->coordDisplayUnits == 0) {
          (isLatitude ? walk->showLatitude : walk->showLongitude) = 1;
          if (texts)
            AngleText(isLatitude ? latitudeLetter : longitudeLetter, field, degreeDigits, minutes,
                    isLatitude ? walk->latitudeText : walk->longitudeText, GPS_PANEL_TEXT_SIZE);
        }
        break;
      }
      case FIELD_DOP:
      case FIELD_HDOP:
      case FIELD_GRID_DOP:
        if (present) {
          gPDOP = DilutionFieldValue(field);
          walk->showDilution = 1;
          if (texts) DilutionText(gPDOP, walk->dilutionText, sizeof walk->dilutionText);
        }
        break;
      case FIELD_NORTHING:
      case FIELD_EASTING: {
        int isNorthing = gFieldType[i] == FIELD_NORTHING;
        (isNorthing ? northingWalked : eastingWalked) = 1;
        if (field[0] == '\0') {
          gFixValid = 0;
          break;
        }
        char* text = !texts ? nullptr : isNorthing ? walk->latitudeText : walk->longitudeText;
        double value = GridValue(sentence, field, units, text, GPS_PANEL_TEXT_SIZE);
        if (!std::isfinite(value)) {
          gFixValid = 0;
          break;
        }
        (isNorthing ? walk->gridNorthing : walk->gridEasting) = value;
        (isNorthing ? walk->showLatitude : walk->showLongitude) = 1;
        break;
      }
      case FIELD_SLAM_CONFIDENCE:
        if (present) {
          int confidence = FieldInteger(field);
          walk->showDilution = 1;
          walk->dilutionRed = confidence == 0;
          if (texts) std::snprintf(walk->dilutionText, sizeof walk->dilutionText, " %02d", confidence);
        }
        break;
      case FIELD_SLAM_VALUE1:
      case FIELD_SLAM_VALUE2:
      case FIELD_SLAM_VALUE3:
        if (present && gProduct != PRODUCT_RI61RE2) {
          int slot = FIELD_SLAM_VALUE1 - gFieldType[i];
          walk->showSlam[slot] = 1;
          if (texts) std::snprintf(walk->slamText[slot], sizeof walk->slamText[slot], "%8.3f", FieldNumber(field));
        }
        break;
      default:
        break;
    }
  }
  walk->geodetic = latitudeWalked && longitudeWalked;
  walk->grid = northingWalked && eastingWalked;
  if (!walk->geodetic && !walk->grid) gFixValid = 0;
  walk->valid = gFixValid;
  if (!walk->valid) {
    walk->showLatitude = walk->showLongitude = 1;
    if (!texts) return;
    std::snprintf(walk->latitudeText, sizeof walk->latitudeText, "%s", kGPSNotAvailableText);
    std::snprintf(walk->longitudeText, sizeof walk->longitudeText, "%s", kGPSNotAvailableText);
  }
}

}  // namespace

void WalkGPSFieldMap(const char* sentence, const GPSWalkUnits* units, GPSFixWalk* walk) {
  Walk(sentence, units, walk, true);
}

void ExtractGPSFix(const char* sentence, const GPSWalkUnits* units, GPSFixWalk* walk) {
  Walk(sentence, units, walk, false);
}

int GPSStatusGreen(int nmeaType, int warningEnabled, int minSatellites, double dilutionLimit,
                   int qualityMask) {
  if (warningEnabled == 0 || nmeaType == NMEA_GLL || nmeaType == NMEA_PSEUDO_GGA ||
      nmeaType == NMEA_PSEUDO_GLL)
    return 1;
  // An unknown dilution never passes the limit.
  return gSatellites >= minSatellites && DilutionKnown(gPDOP) && gPDOP <= dilutionLimit &&
         gFixQuality >= qualityMask + 1;
}

int TakeGSADilution(const char* sentence, char* text, int textSize) {
  char field[GPS_FIELD_SIZE];
  if (!GetDelimitedField(sentence, 16, ',', field)) {
    std::snprintf(text, static_cast<std::size_t>(textSize), "N/A");
    return 0;
  }
  gPDOP = DilutionFieldValue(field);
  if (!DilutionKnown(gPDOP))
    CopyText("N/A", text, textSize);
  else if (WriteFixedDecimal(gPDOP, 1, 4, true, text, textSize) < 0)
    std::snprintf(text, static_cast<std::size_t>(textSize), "%-4.1f", gPDOP);
  return 1;
}
