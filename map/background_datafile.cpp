// The program's own data files as background: the GPS track they recorded,
// rebuilt from their logged sentences, moved to the sensor when the header
// gives antenna offsets. Foreign or damaged files end the search for a
// header at the end of the file, and sentences are bounded like the GPS
// reader's own.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "background_internal.h"
#include "datafile/datafile.h"
#include "io/delimited_field.h"
#include "io/length_units.h"
#include "io/utm.h"
#include "settings/settings.h"

namespace {

// When the history holds more than HISTORY_LIMIT positions, the HISTORY_DROP oldest are dropped.
enum { SENTENCE_CAPACITY = 256, FIELD_CAPACITY = 32, HISTORY_LIMIT = 40, HISTORY_DROP = 11 };
enum { PARSE_GEOGRAPHIC, PARSE_GRID, PARSE_GGA_GRID, PARSE_TAGGED };

// Field numbers (1-based, comma-delimited) of the hemisphere letter and the value for latitude and
// longitude; kRowG reads latitude from field 3 with its letter in 4, and longitude from 5 with its
// letter in 6.
struct FieldRow {
  int ns, latitude, ew, longitude;
};
const FieldRow kRowG = {4, 3, 6, 5}, kRowP = {7, 6, 9, 8}, kRowL = {3, 2, 5, 4}, kRowT = {6, 5, 8, 7};

// The sentence to look for: a name matched anywhere in the assembled text, how its position is
// parsed, which fields hold it, and the extra header digit (-1 when there is none).
struct SentenceChoice {
  char name[4] = "";
  int parse = PARSE_GEOGRAPHIC;
  FieldRow row = kRowG;
  int extra = -1;
};

struct Position {
  double x, y;
};

// ---- Layout and header ----

bool Contains(const char* bytes, int count, const char* text) {
  // Looks for text anywhere in the first count bytes without needing a terminator.
  const int n = static_cast<int>(std::strlen(text));
  for (int i = 0; i + n <= count; ++i)
    if (std::memcmp(bytes + i, text, static_cast<size_t>(n)) == 0) return true;
  return false;
}

// Moves the source back to its first byte so that the next reader starts from the top.
void Rewind() { SetFilePointer(gBackgroundSourceFile, 0, nullptr, FILE_BEGIN); }

// Reads 7 characters from first; strtod skips leading blanks, so " -1.250" gives -1.25. Text that
// is not a number, a value that is not finite, or a magnitude of 1000 or more gives 0.
double OffsetField(const char* record, int first) {
  char text[8];
  std::memcpy(text, record + first, 7);
  text[7] = 0;
  char* end = nullptr;
  double value = std::strtod(text, &end);
  return end != text && std::isfinite(value) && std::fabs(value) < 1000.0 ? value : 0.0;
}

// ---- Sentence choice ----

int Digit(char c) { return c >= '0' && c <= '9' ? c - '0' : -2; }

// The 'G' header line gives the GPS type and its extra digit; false when the
// file has none before its end.
bool FindGPSLine(BackgroundReader* reader, char* record) {
  // Records have a fixed length; a short read means the end of the file.
  const int length = gBgDataRecordLength;
  while (ReadBackgroundBytes(reader, record, length) == length)
    if (record[0] == 'G') return true;
  return false;
}

// Layout 1 reads the GPS type at column 17 and the extra digit at 19, and the other layouts swap
// the two. A type that is not a digit becomes -2, and that value, like type 8 or 9 in layouts
// where they are not allowed, keeps the default choice.
SentenceChoice ChooseSentence(const char* gLine) {
  SentenceChoice choice;
  const int layout = gBgDataFileLayout;
  int type = 0;
  int extra = -1;
  if (layout != 0) {
    type = Digit(gLine[layout == 1 ? 17 : 19]);
    const char extraChar = gLine[layout == 1 ? 19 : 17];
    // Only types 7 and 9 use the extra digit. A blank there means -1, except in layout 3, where
    // Digit turns the blank into -2.
    if (type == 7 || type == 9) extra = extraChar == ' ' && layout != 3 ? -1 : Digit(extraChar);
  }
  gBgGPSType = type;
  choice.extra = extra;
  auto pick = [&](const char* name, int parse, FieldRow row) {
    std::strcpy(choice.name, name);
    choice.parse = parse;
    choice.row = row;
  };
  switch (type) {
    case 0: case 1: pick("GGA", PARSE_GEOGRAPHIC, kRowG); break;
    case 7: pick("GGA", PARSE_GGA_GRID, kRowG); break;
    case 2: pick("POS", PARSE_GEOGRAPHIC, kRowP); break;
    case 3: pick("LLK", PARSE_GRID, kRowG); break;
    case 4: pick("LLQ", PARSE_GRID, kRowG); break;
    case 5: pick("GLL", PARSE_GEOGRAPHIC, kRowL); break;
    case 6: pick("GGK", PARSE_GEOGRAPHIC, kRowT); break;
    case 8: if (layout == 1) pick("GLL", PARSE_GEOGRAPHIC, kRowL); break;
    case 9: if (layout == 1 || layout == 2) pick(">", PARSE_TAGGED, kRowG); break;
    default: break;
  }
  return choice;
}

// ---- Sentence parsing ----

bool Field(const char* sentence, int n, char* out) { return GetDelimitedField(sentence, n, ',', out, FIELD_CAPACITY) != 0; }

// "ddmm.mmmm" with degreeDigits degrees; NaN when not a number.
double Degrees(const char* text, int degreeDigits) {
  // Example: "4916.45" with 2 degree digits splits into "49" and "16.45", giving 49 + 16.45/60 =
  // 49.274167. The degrees part must be all number; minutes are cut at 8 characters and must lie
  // in [0, 60).
  const size_t length = std::strlen(text);
  if (length <= static_cast<size_t>(degreeDigits)) return NAN;
  char degrees[4] = {};
  char minutes[9] = {};
  std::memcpy(degrees, text, static_cast<size_t>(degreeDigits));
  std::strncpy(minutes, text + degreeDigits, 8);
  char* end = nullptr;
  const double d = std::strtod(degrees, &end);
  if (*end != 0) return NAN;
  const double m = std::strtod(minutes, &end);
  if (end == minutes || m >= 60.0 || m < 0.0) return NAN;
  return d + m / 60.0;
}

// An unknown hemisphere letter gives 0, which callers treat as a rejection.
double Sign(const char* text, char positive, char negative) {
  if (text[0] == positive) return 1.0;
  if (text[0] == negative) return -1.0;
  return 0.0;
}

// An empty field is rejected; text after the number is not checked.
bool NumberField(const char* sentence, int n, double* value) {
  char text[FIELD_CAPACITY];
  if (!Field(sentence, n, text) || text[0] == 0) return false;
  char* end = nullptr;
  *value = std::strtod(text, &end);
  return end != text && std::isfinite(*value);
}

bool ParseGeographic(const char* sentence, const FieldRow& row, double* northing, double* easting) {
  char ns[FIELD_CAPACITY], lat[FIELD_CAPACITY], ew[FIELD_CAPACITY], lon[FIELD_CAPACITY];
  if (!Field(sentence, row.ns, ns) || !Field(sentence, row.latitude, lat) || !Field(sentence, row.ew, ew) ||
      !Field(sentence, row.longitude, lon))
    return false;
  const double latitude = Sign(ns, 'N', 'S') * Degrees(lat, 2);
  const double longitude = Sign(ew, 'E', 'W') * Degrees(lon, 3);
  // The negated comparisons also reject NaN from Degrees, because NaN fails every comparison.
  if (Sign(ns, 'N', 'S') == 0.0 || Sign(ew, 'E', 'W') == 0.0 || !(std::fabs(latitude) <= 90.0) ||
      !(std::fabs(longitude) <= 180.0))
    return false;
  int zone = 0;
  // The zone comes from each point's own longitude.
  ConvertLatLongToUTM(latitude, longitude, zone, *northing, *easting, 0);
  return true;
}

// Metres per unit of grid values logged in a GGA sentence.
double GGAGridMetres(const char* sentence, int extra) {
  // Only a unit field that is exactly "M" means metres; anything else is read as feet. Extra -1 or
  // 0 means the international foot, 1 the US survey foot, and any other value gives 0.
  char unit[FIELD_CAPACITY] = "";
  Field(sentence, 11, unit);
  const bool metres = unit[0] == 'M' && unit[1] == 0;
  if (extra == -1 || extra == 0) return metres ? 1.0 : kMetresPerFoot;
  if (extra == 1) return metres ? 1.0 : kMetresPerUSSurveyFoot;
  return 0.0;  // unknown unit: taken as map units as they stand
}

bool TaggedValue(const char* sentence, const char* tag, double* value) {
  const char* at = std::strstr(sentence, tag);
  if (!at) return false;
  char* end = nullptr;
  *value = std::strtod(at + std::strlen(tag), &end);
  // The number must end at a comma, at the end of the text or at '*', so "37=5012345.6," is
  // accepted and "37=12abc" is not.
  return end != at + std::strlen(tag) && (*end == ',' || *end == 0 || *end == '*') && std::isfinite(*value);
}

// The position of a sentence in map units.
bool ParsePosition(const char* sentence, const SentenceChoice& choice, Position* p) {
  double northing = 0.0, easting = 0.0;
  switch (choice.parse) {
    case PARSE_GEOGRAPHIC:
      if (!ParseGeographic(sentence, choice.row, &northing, &easting)) return false;
      break;
    case PARSE_GRID:
      // Grid sentences give northing in field 6 and easting in field 4, both taken as metres.
      if (!NumberField(sentence, 6, &northing) || !NumberField(sentence, 4, &easting)) return false;
      break;
    case PARSE_GGA_GRID: {
      if (!NumberField(sentence, 3, &northing) || !NumberField(sentence, 5, &easting)) return false;
      const double metres = GGAGridMetres(sentence, choice.extra);
      // Grid values in an unknown unit are stored as map units unchanged and skip the break-marker
      // check.
      if (metres == 0.0) {
        p->x = easting;
        p->y = northing;
        return FitsBackgroundRecord(p->x, p->y);
      }
      northing *= metres;
      easting *= metres;
      break;
    }
    case PARSE_TAGGED: {
      if (!TaggedValue(sentence, "37=", &northing) || !TaggedValue(sentence, "38=", &easting)) return false;
      const double metres = choice.extra == 1 ? kMetresPerFoot : choice.extra == 2 ? kMetresPerUSSurveyFoot : 1.0;
      northing *= metres;
      easting *= metres;
      break;
    }
  }
  p->x = BackgroundMetresToMapUnits(easting);
  p->y = BackgroundMetresToMapUnits(northing);
  return FitsBackgroundRecord(p->x, p->y) && !IsBackgroundBreak(p->x, p->y);
}

// ---- Sentence assembly from '@', '#', '!' records ----

struct Assembly {
  // Holds up to SENTENCE_CAPACITY characters plus the terminator.
  char text[SENTENCE_CAPACITY + 1];
  int length = 0;
  bool open = false;
  bool tooLong = false;
};

void AppendPiece(Assembly* a, const char* record, int pieceLength) {
  // Once a piece would overflow, later pieces are ignored as well, and the sentence is dropped
  // when its '!' record arrives.
  if (a->length + pieceLength > SENTENCE_CAPACITY) {
    a->tooLong = true;
    return;
  }
  // A piece skips the record's kind byte and, because piece is length - 2, leaves out the last
  // byte as well; a record 34 bytes long gives a piece of 32 characters.
  std::memcpy(a->text + a->length, record + 1, static_cast<size_t>(pieceLength));
  a->length += pieceLength;
  a->text[a->length] = 0;
}

// The next complete sentence holding the name; false at the end of the file.
bool NextSentence(BackgroundReader* reader, const SentenceChoice& choice, char* record, Assembly* a) {
  // '@' starts a sentence, '#' continues it, '"' or '?' clears it, and '!' ends it. Records that
  // arrive while no sentence is open are passed over.
  const int length = gBgDataRecordLength;
  const int piece = length - 2;
  while (ReadBackgroundBytes(reader, record, length) == length) {
    const char kind = record[0];
    if (kind == '@') {
      a->open = true;
      a->length = 0;
      a->text[0] = 0;
      a->tooLong = false;
      AppendPiece(a, record, piece);
    } else if (!a->open) {
      continue;
    } else if (kind == '#') {
      AppendPiece(a, record, piece);
    } else if (kind == '"' || kind == '?') {
      a->length = 0;
      a->text[0] = 0;
    } else if (kind == '!') {
      // An overflowing sentence counts as one skipped line.
      if (a->tooLong) {
        ++gBgSkippedLines;
        a->open = false;
        continue;
      }
      // Trailing pad blanks are not part of the sentence.
      while (a->length > 0 && a->text[a->length - 1] == ' ') a->text[--a->length] = 0;
      if (std::strstr(a->text, choice.name)) {
        a->open = false;
        return true;
      }
    }
  }
  return false;
}

// ---- Sensor placement from the antenna offsets ----

struct Placement {
  // seeded and previous serve an inline offset of zero or less; history and path serve a positive
  // inline offset.
  bool seeded = false;
  Position previous{};
  Position history[HISTORY_LIMIT + 1];
  double path[HISTORY_LIMIT + 1];  // cumulative length from the oldest entry
  int count = 0;
};

// Unit vector from one point to another; false for zero length or NaN.
bool Direction(const Position& from, const Position& to, double* dx, double* dy) {
  const double ex = to.x - from.x, ey = to.y - from.y;
  const double d = std::sqrt(ex * ex + ey * ey);
  if (!(d > 0.0)) return false;
  *dx = ex / d;
  *dy = ey / d;
  return true;
}

// Shifts the newest entries down by drop places and shortens the count.
void DropOldest(Placement* s, int drop) {
  for (int i = drop; i < s->count; ++i) {
    s->history[i - drop] = s->history[i];
    s->path[i - drop] = s->path[i] - s->path[drop];
  }
  s->count -= drop;
}

// The point behind the antenna by the inline offset along the path walked.
bool PointBehind(Placement* s, double inline_, Position* base, double* dx, double* dy) {
  // When the walked path is shorter than the inline offset, the base is extended backwards past
  // the oldest point along the first step. Example: inline 2 and total 0.5 put the base 1.5 behind
  // history[0].
  const double total = s->path[s->count - 1];
  if (total < inline_) {
    if (!Direction(s->history[0], s->history[1], dx, dy)) return false;
    const double back = inline_ - total;
    *base = {s->history[0].x - back * *dx, s->history[0].y - back * *dy};
    return true;
  }
  // Finds the first entry lying within inline of the newest position and moves back along its
  // incoming segment. Example: path 0, 3, 7, 10 with inline 5 stops at k = 2 (remaining 3) and
  // goes 2 back from history[2] toward history[1].
  for (int k = 1; k < s->count; ++k) {
    const double remaining = total - s->path[k];
    if (remaining > inline_) continue;
    if (!Direction(s->history[k - 1], s->history[k], dx, dy)) return false;
    const double back = inline_ - remaining;
    *base = {s->history[k].x - back * *dx, s->history[k].y - back * *dy};
    // Entries older than k - 1 are no longer reached, so they are dropped; the start of the
    // segment is kept.
    if (k > HISTORY_DROP) DropOldest(s, k - 1);
    return true;
  }
  return false;
}

// The sensor's point for a position; false when none is written (the first
// position seeds the direction, and a step of no length gives none).
bool PlaceSensor(Placement* s, const Position& p, Position* out) {
  // With no offsets the antenna is the sensor, and every position counts.
  if (!gBgOffsetsKnown || (gBgCrossOffset == 0.0 && gBgInlineOffset == 0.0)) {
    *out = p;
    return true;
  }
  const double cross = gBgCrossOffset, inline_ = gBgInlineOffset;
  double dx = 0.0, dy = 0.0;
  Position base = p;
  // With inline of zero or less, the base is moved forward by |inline| along the direction from
  // the previous position to this one.
  if (inline_ <= 0.0) {
    const bool seeded = s->seeded;
    const Position previous = s->previous;
    s->seeded = true;
    s->previous = p;
    // previous is updated even when no point results, so the first position and each step of zero
    // length only seed the next direction.
    if (!seeded || !Direction(previous, p, &dx, &dy)) return false;
    base = {p.x - inline_ * dx, p.y - inline_ * dy};
  } else {
    if (s->count > 0) {
      const Position& last = s->history[s->count - 1];
      const double step = std::hypot(p.x - last.x, p.y - last.y);
      if (!(step > 0.0)) return false;  // standing still: nothing new to place
      s->history[s->count] = p;
      s->path[s->count] = s->path[s->count - 1] + step;
      ++s->count;
    } else {
      s->history[0] = p;
      s->path[0] = 0.0;
      s->count = 1;
      // The first position only starts the history.
      return false;
    }
    if (s->count > HISTORY_LIMIT) DropOldest(s, HISTORY_DROP);
    if (!PointBehind(s, inline_, &base, &dx, &dy)) return false;
  }
  *out = {base.x + cross * -dy, base.y + cross * dx};
  return FitsBackgroundRecord(out->x, out->y) && !IsBackgroundBreak(out->x, out->y);
}

}  // namespace

