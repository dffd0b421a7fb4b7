// The settings file's text: one value per line, written and read through the
// product's line list.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/product.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "settings/settings_lines.h"

namespace {

struct TextOut {
  char* data;
  int capacity;
  int length;
  int overflow;
};

void Append(TextOut* out, const char* text, int count) {
  if (out->overflow || out->length + count > out->capacity) {
    out->overflow = 1;
    return;
  }
  memcpy(out->data + out->length, text, count);
  out->length += count;
}

void AppendLine(TextOut* out, const char* text) {
  Append(out, text, (int)strlen(text));
  Append(out, "\r\n", 2);
}

// One byte per character. Characters that would break the file's lines or
// that one byte cannot hold are written as '?'.
void NarrowText(const WCHAR* text, int maxChars, char* out) {
  int n = 0;
  for (; n < maxChars && text[n] != 0; n++) {
    unsigned c = (unsigned)text[n];
    out[n] = (c >= 0x20 && c != 0x7F && c <= 0xFF) ? (char)c : '?';
  }
  out[n] = 0;
}

void FormatLine(const SettingLine& line, char* out, int size) {
  switch (line.kind) {
    case SETTING_INT: snprintf(out, size, "%d", *(const int*)line.value); break;
    case SETTING_LONG: snprintf(out, size, "%ld", (long)*(const int32_t*)line.value); break;
    case SETTING_DOUBLE: snprintf(out, size, "%f", *(const double*)line.value); break;
    default: NarrowText((const WCHAR*)line.value, (int)line.max, out); break;
  }
}

// A bounded line reader over the file text. A line ends at CR LF, LF or CR
// alone; a line longer than the limit is skipped whole and reported as
// overlong, and the file's last line, when it has no line end, as unfinished.
struct TextIn {
  const char* text;
  int length;
  int position;
};

enum { LINE_OK, LINE_UNFINISHED, LINE_OVERLONG, LINE_NONE };

int NextLine(TextIn* in, char* out, int maxChars) {
  if (in->position >= in->length) return LINE_NONE;
  const char* start = in->text + in->position;
  const char* limit = in->text + in->length;
  const char* end = start;
  while (end < limit && *end != '\r' && *end != '\n') end++;
  int count = (int)(end - start);
  int ended = end < limit;
  int crLf = ended && *end == '\r' && end + 1 < limit && end[1] == '\n';
  in->position += count + ended + crLf;
  if (count > maxChars || memchr(start, 0, count) != nullptr) return LINE_OVERLONG;
  memcpy(out, start, count);
  out[count] = 0;
  return ended ? LINE_OK : LINE_UNFINISHED;
}

// "Ver" and a digit: the version line of some version of the program, as
// opposed to a file that is no settings file at all.
int IsVersionLine(const char* line) {
  return strncmp(line, "Ver", 3) == 0 && line[3] >= '0' && line[3] <= '9';
}

int IsBlank(char c) { return c == ' ' || c == '\t'; }

// Whole-line numbers only: "12abc" or "" is not a number.
int ParseNumber(const char* text, int integer, double* value) {
  while (IsBlank(*text)) text++;
  if (*text == 0) return 0;
  char* end = nullptr;
  errno = 0;
  if (integer) {
    long long v = strtoll(text, &end, 10);
    *value = (double)v;
  } else {
    *value = strtod(text, &end);
  }
  if (end == text || errno == ERANGE) return 0;
  while (IsBlank(*end)) end++;
  return *end == 0 && std::isfinite(*value);
}

// An empty text is what the writer writes for an empty setting.
int ParseText(const char* text, int maxChars, WCHAR* out) {
  int n = (int)strlen(text);
  if (n > maxChars) return 0;
  for (int i = 0; i < n; i++) {
    unsigned char c = (unsigned char)text[i];
    if (c < 0x20 || c == 0x7F) return 0;
  }
  for (int i = 0; i < n; i++) out[i] = (WCHAR)(unsigned char)text[i];
  out[n] = 0;
  return 1;
}

// The file keeps six decimals of a real value: a value is taken as the file
// will hold it once saved, so what is kept is what the next save writes and
// a tiny value that the file would round to zero is not kept above a range
// that starts above zero.
double AsSaved(double value) {
  char text[400];
  snprintf(text, sizeof text, "%f", value);
  return strtod(text, nullptr);
}

// Stores the line's value when it is legal for its setting.
int TakeLine(const SettingLine& line, const char* text) {
  if (line.kind == SETTING_TEXT) return ParseText(text, (int)line.max, (WCHAR*)line.value);
  double v = 0.0;
  if (!ParseNumber(text, line.kind != SETTING_DOUBLE, &v)) return 0;
  if (line.kind == SETTING_DOUBLE) v = AsSaved(v);
  double max = line.productMax ? line.productMax() : line.max;
  if (v < line.min || v > max) return 0;
  switch (line.kind) {
    case SETTING_INT: *(int*)line.value = (int)v; break;
    case SETTING_LONG: *(int32_t*)line.value = (int32_t)v; break;
    default: *(double*)line.value = v; break;
  }
  return 1;
}

void NoteBadLine(SettingsReadResult* result, int fileLine) {
  if (result->badLines < SETTINGS_BAD_LINES_KEPT) result->badLineNumbers[result->badLines] = fileLine;
  result->badLines++;
}

// A range whose maximum is not above its minimum would divide by zero in
// every scale factor: once the range's maximum line is read, a closed range
// puts both ends back to what they were (the before array: minimum 1,
// maximum 1, minimum 2, maximum 2). 0 when it did.
int KeepsRangeOpen(const SettingLine& line, const double before[4]) {
  double* range[2][2] = {{&gScaleMin1, &gScaleMax1}, {&gScaleMin2, &gScaleMax2}};
  for (int r = 0; r < 2; r++) {
    if (line.value != range[r][1] || *range[r][1] > *range[r][0]) continue;
    *range[r][0] = before[2 * r];
    *range[r][1] = before[2 * r + 1];
    return 0;
  }
  return 1;
}

}  // namespace

