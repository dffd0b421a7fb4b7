// String helpers and wsprintf.
//
// wsprintf formats into at most 1024 characters, terminator included. Its
// conversions are those of Windows (c C d i s S u x X, flags - 0 #, width,
// precision, prefixes h l I64) plus floating point (f e g E G), which the
// program's messages use.
#include <cstdio>
#include <cstring>
#include <cwctype>
#include <string>

#include "kernel/objects.h"

namespace {

// The bound includes the terminator, so at most 1023 characters are stored. Anything past that is
// dropped without error, and the returned count covers only what was stored.
const size_t kMaxOutput = 1024;

// Output into a wide or narrow buffer, bounded to kMaxOutput - 1 characters.
template <class Ch>
struct Sink {
  Ch* out;
  size_t n = 0;
  void Put(wchar_t c) {
    // One slot is always kept free for the terminator that Format writes at out[n]. Once n reaches
    // 1023, every later character is discarded.
    if (n + 1 >= kMaxOutput) return;
    // Narrow output cannot hold code points above 0xFF, so they become '?'. The c < 0 test covers
    // a signed wchar_t.
    if (sizeof(Ch) == 1 && (c < 0 || c > 0xFF)) c = L'?';
    out[n++] = static_cast<Ch>(c);
  }
};

struct Directive {
  bool left = false, zero = false, alt = false, plus = false, space = false;
  int width = 0;
  // -1 means no precision was given. "%.s" sets 0, so the string prints nothing.
  int precision = -1;
  int size = 0;  // -1 h, 0 default, 1 l, 2 ll or I64
};

template <class Ch>
void PutPadded(Sink<Ch>& sink, const Directive& directive, const std::wstring& text) {
  // Text longer than the width gives a negative pad, so neither loop runs and nothing is cut.
  // Example: width 5 and "ab" gives three spaces before, or after with '-'.
  int pad = directive.width - static_cast<int>(text.size());
  if (!directive.left)
    for (int i = 0; i < pad; ++i) sink.Put(L' ');
  for (wchar_t c : text) sink.Put(c);
  if (directive.left)
    for (int i = 0; i < pad; ++i) sink.Put(L' ');
}

// Numbers go through snprintf with the same flags, then widen (all ASCII).
template <class Ch, class T>
void PutNumber(Sink<Ch>& sink, const Directive& directive, char conv, const char* lengthMod, T value) {
  // Rebuilds a printf spec from the parsed directive. Example: left, width 8, precision 3,
  // lengthMod "ll" and conv 'd' give "%-8.3lld". The caller must pass a T that matches lengthMod.
  std::string fmt = "%";
  if (directive.left) fmt += '-';
  if (directive.zero) fmt += '0';
  if (directive.alt) fmt += '#';
  if (directive.plus) fmt += '+';
  if (directive.space) fmt += ' ';
  if (directive.width > 0) fmt += std::to_string(directive.width);
  if (directive.precision >= 0) {
    fmt += '.';
    fmt += std::to_string(directive.precision);
  }
  fmt += lengthMod;
  fmt += conv;
  // Format caps width and precision at 1024, so this buffer leaves room beyond that for sign,
  // prefix and digits. snprintf truncates whatever still does not fit.
  char buf[kMaxOutput + 400];
  snprintf(buf, sizeof buf, fmt.c_str(), value);
  // Each byte is widened on its own; Sink then applies the overall bound.
  for (const char* p = buf; *p; ++p) sink.Put(static_cast<unsigned char>(*p));
}

template <class Ch>
void PutWideString(Sink<Ch>& sink, const Directive& directive, const wchar_t* s) {
  // A null string prints "(null)", padded and cut to the precision like any other text.
  if (!s) s = L"(null)";
  std::wstring text;
  // Copying stops at the terminator or once precision characters are taken; a negative precision
  // means no limit.
  for (; *s && (directive.precision < 0 || static_cast<int>(text.size()) < directive.precision); ++s) text += *s;
  PutPadded(sink, directive, text);
}

template <class Ch>
void PutNarrowString(Sink<Ch>& sink, const Directive& directive, const char* s) {
  if (!s) s = "(null)";
  std::wstring text;
  for (; *s && (directive.precision < 0 || static_cast<int>(text.size()) < directive.precision); ++s)
    text += static_cast<wchar_t>(static_cast<unsigned char>(*s));
  PutPadded(sink, directive, text);
}

template <class Ch>
int Format(Ch* out, const Ch* fmt, va_list ap) {
  // wide is true when formatting into wchar_t. It decides which argument type %s, %S, %c and %C
  // read.
  Sink<Ch> sink{out};
  const bool wide = sizeof(Ch) != 1;
  for (const Ch* p = fmt; *p; ++p) {
    if (*p != '%') {
      sink.Put(static_cast<wchar_t>(sizeof(Ch) == 1 ? static_cast<unsigned char>(*p) : *p));
      continue;
    }
    ++p;
    // "%%" prints one percent sign and reads no argument.
    if (*p == '%') {
      sink.Put(L'%');
      continue;
    }
    Directive directive;
    // Flags may come in any order and may repeat.
    for (;; ++p) {
      if (*p == '-') directive.left = true;
      else if (*p == '0') directive.zero = true;
      else if (*p == '#') directive.alt = true;
      else if (*p == '+') directive.plus = true;
      else if (*p == ' ') directive.space = true;
      else break;
    }
    // A negative '*' width means left-justify at its magnitude. Example: -6 sets left and width 6.
    if (*p == '*') {
      directive.width = va_arg(ap, int);
      if (directive.width < 0) {
        directive.left = true;
        directive.width = -directive.width;
      }
      ++p;
    }
    for (; *p >= '0' && *p <= '9'; ++p) directive.width = directive.width * 10 + (*p - '0');
    if (*p == '.') {
      ++p;
      directive.precision = 0;
      if (*p == '*') {
        // A negative '*' precision stays negative. PutNumber then omits it, and the string paths
        // take it as no limit.
        directive.precision = va_arg(ap, int);
        ++p;
      }
      for (; *p >= '0' && *p <= '9'; ++p) directive.precision = directive.precision * 10 + (*p - '0');
    }
    // Capping keeps the padding loops and the snprintf result within the output bound.
    if (directive.width > static_cast<int>(kMaxOutput)) directive.width = kMaxOutput;
    if (directive.precision > static_cast<int>(kMaxOutput)) directive.precision = kMaxOutput;
    if (*p == 'h') {
      directive.size = -1;
      ++p;
    } else if (*p == 'l') {
      directive.size = 1;
      ++p;
      if (*p == 'l') {
        directive.size = 2;
        ++p;
      }
    } else if (*p == 'I' && p[1] == '6' && p[2] == '4') {
      directive.size = 2;
      p += 3;
    } else if (*p == 'L') {
      ++p;
    }
    switch (*p) {
      case 'd':
      case 'i':
        // With h, the value is cut to a short and sign-extended. Example: 0x18000 under %hd prints
        // -32768.
        if (directive.size == 2)
          PutNumber(sink, directive, 'd', "ll", va_arg(ap, long long));
        else if (directive.size == -1)
          PutNumber(sink, directive, 'd', "", static_cast<int>(static_cast<short>(va_arg(ap, int))));
        else
          PutNumber(sink, directive, 'd', "", va_arg(ap, int));  // long is 32 bits on Windows
        break;
      case 'u':
      case 'x':
      case 'X':
      case 'o':
        // With h, the value is cut to unsigned short. Example: 0x18000 under %hu prints 32768.
        if (directive.size == 2)
          PutNumber(sink, directive, static_cast<char>(*p), "ll", va_arg(ap, unsigned long long));
        else if (directive.size == -1)
          PutNumber(sink, directive, static_cast<char>(*p), "",
                    static_cast<unsigned>(static_cast<unsigned short>(va_arg(ap, unsigned))));
        else
          PutNumber(sink, directive, static_cast<char>(*p), "", va_arg(ap, unsigned));
        break;
      case 'p':
        // %p prints the pointer as uppercase hex through a long long spec, so flags and width
        // apply as they do for %X.
        PutNumber(sink, directive, 'X', "ll", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(va_arg(ap, void*))));
        break;
      case 'f':
      case 'F':
      case 'e':
      case 'E':
      case 'g':
      case 'G':
        PutNumber(sink, directive, static_cast<char>(*p), "", va_arg(ap, double));
        break;
      case 'c':
      case 'C': {
        wchar_t c = static_cast<wchar_t>(va_arg(ap, int));
        // %c takes a character of the function's own width and %C the other; h forces narrow. A
        // narrow character keeps only its low byte. Example: in wsprintfW, 0x141 prints as is
        // under %c, but as 0x41 under %hc.
        bool narrowArg = directive.size == -1 || (directive.size == 0 && ((*p == 'c') != wide));
        if (narrowArg) c = static_cast<wchar_t>(static_cast<unsigned char>(c));
        PutPadded(sink, directive, std::wstring(1, c));
        break;
      }
      case 's':
      case 'S': {
        // %s takes the string of the function's own width, %S the other;
        // %hs is always narrow and %ls always wide.
        bool wideArg = directive.size == 1 || (directive.size == 0 && ((*p == 's') == wide));
        if (wideArg)
          PutWideString(sink, directive, va_arg(ap, const wchar_t*));
        else
          PutNarrowString(sink, directive, va_arg(ap, const char*));
        break;
      }
      // Stepping back lets the loop's ++p land on the terminator and stop, instead of reading past
      // it.
      case 0:
        --p;  // a lone '%' at the end
        break;
      // An unknown conversion letter prints as itself and reads no argument. Example: "%5q" prints
      // "q", and its width is dropped.
      default:
        sink.Put(static_cast<wchar_t>(*p));
        break;
    }
  }
  // The output is terminated in every case, including an empty format, which gives 0.
  out[sink.n] = 0;
  return static_cast<int>(sink.n);
}

}  // namespace

