// Reading background sources and temporary files in blocks, and the 38-byte
// temporary record. Source files come from anywhere: every line is bounded,
// and a record that does not read back exactly as written is refused.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "background_internal.h"
#include "datafile/record_format.h"

const double kBackgroundBreak = -99999.0;

namespace {

bool Refill(BackgroundReader* r) {
  if (r->ended) return false;
  DWORD got = 0;
  if (!ReadFile(r->file, r->block, BACKGROUND_READ_BLOCK, &got, nullptr) || got == 0) {
    r->ended = true;
    r->at = r->filled = 0;
    return false;
  }
  r->at = 0;
  r->filled = got;
  return true;
}

// The widest value "%14.3f" writes in 14 columns: 9,999,999,999.999.
const double kRecordLimit = 9.999999999e9;

double SlowColumnValue(const char* record, int first, int width);

// A "%14.3f" column read back exactly; anything else goes through strtod.
double ColumnValue(const char* record, int first, int width) {
  double value = 0.0;
  if (ReadThousandthsField(record + first, width, &value)) return value;
  return SlowColumnValue(record, first, width);
}

// |v| in whole thousandths, rounded as "%.3f" rounds the exact binary value
// (to nearest, an exact half to even). False when v is not finite or its
// "%14.3f" text would be wider than the column.
bool RecordThousandths(double v, uint64_t* out) {
  if (!std::isfinite(v) || std::fabs(v) >= 1e10) return false;
  // |v| = mantissa * 2^-shift exactly, the mantissa a whole number below 2^53.
  const uint64_t bits = std::bit_cast<uint64_t>(v);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  const uint64_t stored = bits & ((uint64_t{1} << 52) - 1);
  const uint64_t mantissa = biased == 0 ? stored : stored | (uint64_t{1} << 52);
  const int shift = biased == 0 ? 1074 : 1075 - biased;  // |v| < 2^34, so shift >= 19
  uint64_t t = 0;
  if (shift < 64) {
    const uint64_t scaled = mantissa * 1000;  // below 2^63
    t = scaled >> shift;
    const uint64_t rest = scaled & ((uint64_t{1} << shift) - 1);
    const uint64_t half = uint64_t{1} << (shift - 1);
    if (rest > half || (rest == half && (t & 1))) ++t;
  }  // else |v| * 1000 < 2^63 * 2^-64: rounds to nothing
  // Widest texts: "9999999999.999" and "-999999999.999".
  const uint64_t widest = std::signbit(v) ? 999999999999ULL : 9999999999999ULL;
  if (t > widest) return false;
  *out = t;
  return true;
}

// The 14 columns of "%14.3f" for v, given its rounded thousandths; printf
// keeps the minus sign of a negative value that rounds to zero. Digits go
// two at a time: half as many divisions, each waiting on the one before.
void WriteColumn(char* out, double v, uint64_t thousandths) {
  static const char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  char* p = out + 14;
  const unsigned fraction = static_cast<unsigned>(thousandths % 1000);
  uint64_t whole = thousandths / 1000;
  std::memcpy(p -= 2, kPairs + 2 * (fraction % 100), 2);
  *--p = static_cast<char>('0' + fraction / 100);
  *--p = '.';
  while (whole >= 100) {
    std::memcpy(p -= 2, kPairs + 2 * (whole % 100), 2);
    whole /= 100;
  }
  if (whole >= 10)
    std::memcpy(p -= 2, kPairs + 2 * whole, 2);
  else
    *--p = static_cast<char>('0' + whole);
  if (std::signbit(v)) *--p = '-';
  while (p > out) *--p = ' ';
}

double SlowColumnValue(const char* record, int first, int width) {
  char text[16];
  std::memcpy(text, record + first, static_cast<size_t>(width));
  text[width] = 0;
  char* end = nullptr;
  double value = std::strtod(text, &end);
  if (end == text || *end != 0) return NAN;
  return value;
}

}  // namespace

void StartBackgroundReader(BackgroundReader* r, HANDLE file) {
  r->file = file;
  r->at = r->filled = 0;
  r->ended = file == INVALID_HANDLE_VALUE;
}

