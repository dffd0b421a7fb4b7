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

// A bounded line reader over the file text. A line longer than the limit is
// skipped whole and reported as overlong; a last line without its LF (a cut
// file) is not a line.
struct TextIn {
  const char* text;
  int length;
  int position;
};

enum { LINE_OK, LINE_OVERLONG, LINE_NONE };

int NextLine(TextIn* in, char* out, int maxChars) {
  const char* start = in->text + in->position;
  const char* end = (const char*)memchr(start, '\n', in->length - in->position);
  if (end == nullptr) {
    in->position = in->length;
    return LINE_NONE;
  }
  int count = (int)(end - start);
  in->position += count + 1;
  if (count > 0 && start[count - 1] == '\r') count--;
  if (count > maxChars || memchr(start, 0, count) != nullptr) return LINE_OVERLONG;
  memcpy(out, start, count);
  out[count] = 0;
  return LINE_OK;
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
  if (result->badLines++ == 0) result->firstBadLine = fileLine;
}

// A range whose maximum is not above its minimum would divide by zero in
// every scale factor: both ends go back to what they were.
void KeepRangeOpen(double* min, double* max, double oldMin, double oldMax,
                   SettingsReadResult* result) {
  if (*max > *min) return;
  *min = oldMin;
  *max = oldMax;
  int count = 0;
  const SettingLine* body = GetSettingsBody(&count);
  for (int i = 0; i < count; i++) {
    if (body[i].value == max) NoteBadLine(result, i + 2);
  }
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
  SettingsReadResult result = {0, 0, 0};
  TextIn in = {text, length, 0};
  char line[SETTINGS_VALUE_LINE_CHARS + 1];
  char expected[SETTINGS_VERSION_LINE_CHARS + 1];
  GetSettingsVersionLine(expected);
  if (NextLine(&in, line, SETTINGS_VERSION_LINE_CHARS) != LINE_OK || strcmp(line, expected) != 0)
    return result;
  result.versionMatches = 1;

  double oldRange[4] = {gScaleMin1, gScaleMax1, gScaleMin2, gScaleMax2};
  int count = 0;
  const SettingLine* body = GetSettingsBody(&count);
  for (int i = 0; i < count; i++) {
    if (NextLine(&in, line, SETTINGS_VALUE_LINE_CHARS) != LINE_OK || !TakeLine(body[i], line))
      NoteBadLine(&result, i + 2);
  }
  KeepRangeOpen(&gScaleMin1, &gScaleMax1, oldRange[0], oldRange[1], &result);
  KeepRangeOpen(&gScaleMin2, &gScaleMax2, oldRange[2], oldRange[3], &result);
  return result;
}