// Both va_list forms share Format, which picks its character type from the pointer types.
int WINAPI wvsprintfW(LPWSTR lpOut, LPCWSTR lpFmt, va_list arglist) { return Format(lpOut, lpFmt, arglist); }
int WINAPI wvsprintfA(LPSTR lpOut, LPCSTR lpFmt, va_list arglist) { return Format(lpOut, lpFmt, arglist); }

int wsprintfW(LPWSTR lpOut, LPCWSTR lpFmt, ...) {
  va_list ap;
  va_start(ap, lpFmt);
  int n = Format(lpOut, lpFmt, ap);
  va_end(ap);
  return n;
}

int wsprintfA(LPSTR lpOut, LPCSTR lpFmt, ...) {
  va_list ap;
  va_start(ap, lpFmt);
  int n = Format(lpOut, lpFmt, ap);
  va_end(ap);
  return n;
}

// A null pointer has length 0 here instead of being read.
int WINAPI lstrlenW(LPCWSTR lpString) { return lpString ? static_cast<int>(wcslen(lpString)) : 0; }
int WINAPI lstrlenA(LPCSTR lpString) { return lpString ? static_cast<int>(strlen(lpString)) : 0; }

LPWSTR WINAPI lstrcpyW(LPWSTR lpString1, LPCWSTR lpString2) { return wcscpy(lpString1, lpString2); }
LPSTR WINAPI lstrcpyA(LPSTR lpString1, LPCSTR lpString2) { return strcpy(lpString1, lpString2); }

