// Reading one position sentence through the field map: is it a usable fix,
// where is it, and what the GPS panel shows of it. The panel itself is drawn
// by the position handler from the texts gathered here.
#pragma once

// State kept from sentence to sentence (the warning mask judges the last
// values held, also when the newest sentence lacks them).
extern int gFixValid;
extern int gSatellites;
extern int gFixQuality;
extern double gPDOP;
extern int gGPSLampPhase;

// Fields are taken into buffers this size: any field of a 256-byte sentence fits.
enum { GPS_FIELD_SIZE = 256, GPS_PANEL_TEXT_SIZE = 48 };

// What one walk of the field map found. A show flag of 0 leaves that panel
// field as it was; 1 fills it with the button face and draws its text (an
// empty text only clears the field).
struct GPSFixWalk {
  int valid;
  int geodetic;      // latitude and longitude fields were walked
  int grid;          // northing and easting fields were walked
  double latitude;   // decimal degrees, north positive
  double longitude;  // decimal degrees, east positive
  double gridNorthing;  // grid fixes: map units
  double gridEasting;
  int showSatellites;
  char satellitesText[GPS_PANEL_TEXT_SIZE];
  int showQuality;
  char qualityText[GPS_PANEL_TEXT_SIZE];
  int showDilution;
  int dilutionRed;  // SLAM confidence 0 fills the dilution field red
  char dilutionText[GPS_PANEL_TEXT_SIZE];
  int showLatitude;  // latitude, or grid northing
  char latitudeText[GPS_PANEL_TEXT_SIZE];
  int showLongitude;  // longitude, or grid easting
  char longitudeText[GPS_PANEL_TEXT_SIZE];
  int showSlam[3];  // first, second, third SLAM value field
  char slamText[3][GPS_PANEL_TEXT_SIZE];
};

// The settings that shape a walk.
struct GPSWalkUnits {
  int nmeaType;
  int coordDisplayUnits;  // 0 geodetic, 1 metres, 2 feet, 3 US survey feet
  int mapUnits;           // 0 metres, 1 feet, 2 US survey feet
  int rtsUnits;           // 0 "meters or feet", 1 "US Survey Feet"
};

// Text shown in the coordinate fields for an unusable fix.
extern const char kGPSNotAvailableText[];

// A dilution field that is empty, not a number, negative or not finite
// tells nothing: the value is unknown, shown "N/A", and never passes the
// warning mask's dilution limit.
extern const double kDilutionUnknown;
double DilutionFieldValue(const char* text);
int DilutionKnown(double dilution);

// Walks the field map in force over sentence. Updates gFixValid and the held
// satellites, quality and dilution. A fix is unusable when a field rule fails,
// when its latitude is above 90 degrees, its longitude above 180 or its
// minutes 60 or more, or when the map walked no coordinates at all.
void WalkGPSFieldMap(const char* sentence, const GPSWalkUnits* units, GPSFixWalk* walk);
// The same walk without the panel texts (left empty): for a fix the panel
// does not show.
void ExtractGPSFix(const char* sentence, const GPSWalkUnits* units, GPSFixWalk* walk);

// 1 when the held values pass the warning mask (green lamp), 0 for red.
int GPSStatusGreen(int nmeaType, int warningEnabled, int minSatellites, double dilutionLimit,
                   int qualityMask);

// The GSA sentence's PDOP (field 16) into gPDOP, with its panel text; a GSA
// without field 16 keeps gPDOP and shows "N/A", an empty or unreadable field
// 16 makes it unknown. Returns 1 when gPDOP changed.
int TakeGSADilution(const char* sentence, char* text, int textSize);

// Reads "ddmm.mmmm" (degreeDigits 2) or "dddmm.mmmm" (3): the point must
// follow the degree and minute digits; the minutes are read from at most
// eight characters. Returns 0 for any other form or minutes of 60 or more.
int ParseNMEAAngle(const char* text, int degreeDigits, double* degrees, double* minutes);