// The record length is the first line's length including its newline, so a first line of 34
// characters plus '\n' gives 35. The layout is chosen from tags in its first 8 bytes, tested in
// this order, and -1 means no tag matched.
int DetectDataFileLayout() {
  enum { TAG_BYTES = 8 };
  char head[DATAFILE_MAX_RECORD + 1];
  Rewind();
  DWORD got = 0;
  // head is not terminated, so every search is bounded by the bytes actually read.
  if (!ReadFile(gBackgroundSourceFile, head, DATAFILE_MAX_RECORD, &got, nullptr)) got = 0;
  const char* lf = static_cast<const char*>(std::memchr(head, '\n', got));
  Rewind();
  if (!lf || got < TAG_BYTES) return -1;
  gBgDataRecordLength = static_cast<int>(lf - head) + 1;
  // A first line shorter than 9 bytes cannot hold the tag.
  if (gBgDataRecordLength < TAG_BYTES + 1) return -1;
  int layout = -1;
  if (Contains(head, TAG_BYTES, "EM") || Contains(head, TAG_BYTES, "PRO"))
    layout = 0;
  else if (Contains(head, TAG_BYTES, "ML"))
    layout = 1;
  else if (Contains(head, TAG_BYTES, "ZAR") || Contains(head, TAG_BYTES, "ZOL"))
    layout = 2;
  else if (Contains(head, TAG_BYTES, "KV"))
    layout = 3;
  // Cleared first so that offsets from an earlier file do not carry over to one without them.
  gBgOffsetsKnown = 0;
  gBgCrossOffset = gBgInlineOffset = 0.0;
  // For layouts 2 and 3, the third record must be a 'G' line; the cross offset is read from
  // columns 1 to 7 and the inline offset from columns 8 to 14.
  if (layout >= 2) {
    // Tag line, 'H', then the first 'G' line with the antenna offsets.
    BackgroundReader* reader = new BackgroundReader;
    StartBackgroundReader(reader, gBackgroundSourceFile);
    char record[DATAFILE_MAX_RECORD + 1];
    const int length = gBgDataRecordLength;
    bool ok = ReadBackgroundBytes(reader, record, length) == length &&
              ReadBackgroundBytes(reader, record, length) == length &&
              ReadBackgroundBytes(reader, record, length) == length && record[0] == 'G';
    delete reader;
    Rewind();
    if (ok) {
      gBgCrossOffset = OffsetField(record, 1);
      gBgInlineOffset = OffsetField(record, 8);
      gBgOffsetsKnown = 1;
    }
  }
  return layout;
}