// Copies at most iMaxLength-1 characters, then terminates. Example: iMaxLength 4 and "hello" give
// "hel". A length of zero or less leaves the destination untouched.
LPWSTR WINAPI lstrcpynW(LPWSTR lpString1, LPCWSTR lpString2, int iMaxLength) {
  if (iMaxLength <= 0) return lpString1;
  int i = 0;
  for (; i < iMaxLength - 1 && lpString2[i]; ++i) lpString1[i] = lpString2[i];
  lpString1[i] = 0;
  return lpString1;
}

LPWSTR WINAPI lstrcatW(LPWSTR lpString1, LPCWSTR lpString2) { return wcscat(lpString1, lpString2); }

int WINAPI lstrcmpW(LPCWSTR lpString1, LPCWSTR lpString2) {
  // A null pointer compares as the empty string. The result is reduced to -1, 0 or 1.
  int c = wcscmp(lpString1 ? lpString1 : L"", lpString2 ? lpString2 : L"");
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

int WINAPI lstrcmpiW(LPCWSTR lpString1, LPCWSTR lpString2) {
  const wchar_t* a = lpString1 ? lpString1 : L"";
  const wchar_t* b = lpString2 ? lpString2 : L"";
  // Both terminators lowercase to 0, so a prefix sorts first. Example: "ab" against "ABC" compares
  // 0 with 'c' and returns -1.
  for (;; ++a, ++b) {
    wint_t ca = towlower(static_cast<wint_t>(*a));
    wint_t cb = towlower(static_cast<wint_t>(*b));
    if (ca != cb) return ca < cb ? -1 : 1;
    if (!ca) return 0;
  }
}

int WINAPI lstrcmpiA(LPCSTR lpString1, LPCSTR lpString2) {
  // Same null handling and -1/0/1 result as lstrcmpW.
  int c = strcasecmp(lpString1 ? lpString1 : "", lpString2 ? lpString2 : "");
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// Narrow text is taken as Latin-1 (the first 256 code points) unless UTF-8
// is asked for.
int WINAPI MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                               LPWSTR lpWideCharStr, int cchWideChar) {
  (void)dwFlags;
  if (!lpMultiByteStr) return plat::Fail(ERROR_INVALID_PARAMETER);
  // With a negative length, the terminator is converted and counted too. Example: "hi" with -1
  // gives 3.
  size_t len = cbMultiByte < 0 ? strlen(lpMultiByteStr) + 1 : static_cast<size_t>(cbMultiByte);
  std::wstring out;
  for (size_t i = 0; i < len; ++i) {
    unsigned char c = static_cast<unsigned char>(lpMultiByteStr[i]);
    if (CodePage != CP_UTF8 || c < 0x80) {
      out += static_cast<wchar_t>(c);
      continue;
    }
    // A byte from 0x80 to 0xBF has no lead-byte meaning, so it gets -1 and becomes U+FFFD.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    // The sequence would run past len. Only the lead byte is replaced, and the bytes after it are
    // decoded on their own.
    if (extra < 0 || i + extra >= len) {
      out += static_cast<wchar_t>(0xFFFD);
      continue;
    }
    // 0x3F >> extra keeps the 5, 4 or 3 payload bits of a 2-, 3- or 4-byte lead. Example: C3 A9
    // gives cp = 3, then (3 << 6) | 0x29 = 0xE9.
    uint32_t cp = c & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(lpMultiByteStr[i + k]);
      if ((cc & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // On a bad continuation byte, only the lead is replaced and i moves on by one, so the next
    // bytes are examined again.
    if (!ok) {
      out += static_cast<wchar_t>(0xFFFD);
      continue;
    }
    // Each code point is stored as one wchar_t, with no surrogate pairs.
    out += static_cast<wchar_t>(cp);
    i += extra;
  }
  // A zero buffer size asks only for the length, which is the same count a real conversion
  // returns.
  if (cchWideChar == 0) return static_cast<int>(out.size());
  // Output is never truncated: too small a buffer fails and writes nothing.
  if (static_cast<int>(out.size()) > cchWideChar) return plat::Fail(ERROR_INSUFFICIENT_BUFFER);
  std::copy(out.begin(), out.end(), lpWideCharStr);
  return static_cast<int>(out.size());
}

int WINAPI WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar,
                               LPSTR lpMultiByteStr, int cbMultiByte, LPCSTR lpDefaultChar,
                               LPBOOL lpUsedDefaultChar) {
  (void)dwFlags;
  if (!lpWideCharStr) return plat::Fail(ERROR_INVALID_PARAMETER);
  // As above, a negative length also converts and counts the terminator.
  size_t len = cchWideChar < 0 ? wcslen(lpWideCharStr) + 1 : static_cast<size_t>(cchWideChar);
  // The fallback only applies to code pages other than UTF-8, because the UTF-8 branch encodes
  // every value.
  char fallback = lpDefaultChar ? *lpDefaultChar : '?';
  if (lpUsedDefaultChar) *lpUsedDefaultChar = FALSE;
  std::string out;
  for (size_t i = 0; i < len; ++i) {
    uint32_t c = static_cast<uint32_t>(lpWideCharStr[i]);
    if (CodePage == CP_UTF8) {
      if (c < 0x80) {
        out += static_cast<char>(c);
      } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
      } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
      } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
      }
    } else if (c <= 0xFF) {
      out += static_cast<char>(c);
    } else {
      out += fallback;
      if (lpUsedDefaultChar) *lpUsedDefaultChar = TRUE;
    }
  }
  if (cbMultiByte == 0) return static_cast<int>(out.size());
  // Too small a buffer fails and writes nothing, as in MultiByteToWideChar.
  if (static_cast<int>(out.size()) > cbMultiByte) return plat::Fail(ERROR_INSUFFICIENT_BUFFER);
  memcpy(lpMultiByteStr, out.data(), out.size());
  return static_cast<int>(out.size());
}

void WINAPI OutputDebugStringW(LPCWSTR lpOutputString) {
  // The text goes to stderr as given, with no newline added.
  if (lpOutputString) fprintf(stderr, "%ls", lpOutputString);
}
