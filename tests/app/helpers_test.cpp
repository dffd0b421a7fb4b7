// Shared helpers: widening, line reading (with its buffer bound and bare LF
// lines), the busy wait.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <windows.h>

#include "common/helpers.h"

namespace {

TEST(WidenString, SignAndZeroExtension) {
  WCHAR out[8];
  WidenString("", out);
  EXPECT_EQ(out[0], 0);
  WidenString("A\x80\xFFz", out);
  // WidenString sign-extends each byte, so 0x80 becomes 0xFF80 and 0xFF becomes 0xFFFF. The
  // unsigned form below zero-extends them to 0x80 and 0xFF.
  EXPECT_EQ(std::wstring(out), (std::wstring{L'A', static_cast<wchar_t>(0xFF80), static_cast<wchar_t>(0xFFFF), L'z'}));
  WidenStringUnsigned("A\x80\xFF", out);
  EXPECT_EQ(std::wstring(out), (std::wstring{L'A', static_cast<wchar_t>(0x80), static_cast<wchar_t>(0xFF)}));
}

// Each test gets a fresh temporary directory, named in ZOZOZ_ROOT and holding a C subdirectory.
// TearDown closes any handle left in file_ and removes the directory.
class ReadTextLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zozoz_lines_XXXXXX";
    root_ = mkdtemp(pattern);
    setenv("ZOZOZ_ROOT", root_.c_str(), 1);
    std::filesystem::create_directories(root_ + "/C");
  }
  // Writes content to a fresh file and opens it for reading.
  HANDLE Open(const std::string& content) {
    const std::wstring name = L"C:\\lines.txt";
    HANDLE w = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(w, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(w, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    CloseHandle(w);
    // Kept in file_ so that TearDown closes it when an assertion ends the test early.
    file_ = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(file_, INVALID_HANDLE_VALUE);
    return file_;
  }
  void TearDown() override {
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
    std::filesystem::remove_all(root_);
  }
  std::string root_;
  HANDLE file_ = INVALID_HANDLE_VALUE;
};

TEST_F(ReadTextLineTest, LineEndings) {
  struct Case {
    const char* content;
    std::vector<std::string> lines;  // then -1
  };
  const Case cases[] = {
      {"ABC\r\nDEF\r\n", {"ABC", "DEF"}},
      {"ABC\nDEF\n", {"ABC", "DEF"}},        // written on Linux: nothing lost
      {"\n\r\nX\n", {"", "", "X"}},          // empty lines of both kinds
      {"ABC\r\nDEF", {"ABC"}},               // an unfinished last line is dropped
      {"A\rB\r\n", {"A\rB"}},                // a CR inside a line stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    HANDLE f = Open(c.content);
    char buf[32];
    for (const std::string& expected : c.lines) {
      // Each call returns the line's length without its ending and leaves the line in buf.
      ASSERT_EQ(ReadTextLine(f, buf, sizeof buf), static_cast<int>(expected.size()));
      EXPECT_EQ(std::string(buf), expected);
    }
    EXPECT_EQ(ReadTextLine(f, buf, sizeof buf), -1);
    CloseHandle(f);
    // Cleared once closed, so TearDown does not close the handle again.
    file_ = INVALID_HANDLE_VALUE;
  }
}

TEST_F(ReadTextLineTest, OverlongLineIsCutAndSkippedToItsEnd) {
  HANDLE f = Open("0123456789ABCDEF\r\nnext\r\n");
  char buf[8 + 1] = {};
  buf[8] = '#';  // guard past the buffer handed over
  bool overlong = false;
  // A buffer of 8 holds 7 characters and the terminator. The 16-character line is cut to "0123456"
  // and the rest is skipped through its CRLF. The guard byte shows nothing was written past the 8.
  EXPECT_EQ(ReadTextLine(f, buf, 8, &overlong), 7);
  EXPECT_TRUE(overlong);
  EXPECT_EQ(std::string(buf), "0123456");
  EXPECT_EQ(buf[8], '#');
  EXPECT_EQ(ReadTextLine(f, buf, 8, &overlong), 4);
  EXPECT_FALSE(overlong);
  EXPECT_EQ(std::string(buf), "next");
  // At end of file even a zero-size buffer gives -1.
  EXPECT_EQ(ReadTextLine(f, buf, 0), -1);
}

TEST_F(ReadTextLineTest, LineThatJustFitsIsNotOverlong) {
  HANDLE f = Open("0123456\r\n0123456\rX\n");
  char buf[8];
  bool overlong = true;
  // Seven characters exactly fill the buffer with its terminator, so this line is not overlong.
  EXPECT_EQ(ReadTextLine(f, buf, sizeof buf, &overlong), 7);
  EXPECT_FALSE(overlong);
  // The second line is nine characters, 0123456 then CR then X, so it is cut to seven.
  EXPECT_EQ(ReadTextLine(f, buf, sizeof buf, &overlong), 7);
  EXPECT_TRUE(overlong);  // the CR was inside the line
}

TEST(DelayMs, WaitsMoreThanTheGivenTicks) {
  const DWORD start = GetTickCount();
  DelayMs(100);
  // Waiting more than the given ticks means at least 101 for 100.
  EXPECT_GE(GetTickCount() - start, 101u);
  const DWORD again = GetTickCount();
  DelayMs(0);
  // Zero and negative delays must return at once.
  DelayMs(-5);
  EXPECT_LT(GetTickCount() - again, 1000u);  // generous: returns at once
}

}  // namespace
