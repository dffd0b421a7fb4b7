// Each sentence type of a 10 Hz receiver (GGA, GSA, RMC), taken as the
// program takes it, against a yardstick measured in the same run: the same
// bytes parsed the way a small general-purpose C library for NMEA parses
// them (written here for the purpose). The program's way is every byte
// through the sentence assembly, the line through the checksum and the
// routing, then what the logging screen makes of it: the position sentence
// walked with the GPS panel's texts (geodetic, as the default display
// shows it; every one is handed on here, where the program hands on one a
// second and only records the others), the GSA's dilution text. The yardstick's way is every byte into
// a line, the line checked (printable, its checksum), its type found and its
// fields scanned by a format of field kinds into a structure (numbers as a
// whole value and a scale, ints with strtol), the angles turned into
// degrees. Both are timed on the thread's processor clock, in turns, and the
// counters give each one's nanoseconds a sentence, their ratio and the
// machine's load.
#include <benchmark/benchmark.h>
#include <time.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "io/gps_fix.h"
#include "io/gps_sentence_assembly.h"
#include "io/gps_sentence_routing.h"
#include "io/nmea_field_map.h"

namespace {

// ---- The yardstick ----

struct RefFloat {
  long value = 0;
  long scale = 0;  // 0: empty field
};
struct RefTime {
  int hours = -1, minutes = -1, seconds = -1, micros = -1;
};
struct RefDate {
  int day = -1, month = -1, year = -1;
};
struct RefGGA {
  RefTime time;
  RefFloat latitude, longitude;
  int quality = 0, satellites = 0;
  RefFloat hdop, altitude, height;
  char altitudeUnits = 0, heightUnits = 0;
};
struct RefGSA {
  char mode = 0;
  int fix = 0;
  int satellites[12] = {};
  RefFloat pdop, hdop, vdop;
};
struct RefRMC {
  RefTime time;
  bool valid = false;
  RefFloat latitude, longitude, speed, course, variation;
  RefDate date;
};

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Printable characters from '$', and a checksum that matches when there is one.
bool RefCheck(const char* s) {
  if (*s++ != '$') return false;
  unsigned sum = 0;
  while (*s && *s != '*' && *s >= 0x20 && *s < 0x7F) sum ^= static_cast<unsigned char>(*s++);
  if (*s == '*') {
    int hi = HexValue(s[1]), lo = HexValue(s[2]);
    if (hi < 0 || lo < 0 || static_cast<unsigned>(hi * 16 + lo) != sum) return false;
    s += 3;
  }
  while (*s == '\r' || *s == '\n') ++s;
  return *s == '\0';
}

bool FieldEnds(char c) { return c == ',' || c == '*' || c == '\0'; }

// Scans the fields after the sentence name by `format`: 'c' a character,
// 'd' a direction (N or E +1, S or W -1), 'f' a decimal, 'i' an int, 't' a
// time, 'D' a date, '_' a field skipped. The arguments are pointers to
// where each goes. False when a field does not read as its kind.
bool RefScan(const char* sentence, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const char* field = std::strchr(sentence, ',');
  bool ok = true;
  for (const char* f = format; *f && ok; ++f) {
    if (field) ++field;  // past the comma
    const char* p = field ? field : "";
    switch (*f) {
      case 'c': *va_arg(args, char*) = FieldEnds(*p) ? 0 : *p; break;
      case 'd': {
        int* d = va_arg(args, int*);
        *d = *p == 'N' || *p == 'E' ? 1 : *p == 'S' || *p == 'W' ? -1 : 0;
        break;
      }
      case 'f': {
        RefFloat* out = va_arg(args, RefFloat*);
        *out = RefFloat{};
        bool negative = *p == '-';
        if (*p == '-' || *p == '+') ++p;
        long value = 0, scale = 0;
        for (; !FieldEnds(*p); ++p) {
          if (*p == '.' && scale == 0) {
            scale = 1;
          } else if (*p >= '0' && *p <= '9') {
            value = value * 10 + (*p - '0');
            if (scale) scale *= 10;
          } else {
            ok = false;
            break;
          }
        }
        if (ok) *out = RefFloat{negative ? -value : value, scale ? scale : 1};
        break;
      }
      case 'i': *va_arg(args, int*) = FieldEnds(*p) ? 0 : static_cast<int>(std::strtol(p, nullptr, 10)); break;
      case 't': {
        RefTime* t = va_arg(args, RefTime*);
        if (FieldEnds(*p)) break;
        t->hours = (p[0] - '0') * 10 + (p[1] - '0');
        t->minutes = (p[2] - '0') * 10 + (p[3] - '0');
        t->seconds = (p[4] - '0') * 10 + (p[5] - '0');
        t->micros = 0;
        if (p[6] == '.') {
          int scale = 100000;
          for (const char* q = p + 7; *q >= '0' && *q <= '9' && scale; ++q, scale /= 10) t->micros += (*q - '0') * scale;
        }
        break;
      }
      case 'D': {
        RefDate* d = va_arg(args, RefDate*);
        if (FieldEnds(*p)) break;
        d->day = (p[0] - '0') * 10 + (p[1] - '0');
        d->month = (p[2] - '0') * 10 + (p[3] - '0');
        d->year = (p[4] - '0') * 10 + (p[5] - '0');
        break;
      }
      default: break;  // '_'
    }
    field = field ? std::strchr(field, ',') : nullptr;
  }
  va_end(args);
  return ok;
}

// Degrees from ddmm.mmmm as a whole value and a scale.
double RefDegrees(const RefFloat& f) {
  if (f.scale == 0) return 0.0;
  long degrees = f.value / (f.scale * 100);
  long minutes = f.value % (f.scale * 100);
  return degrees + static_cast<double>(minutes) / f.scale / 60.0;
}

// The yardstick's work on one whole line; counts what it found.
long RefParse(const char* line) {
  if (!RefCheck(line)) return 0;
  const char* type = line + 3;
  if (std::strncmp(type, "GGA", 3) == 0) {
    RefGGA g;
    int latitudeSign = 0, longitudeSign = 0;
    if (!RefScan(line, "tfdfdiiffcfc", &g.time, &g.latitude, &latitudeSign, &g.longitude, &longitudeSign, &g.quality,
                 &g.satellites, &g.hdop, &g.altitude, &g.altitudeUnits, &g.height, &g.heightUnits))
      return 0;
    double latitude = latitudeSign * RefDegrees(g.latitude), longitude = longitudeSign * RefDegrees(g.longitude);
    benchmark::DoNotOptimize(latitude);
    benchmark::DoNotOptimize(longitude);
    return g.quality > 0;
  }
  if (std::strncmp(type, "GSA", 3) == 0) {
    RefGSA g;
    int* s = g.satellites;
    if (!RefScan(line, "ciiiiiiiiiiiiifff", &g.mode, &g.fix, s, s + 1, s + 2, s + 3, s + 4, s + 5, s + 6, s + 7, s + 8,
                 s + 9, s + 10, s + 11, &g.pdop, &g.hdop, &g.vdop))
      return 0;
    benchmark::DoNotOptimize(g);
    return 1;
  }
  if (std::strncmp(type, "RMC", 3) == 0) {
    RefRMC r;
    char status = 0;
    int latitudeSign = 0, longitudeSign = 0;
    if (!RefScan(line, "tcfdfdffDf", &r.time, &status, &r.latitude, &latitudeSign, &r.longitude, &longitudeSign,
                 &r.speed, &r.course, &r.date, &r.variation))
      return 0;
    r.valid = status == 'A';
    double latitude = latitudeSign * RefDegrees(r.latitude), longitude = longitudeSign * RefDegrees(r.longitude);
    benchmark::DoNotOptimize(latitude);
    benchmark::DoNotOptimize(longitude);
    return r.valid;
  }
  return 0;
}

// Bytes into lines, as any reader of a serial line must; the yardstick's
// work on each line.
long RefBytes(const char* bytes) {
  char line[128];
  size_t n = 0;
  long found = 0;
  for (const char* p = bytes; *p; ++p) {
    if (*p == '$') n = 0;
    if (n + 1 < sizeof line) line[n++] = *p;
    if (*p == '\n') {
      line[n] = '\0';
      found += RefParse(line);
      n = 0;
    }
  }
  return found;
}

// ---- The program's way ----

struct Program {
  GPSAssembly assembly;
  GPSRunState run{0, 0, 0, NMEA_GGA_GSA};
  GPSWalkUnits units{NMEA_GGA_GSA, 0, 0, 0};
};

long ProgramBytes(Program& p, const char* bytes) {
  long found = 0;
  for (const char* c = bytes; *c; ++c) {
    if (!FeedGPSByte(&p.assembly, static_cast<unsigned char>(*c), 0)) continue;
    GPSLineActions actions;
    RouteGPSLine(p.assembly.text, p.assembly.startTick, 0, &p.run, &actions);
    if (actions.message == WM_GPS_POSITION) {
      GPSFixWalk walk;
      WalkGPSFieldMap(gGPSSentence, &p.units, &walk);
      benchmark::DoNotOptimize(walk);
      found += walk.valid;
    } else if (actions.message == WM_GPS_GSA) {
      char text[GPS_PANEL_TEXT_SIZE];
      found += TakeGSADilution(gGPSSentence, text, sizeof text);
      benchmark::DoNotOptimize(text);
    }
    ResetSentenceAssembly(&p.assembly);
  }
  return found;
}

// ---- The comparison ----

struct Sentences {
  const char* name;
  const char* bytes;  // two sentences a turn: the fix moves between them
  bool used;          // the program reads it (else only judges and routes it)
};

const Sentences kSentences[] = {
    {"GGA",
     "$GPGGA,133524.00,4336.5940,N,07936.6403,W,2,11,0.9,142.5,M,-35.4,M,,*5B\r\n"
     "$GPGGA,133524.10,4336.5946,N,07936.6403,W,2,11,0.9,142.5,M,-35.4,M,,*5C\r\n",
     true},
    {"GSA",
     "$GPGSA,A,3,01,07,08,11,13,17,27,28,30,,,,1.6,0.9,1.3*38\r\n"
     "$GPGSA,A,3,01,07,08,11,13,17,27,28,30,,,,1.6,0.9,1.3*38\r\n",
     true},
    {"RMC",
     "$GPRMC,133524.00,A,4336.5940,N,07936.6403,W,0.05,12.3,131226,,,D*4B\r\n"
     "$GPRMC,133524.10,A,4336.5946,N,07936.6403,W,0.05,12.3,131226,,,D*4C\r\n",
     false},
};

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void BM_SentenceAgainstReference(benchmark::State& state) {
  const Sentences& s = kSentences[state.range(0)];
  state.SetLabel(s.name);
  SelectGPSSentenceFieldsForType(NMEA_GGA_GSA, 0);
  const int pacing = gPositionMinInterval;
  gPositionMinInterval = -1;  // every position is handed on
  Program program;
  ResetSentenceAssembly(&program.assembly);
  const int kTurns = 200;  // each side's turn: 400 sentences
  double ours = 0, reference = 0;
  long foundOurs = 0, foundReference = 0;
  for (auto _ : state) {
    double t0 = ThreadSeconds();
    for (int i = 0; i < kTurns; ++i) foundOurs += ProgramBytes(program, s.bytes);
    double t1 = ThreadSeconds();
    for (int i = 0; i < kTurns; ++i) foundReference += RefBytes(s.bytes);
    double t2 = ThreadSeconds();
    ours += t1 - t0;
    reference += t2 - t1;
  }
  gPositionMinInterval = pacing;
  if (s.used ? foundOurs != foundReference : foundOurs != 0)
    return state.SkipWithError("the two ways found different things");
  const double sentences = static_cast<double>(state.iterations()) * kTurns * 2;
  state.counters["ours_ns_per_sentence"] = ours / sentences * 1e9;
  state.counters["reference_ns_per_sentence"] = reference / sentences * 1e9;
  state.counters["ratio_to_reference"] = ours / reference;
  double load[1] = {0};
  if (getloadavg(load, 1) == 1) state.counters["load"] = load[0];
}
BENCHMARK(BM_SentenceAgainstReference)->DenseRange(0, 2)->Repetitions(5);

}  // namespace