void ConvertDataBackgroundFile() {
  gBgRecordCount = 0;
  gBgSkippedLines = 0;
  BackgroundReader* reader = new BackgroundReader;
  BackgroundWriter* writer = new BackgroundWriter;
  Assembly* assembly = new Assembly;
  Placement* placement = new Placement;
  char record[DATAFILE_MAX_RECORD + 1] = {};
  const int length = gBgDataRecordLength;
  // More than 2 bytes keeps the piece length above zero; the upper bound keeps a record within the
  // buffer.
  bool usable = length > 2 && length <= DATAFILE_MAX_RECORD;
  SentenceChoice choice;
  // Layout 0 skips the 'G' search; the record stays zeroed, and ChooseSentence ignores it for that
  // layout, picking GGA.
  if (usable && gBgDataFileLayout != 0) {
    Rewind();
    StartBackgroundReader(reader, gBackgroundSourceFile);
    usable = FindGPSLine(reader, record);
  }
  if (usable) {
    choice = ChooseSentence(record);
    // The 'G' search moved the reader on, so the sentences are read again from the first byte.
    Rewind();
    StartBackgroundReader(reader, gBackgroundSourceFile);
    while (NextSentence(reader, choice, record, assembly)) {
      Position p, sensor;
      if (!ParsePosition(assembly->text, choice, &p)) {
        ++gBgSkippedLines;
        continue;
      }
      // A position that seeds the placement but gives no sensor point is not counted as skipped.
      if (!PlaceSensor(placement, p, &sensor)) continue;
      WriteBackgroundRecord(writer, sensor.x, sensor.y, 0, "");
      ++gBgRecordCount;
      WidenDataExtent(sensor.x, sensor.y);
    }
  }
  // A failed write zeroes the count, which the loader reports as a file error.
  if (!FinishBackgroundWriter(writer)) gBgRecordCount = 0;
  delete placement;
  delete assembly;
  delete writer;
  delete reader;
  CloseBackgroundSource();
}
