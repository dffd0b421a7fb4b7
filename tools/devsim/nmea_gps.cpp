// A GPS receiver (or a total station sending pseudo sentences): NMEA 0183
// bursts along a survey route at 1-20 Hz in the layout the program is set
// for, or a recorded capture played back.
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "device_loop.h"
#include "devsim.h"
#include "survey_route.h"

namespace devsim {

namespace {

// Shared through a shared_ptr with the burst lambda; burst counts bursts sent and sets the
// simulated time, nextEpoch walks the replay epochs.
struct GPSState {
  GPSOptions options;
  RouteOptions route;
  long burst = 0;
  double startSecondOfDay = 0.0;
  std::string date;  // ddmmyy
  std::vector<std::vector<std::string>> epochs;  // replay: lines grouped by epoch
  std::size_t nextEpoch = 0;
};

// What one burst reports of the receiver's state.
struct Fix {
  std::string time;  // hhmmss.ss
  std::string latitude, ns, longitude, ew;
  std::string quality, satellites, hdop, pdop;
  double north = 0.0, east = 0.0, course = 0.0, speed = 0.0;
  // False only in the NoFix scenario, where sentences switch to their no-fix letters and the grid
  // values are left empty.
  bool valid = true;
};

std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// "ddmm.mmmmm" / "dddmm.mmmmm" with the minutes rounded once, so 59.999999
// minutes never prints as 60.
std::string Angle(double degrees, int degreeDigits) {
  // Minutes are counted in 1e-5 units before splitting, e.g. 51.5 degrees is 309000000 units: 51
  // degrees and 30.00000 minutes. The sign is dropped; the hemisphere letter carries it.
  long long units = std::llround(std::fabs(degrees) * 60.0 * 100000.0);
  long long whole = units / (60LL * 100000LL);
  long long minuteUnits = units % (60LL * 100000LL);
  char text[32];
  std::snprintf(text, sizeof text, "%0*lld%02lld.%05lld", degreeDigits, whole, minuteUnits / 100000,
                minuteUnits % 100000);
  return text;
}

std::string TimeOfDay(double seconds) {
  seconds = std::fmod(seconds, 86400.0);
  // The modulo stops rounding from reaching a full day: 86399.996 s rounds to 8640000 hundredths
  // and prints 000000.00, not 240000.00.
  long hundredths = std::lround(seconds * 100.0) % 8640000;
  char text[16];
  std::snprintf(text, sizeof text, "%02ld%02ld%02ld.%02ld", hundredths / 360000, hundredths / 6000 % 60,
                hundredths / 100 % 60, hundredths % 100);
  return text;
}

Fix CurrentFix(Device& device, GPSState& gps) {
  // Route time is the burst count times the period, not the clock, so it advances evenly.
  double elapsed = gps.burst * device.periodSeconds;
  RouteState where = RouteAt(gps.route, elapsed);
  Fix fix;
  fix.time = TimeOfDay(gps.startSecondOfDay + elapsed);
  fix.latitude = Angle(where.latitude, 2);
  fix.ns = where.latitude < 0.0 ? "S" : "N";
  fix.longitude = Angle(where.longitude, 3);
  fix.ew = where.longitude < 0.0 ? "W" : "E";
  fix.quality = "2";
  fix.satellites = "10";
  fix.hdop = "0.9";
  fix.pdop = "1.6";
  fix.north = where.north;
  fix.east = where.east;
  fix.course = where.course;
  fix.speed = where.speed;
  switch (CurrentScenario(device)) {
    case Scenario::NoFix:
      // Keeps only the time: empty position, quality 0, 00 satellites; the values follow Fix's
      // field order.
      fix = Fix{fix.time, "", "", "", "", "0", "00", "", "", 0.0, 0.0, 0.0, 0.0, false};
      break;
    case Scenario::PoorDilution: fix.hdop = fix.pdop = "9.9"; break;
    case Scenario::FewSatellites: fix.satellites = "03"; break;
    case Scenario::BadLatitude: fix.latitude = "9999.9999"; break;
    default: break;
  }
  return fix;
}

std::string GGA(const Fix& f) {
  return "$GPGGA," + f.time + "," + f.latitude + "," + f.ns + "," + f.longitude + "," + f.ew + "," + f.quality +
         "," + f.satellites + "," + f.hdop + ",142.5,M,-35.4,M,,";
}

std::string GSA(const Fix& f) {
  // With a fix, ten satellite IDs and two empty slots fill GSA's twelve fields; without one, all
  // twelve are empty.
  std::string used = f.valid ? "03,07,08,11,13,17,19,27,28,30,," : ",,,,,,,,,,,";
  return "$GPGSA,A," + std::string(f.valid ? "3" : "1") + "," + used + "," + f.pdop + "," + f.hdop + ",1.3";
}

std::string RMC(const Fix& f, const std::string& date) {
  // Speed is in metres per second; dividing by 0.514444 gives knots, e.g. 2 m/s prints 3.888.
  return "$GPRMC," + f.time + "," + (f.valid ? "A" : "V") + "," + f.latitude + "," + f.ns + "," + f.longitude +
         "," + f.ew + "," + Format("%.3f", f.speed / 0.514444) + "," + Format("%.1f", f.course) + "," + date +
         ",,,A";
}

std::string VTG(const Fix& f) {
  // The same speed in knots and, times 3.6, in km/h.
  return "$GPVTG," + Format("%.1f", f.course) + ",T,,M," + Format("%.3f", f.speed / 0.514444) + ",N," +
         Format("%.3f", f.speed * 3.6) + ",K,A";
}

std::string GSV() { return "$GPGSV,1,1,04,03,45,120,44,07,30,200,41,08,62,310,47,11,12,040,35"; }

std::string GLL(const Fix& f) {
  // GLL takes the time without its hundredths.
  return "$GPGLL," + f.latitude + "," + f.ns + "," + f.longitude + "," + f.ew + "," + f.time.substr(0, 6) + "," +
         (f.valid ? "A" : "V") + ",A";
}

// Grid values of the grid layouts: a site grid whose origin lies 10 km south
// and 5 km west of the start.
std::string Grid(double metres, double base, bool feet) {
  // The base keeps the grid positive; feet divide the sum by 0.3048, e.g. 100 m north gives
  // 10100.000 or 33136.483.
  return Format("%.3f", (base + metres) / (feet ? 0.3048 : 1.0));
}

std::string Burst(Device& device, GPSState& gps) {
  Fix f = CurrentFix(device, gps);
  const std::string& layout = gps.options.layout;
  std::string northing = f.valid ? Grid(f.north, 10000.0, gps.options.pseudoFeet) : "";
  std::string easting = f.valid ? Grid(f.east, 5000.0, gps.options.pseudoFeet) : "";
  std::string out;
  // The branches that skip send finish their sentences with FinishUncheckedSentence and count them
  // themselves.
  auto send = [&](const std::string& body) { out += FinishSentence(device, body); };
  if (layout == "gga" || layout == "gga-gsa") {
    send(GGA(f));
    send(GSA(f));
    send(RMC(f, gps.date));
    send(VTG(f));
    // GSV rides along on every fifth burst, starting with burst 0.
    if (gps.burst % 5 == 0) send(GSV());
  } else if (layout == "gll") {
    send(GLL(f));
    send(RMC(f, gps.date));
    send(VTG(f));
  } else if (layout == "pos") {
    // The POS mode is the GGA quality less one, so quality 2 gives mode 1; without a fix it is 0.
    int mode = f.valid ? std::atoi(f.quality.c_str()) - 1 : 0;
    send("$PASHR,POS," + std::to_string(mode < 0 ? 0 : mode) + "," + f.satellites + "," + f.time + "," +
         f.latitude + "," + f.ns + "," + f.longitude + "," + f.ew + ",00142.5,," + Format("%.1f", f.course) + "," +
         Format("%.2f", f.speed * 3.6) + ",+000.0," + f.pdop + "," + f.hdop + ",1.3,1.0,GA00");
    send(RMC(f, gps.date));
  } else if (layout == "llk" || layout == "llq") {
    std::string name = layout == "llk" ? "$GPLLK," : "$GPLLQ,";
    send(name + f.time + "," + gps.date + "," + easting + ",M," + northing + ",M," + f.quality + "," +
         f.satellites + "," + f.pdop + ",142.5,M");
    send(RMC(f, gps.date));
  } else if (layout == "ggk") {
    send("$PTNL,GGK," + f.time + "," + gps.date + "," + f.latitude + "," + f.ns + "," + f.longitude + "," + f.ew +
         "," + f.quality + "," + f.satellites + "," + f.pdop + ",EHT142.5,M");
    send(VTG(f));
  } else if (layout == "pseudo-gga" || layout == "pseudo-gga-slam") {
    std::string unit = gps.options.pseudoFeet ? "F" : "M";
    bool slam = layout == "pseudo-gga-slam";
    // Only the slam variant sends a confidence of 07 or 00 and fills the two following fields
    // differently, and only it goes through send.
    std::string confidence = slam ? (f.valid ? "07" : "00") : "1";
    std::string body = "$GPGGA," + f.time + "," + northing + ",N," + easting + ",E,1," + confidence + "," +
                       (slam ? "0.125" : "0.9") + ",142.5," + unit + "," + (slam ? "0.250" : "0.0") + ",M," +
                       (slam ? "0.375" : "") + ",";
    if (slam) {
      send(body);
    } else {
      out += FinishUncheckedSentence(body);
      device.sentences.fetch_add(1);
    }
  } else if (layout == "pseudo-gll") {
    out += FinishUncheckedSentence(GLL(f));
    device.sentences.fetch_add(1);
  }
  // Counting after the sentences are built makes burst 0 report the route's start at the start
  // time.
  ++gps.burst;
  return out;
}

std::string ReplayBurst(Device& device, GPSState& gps) {
  // Past the last epoch the device sends nothing unless loop is set, which starts again at the
  // first epoch.
  if (gps.nextEpoch >= gps.epochs.size()) {
    if (!gps.options.loop) return "";
    gps.nextEpoch = 0;
  }
  std::string out;
  // Lines go out as loaded, each ending in LF, with no checksum or scenario change.
  for (const std::string& line : gps.epochs[gps.nextEpoch++]) {
    out += line;
    device.sentences.fetch_add(1);
  }
  return out;
}

// Groups a capture's lines into epochs: a new epoch starts at each line that
// opens like the capture's first sentence.
bool LoadCapture(const std::string& path, GPSState* gps, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot read " + path;
    return false;
  }
  std::string line, first;
  while (std::getline(in, line)) {
    // Lines starting with '#' are skipped; the name is the text up to the first comma, e.g.
    // "$GPGGA".
    if (!line.empty() && line[0] == '#') continue;
    std::string name = line.substr(0, line.find(','));
    if (first.empty()) first = name;
    // The first kept line always opens an epoch; after it, only lines named like the first do.
    if (gps->epochs.empty() || name == first) gps->epochs.emplace_back();
    // getline drops the LF, so it is put back; a CR before it stays in the line.
    gps->epochs.back().push_back(line + "\n");
  }
  if (gps->epochs.empty()) {
    *error = path + " holds no sentences";
    return false;
  }
  return true;
}

}  // namespace

