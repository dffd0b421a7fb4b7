// wsprintf and the string helpers.
#include <windows.h>

#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace {

// Each case passes the output buffer to a lambda, so calls with different argument lists fit in
// one table. The return value must equal lstrlenW of the expected text, so it counts the
// characters written without the terminator. For example, "-5|42|4000000000|ff|FF" gives 22.
TEST(Wsprintf, FormatsAsTheProgramsMessagesNeed) {
  struct Case {
    std::function<int(wchar_t*)> format;
    const wchar_t* expect;
  } cases[] = {
      {[](wchar_t* b) { return wsprintfW(b, L"%d|%i|%u|%x|%X", -5, 42, 4000000000u, 255, 255); },
       L"-5|42|4000000000|ff|FF"},
      {[](wchar_t* b) { return wsprintfW(b, L"%02d:%02d:%02d.%03d", 7, 5, 9, 45); }, L"07:05:09.045"},
      {[](wchar_t* b) { return wsprintfW(b, L"%ld %lu %5d|%-5d|", 123456, 4294967295u, 42, 42); },
       L"123456 4294967295    42|42   |"},
      {[](wchar_t* b) { return wsprintfW(b, L"X=%.2f Y=%.2f %.1f %f", 1.25, -2.5, 3.75, 0.5); },
       L"X=1.25 Y=-2.50 3.8 0.500000"},
      {[](wchar_t* b) { return wsprintfW(b, L"%8.3f|%-8.1f|%+06d", 3.14159, 2.0, 42); }, L"   3.142|2.0     |+00042"},
      {[](wchar_t* b) { return wsprintfW(b, L"Port COM%d: %s %S %c%C %%", 3, L"wide", "narrow", L'w', 'n'); },
       L"Port COM3: wide narrow wn %"},
      {[](wchar_t* b) { return wsprintfW(b, L"%hs|%ls|%.3s|%5s", "h", L"l", L"abcdef", L"ab"); }, L"h|l|abc|   ab"},
      {[](wchar_t* b) { return wsprintfW(b, L"%I64d %I64u", -9000000000ll, 18000000000ull); },
       L"-9000000000 18000000000"},
      {[](wchar_t* b) { return wsprintfW(b, L"%s", L"\u00b0\uff80"); }, L"\u00b0\uff80"},
  };
  for (const Case& c : cases) {
    wchar_t out[1024];
    EXPECT_EQ(c.format(out), lstrlenW(c.expect));
    EXPECT_STREQ(out, c.expect);
  }
  char a[1024];
  // The narrow form also takes %S for a wide argument. The count is 12: "gain=x" is 6, the space
  // is 1, and %5.1f pads "2.2" to 5. That also shows 2.25 comes out as 2.2, not 2.3.
  EXPECT_EQ(wsprintfA(a, "%s=%S %5.1f", "gain", L"x", 2.25), 12);
  EXPECT_STREQ(a, "gain=x   2.2");
}

TEST(Wsprintf, OutputIsBoundedTo1024Characters) {
  std::wstring longText(3000, L'a');
  // The 16 extra elements are all set to '#' to guard the end of the buffer, so any write past
  // index 1023 shows up.
  wchar_t out[1024 + 16];
  std::fill(std::begin(out), std::end(out), L'#');
  // The two strings would give 6000 characters. The result stops at 1023 plus a terminator, and
  // element 1024 keeps its '#'.
  EXPECT_EQ(wsprintfW(out, L"%s%s", longText.c_str(), longText.c_str()), 1023);
  EXPECT_EQ(out[1023], L'\0');
  EXPECT_EQ(out[1024], L'#');
  // A field width far past the limit is capped the same way, at 1023.
  EXPECT_EQ(wsprintfW(out, L"%99999d", 1), 1023);
}

TEST(Strings, LengthCopyAndCaseInsensitiveCompare) {
  wchar_t buf[16];
  // A null string counts as length 0 rather than failing.
  EXPECT_EQ(lstrlenW(nullptr), 0);
  EXPECT_EQ(lstrlenW(L"COM3"), 4);
  lstrcpyW(buf, L"Zozoz");
  EXPECT_STREQ(buf, L"Zozoz");
  // A count of 4 includes the terminator, so only "abc" is copied.
  lstrcpynW(buf, L"abcdef", 4);
  EXPECT_STREQ(buf, L"abc");
  EXPECT_EQ(lstrcmpiW(L"BACKGROUNDFILELOADKV", L"backgroundfileloadkv"), 0);
  EXPECT_LT(lstrcmpiW(L"abc", L"ABD"), 0);
  EXPECT_GT(lstrcmpiW(L"b", L"A"), 0);
}

}  // namespace