bool ReadBackgroundLine(BackgroundReader* r, char* line, int capacity, int* length, bool* overlong) {
  int kept = 0;
  bool any = false;
  *overlong = false;
  for (;;) {
    if (r->at >= r->filled && !Refill(r)) break;
    any = true;
    const char* start = r->block + r->at;
    const DWORD available = r->filled - r->at;
    const char* lf = static_cast<const char*>(std::memchr(start, '\n', available));
    const DWORD take = lf ? static_cast<DWORD>(lf - start) : available;
    const int room = capacity - 1 - kept;
    const int copied = static_cast<int>(take) < room ? static_cast<int>(take) : room;
    if (copied > 0) std::memcpy(line + kept, start, static_cast<size_t>(copied));
    kept += copied;
    if (static_cast<int>(take) > room) *overlong = true;
    r->at += take;
    if (lf) {
      ++r->at;
      break;
    }
  }
  if (!any) return false;
  if (kept > 0 && line[kept - 1] == '\r') --kept;
  line[kept] = 0;
  *length = kept;
  return true;
}

int ReadBackgroundBytes(BackgroundReader* r, char* out, int count) {
  int got = 0;
  while (got < count) {
    if (r->at >= r->filled && !Refill(r)) break;
    DWORD available = r->filled - r->at;
    int take = static_cast<int>(available) < count - got ? static_cast<int>(available) : count - got;
    std::memcpy(out + got, r->block + r->at, static_cast<size_t>(take));
    r->at += static_cast<DWORD>(take);
    got += take;
  }
  return got;
}

bool FitsBackgroundRecord(double x, double y) {
  // Below 9e8 either way "%14.3f" never needs more than its 14 columns.
  if (std::fabs(x) < 9e8 && std::fabs(y) < 9e8) return true;
  uint64_t unused = 0;
  return RecordThousandths(x, &unused) && RecordThousandths(y, &unused) && std::fabs(x) <= kRecordLimit &&
         std::fabs(y) <= kRecordLimit;
}

bool IsBackgroundBreak(double x, double y) { return x == kBackgroundBreak && y == kBackgroundBreak; }

void FormatBackgroundRecord(char* out, double x, double y, int labelLength, const char* label) {
  if (labelLength < 0 || labelLength > BACKGROUND_LABEL_CHARS) labelLength = 0;
  char padded[BACKGROUND_LABEL_CHARS + 1] = "     ";
  for (int i = 0; i < labelLength && label[i]; ++i) padded[i] = label[i];
  uint64_t xt = 0, yt = 0;
  if (RecordThousandths(x, &xt) && RecordThousandths(y, &yt)) {
    WriteColumn(out, x, xt);
    out[14] = ',';
    WriteColumn(out + 15, y, yt);
    out[29] = ',';
    out[30] = static_cast<char>('0' + labelLength);
    out[31] = ',';
    std::memcpy(out + 32, padded, BACKGROUND_LABEL_CHARS);
  } else {
    char text[64];
    std::snprintf(text, sizeof text, "%14.3f,%14.3f,%1d,%s", x, y, labelLength, padded);
    std::memcpy(out, text, BACKGROUND_RECORD_LENGTH - 1);
  }
  out[BACKGROUND_RECORD_LENGTH - 1] = '\n';
}

bool ParseBackgroundRecord(const char* record, double* x, double* y, int* labelLength, char* label) {
  if (record[14] != ',' || record[29] != ',' || record[31] != ',' || record[37] != '\n') return false;
  *x = ColumnValue(record, 0, 14);
  *y = ColumnValue(record, 15, 14);
  const int length = record[30] - '0';
  if (std::isnan(*x) || std::isnan(*y) || length < 0 || length > BACKGROUND_LABEL_CHARS) return false;
  *labelLength = length;
  if (label) {
    std::memcpy(label, record + 32, static_cast<size_t>(length));
    label[length] = 0;
  }
  return true;
}

void WriteBackgroundRecord(BackgroundWriter* w, double x, double y, int labelLength, const char* label) {
  if (w->used + BACKGROUND_RECORD_LENGTH > static_cast<int>(sizeof w->block)) FinishBackgroundWriter(w);
  FormatBackgroundRecord(w->block + w->used, x, y, labelLength, label);
  w->used += BACKGROUND_RECORD_LENGTH;
}

bool FinishBackgroundWriter(BackgroundWriter* w) {
  if (w->used > 0) {
    DWORD written = 0;
    if (!WriteFile(gBackgroundTempFile, w->block, static_cast<DWORD>(w->used), &written, nullptr) ||
        written != static_cast<DWORD>(w->used))
      w->failed = true;
    w->used = 0;
  }
  return !w->failed;
}

// ---- Field routines ----

int TrimBlanks(char* text, int mode) {
  if (mode & 2) {
    size_t n = std::strlen(text);
    while (n > 0 && text[n - 1] == ' ') text[--n] = 0;
  }
  if (mode & 1) {
    size_t lead = std::strspn(text, " ");
    if (lead > 0) std::memmove(text, text + lead, std::strlen(text + lead) + 1);
  }
  return 1;
}