Device* StartGPS(const GPSOptions& options, std::string* error) {
  static const char* const kLayouts[] = {"gga-gsa", "gga", "pos", "llk", "llq", "gll", "ggk",
                                         "pseudo-gga", "pseudo-gga-slam", "pseudo-gll"};
  bool known = false;
  for (const char* layout : kLayouts) known = known || options.layout == layout;
  if (!known) {
    *error = "unknown layout " + options.layout;
    return nullptr;
  }
  // The negated range also refuses a NaN rate.
  if (!(options.rateHz >= 1.0 && options.rateHz <= 20.0)) {
    *error = "the rate must lie between 1 and 20 Hz";
    return nullptr;
  }
  auto gps = std::make_shared<GPSState>();
  gps->options = options;
  gps->route = RouteOptions{options.route,   options.startLatitude, options.startLongitude, options.speed,
                            options.heading, options.lineLength,    options.lineSpacing};
  // A capture that fails to load stops the start with LoadCapture's error.
  if (!options.replayFile.empty() && !LoadCapture(options.replayFile, gps.get(), error)) return nullptr;
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  // UTC is read once: later bursts add route time to startSecondOfDay, and the date never changes,
  // even past midnight.
  gmtime_r(&now, &utc);
  gps->startSecondOfDay = utc.tm_hour * 3600.0 + utc.tm_min * 60.0 + utc.tm_sec;
  char date[32];
  std::snprintf(date, sizeof date, "%02d%02d%02d", utc.tm_mday, utc.tm_mon + 1, utc.tm_year % 100);
  gps->date = date;

  Device* device = new Device;
  device->port = options.port;
  device->periodSeconds = 1.0 / options.rateHz;
  device->scenario.store(static_cast<int>(options.scenario));
  if (options.replayFile.empty()) {
    // Each lambda holds the shared_ptr, so the state lives as long as nextBurst.
    device->nextBurst = [gps](Device& d) { return Burst(d, *gps); };
  } else {
    device->nextBurst = [gps](Device& d) { return ReplayBurst(d, *gps); };
  }
  return LaunchDevice(device, error);
}

}  // namespace devsim