int FormatSettingsText(char* out, int capacity) {
  if (gNavEdition) gColorMapView = 0;
  TextOut text = {out, capacity, 0, 0};
  char line[SETTINGS_VALUE_LINE_CHARS + 64];
  GetSettingsVersionLine(line);
  AppendLine(&text, line);
  int count = 0;
  const SettingLine* body = GetSettingsBody(&count);
  for (int i = 0; i < count; i++) {
    FormatLine(body[i], line, (int)sizeof line);
    AppendLine(&text, line);
  }
  return text.overflow ? -1 : text.length;
}

SettingsReadResult ReadSettingsText(const char* text, int length) {
  SettingsReadResult result = {};
  TextIn in = {text, length, 0};
  char line[SETTINGS_VALUE_LINE_CHARS + 1];
  char expected[SETTINGS_VERSION_LINE_CHARS + 1];
  GetSettingsVersionLine(expected);
  int first = NextLine(&in, line, SETTINGS_VALUE_LINE_CHARS);
  if (first != LINE_OK && first != LINE_UNFINISHED) return result;
  result.versionLine = IsVersionLine(line);
  if (strcmp(line, expected) != 0) return result;
  result.versionMatches = 1;

  const double before[4] = {gScaleMin1, gScaleMax1, gScaleMin2, gScaleMax2};
  int count = 0;
  const SettingLine* body = GetSettingsBody(&count);
  for (int i = 0; i < count; i++) {
    int status = NextLine(&in, line, SETTINGS_VALUE_LINE_CHARS);
    // Without its line end only the body's last line is whole: a file that
    // ends so earlier was cut inside the line.
    int whole = status == LINE_OK || (status == LINE_UNFINISHED && i == count - 1);
    int taken = whole && TakeLine(body[i], line);
    if (!KeepsRangeOpen(body[i], before)) taken = 0;
    if (!taken) NoteBadLine(&result, i + 2);
  }
  return result;
}