namespace {

// Where field n (1-based) of the line starts, past the blanks after its
// delimiter; null when the line has fewer fields.
const char* FieldStart(const char* line, int n, char delimiter) {
  const char* field = line;
  for (int i = 1; i < n; ++i) {
    field = std::strchr(field, delimiter);
    if (!field) return nullptr;
    ++field;
    while (*field == ' ') ++field;
  }
  return field;
}

// Field n of the line, its blanks trimmed, as [*start, *end): false when the
// line has no such field, or the field is empty or longer than `longest`
// characters before trimming.
bool FieldText(const char* line, int n, char delimiter, size_t longest, const char** start, const char** end) {
  const char* field = FieldStart(line, n, delimiter);
  if (!field) return false;
  const char* stop = field;
  while (*stop && *stop != delimiter) ++stop;
  const size_t length = static_cast<size_t>(stop - field);
  if (length == 0 || length > longest) return false;
  while (stop > field && stop[-1] == ' ') --stop;
  while (field < stop && *field == ' ') ++field;
  *start = field;
  *end = stop;
  return true;
}

// A plain decimal number: digits, at most one point, a sign only first, at
// least one digit; with its digits as a whole number (when they fit in
// 19), how many of them follow the point, and its sign.
struct PlainDecimal {
  bool negative = false;
  uint64_t digits = 0;
  int count = 0, decimals = 0, points = 0;
  bool Plain() const { return count > 0 && points <= 1; }
};

// Reads a sign, digits and points from p on; where they end.
const char* ScanDecimal(const char* p, PlainDecimal* d) {
  if (*p == '+' || *p == '-') d->negative = *p++ == '-';
  for (;; ++p) {
    const char c = *p;
    if (c >= '0' && c <= '9') {
      if (d->count < 19) d->digits = d->digits * 10 + static_cast<uint64_t>(c - '0');
      ++d->count;
      d->decimals += d->points;
    } else if (c == '.') {
      ++d->points;
    } else {
      return p;
    }
  }
}

// strtod's value of the plain decimal [a, b): whole digits a double holds
// exactly over an exact power of ten make one correctly rounded division,
// which is that value; other numbers go through strtod.
double PlainDecimalValue(const PlainDecimal& d, const char* a, const char* b) {
  static const double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (d.count <= 19 && d.digits <= (uint64_t{1} << 53) && d.decimals <= 22) {
    const double value = static_cast<double>(d.digits) / kPowersOfTen[d.decimals];
    return d.negative ? -value : value;
  }
  char text[128];
  const size_t length = std::min(static_cast<size_t>(b - a), sizeof text - 1);
  std::memcpy(text, a, length);
  text[length] = 0;
  return std::strtod(text, nullptr);
}

}  // namespace

int GetNumericField(const char* line, int n, char delimiter, char* out, int outSize) {
  if (outSize < 1) return 0;
  out[0] = 0;
  const char *a = nullptr, *b = nullptr;
  if (!FieldText(line, n, delimiter, static_cast<size_t>(outSize - 1), &a, &b)) return 0;
  std::memcpy(out, a, static_cast<size_t>(b - a));
  out[b - a] = 0;
  if (a == b) return 1;  // blanks only: present but empty
  PlainDecimal d;
  return ScanDecimal(a, &d) == b && d.Plain() ? 1 : 0;
}

bool ReadNumberField(const char* line, int n, char delimiter, int capacity, double* value) {
  if (capacity < 1) return false;
  const char *a = nullptr, *b = nullptr;
  PlainDecimal d;
  if (delimiter == ' ') {
    // Blanks part the fields here, so GetNumericField's own reading decides.
    if (!FieldText(line, n, delimiter, static_cast<size_t>(capacity - 1), &a, &b) || ScanDecimal(a, &d) != b ||
        !d.Plain())
      return false;
    *value = PlainDecimalValue(d, a, b);
    return true;
  }
  const char* field = FieldStart(line, n, delimiter);
  if (!field) return false;
  // One look along the field: blanks, the number, blanks, and then the
  // delimiter or the line's end, or the field is no plain number.
  a = field;
  while (*a == ' ') ++a;
  b = ScanDecimal(a, &d);
  const char* p = b;
  while (*p == ' ') ++p;
  if ((*p != delimiter && *p != '\0') || p - field > capacity - 1 || !d.Plain()) return false;
  *value = PlainDecimalValue(d, a, b);
  return true;
}
