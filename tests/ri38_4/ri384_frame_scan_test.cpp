// Finding RI38-4 frames in a byte stream: noise, cut frames, a false end
// marker and the scan's bound.
#include <string>
#include <vector>

#include "ri384_test_support.h"

namespace {

// The two 0xFF bytes after the frame are the end marker the scan looks for; the 26 frame bytes
// carry none of their own.
std::string Wire(const RI384TestFrame& f) { return std::string(f.begin(), f.end()) + "\xFF\xFF"; }

// Every frame the scan hands over for the bytes, as the reader would.
std::vector<std::string> Frames(const std::string& bytes, int frameLength = 26, int* restarts = nullptr) {
  RI384FrameScan scan;
  ResetRI384FrameScan(&scan, frameLength);
  std::vector<std::string> found;
  // Holds the 26 frame bytes plus a 27th, which each handed-over frame is checked to leave at
  // zero.
  unsigned char out[27];
  for (char c : bytes) {
    int result = FeedRI384FrameByte(&scan, static_cast<unsigned char>(c), out);
    if (result == RI384_SCAN_RESTARTED && restarts) ++*restarts;
    if (result != RI384_SCAN_FRAME) continue;
    EXPECT_EQ(out[26], 0);
    found.emplace_back(reinterpret_cast<char*>(out), 26);
    // The scan is reset after every frame, as the reader does, so each search starts from an empty
    // buffer.
    ResetRI384FrameScan(&scan, frameLength);
  }
  return found;
}

TEST(RI384FrameScan, LocksOnAfterNoiseAndCutFrames) {
  const RI384TestFrame a = SteadyFrame(6, 0x8100, 0x8000);
  const RI384TestFrame b = MakeRI384Frame('t', 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  const std::string wa = Wire(a), wb = Wire(b);
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> frames;
  };
  const std::string fa(a.begin(), a.end()), fb(b.begin(), b.end());
  // Each stream must yield exactly these frames: a frame missing its start or cut short is
  // dropped, and FF FF with no letter one frame length before it is not taken as an end.
  const Case cases[] = {
      {"two whole frames", wa + wb, {fa, fb}},
      {"stream starts mid-frame", wa.substr(9) + wb, {fb}},
      {"garbage before", std::string("\x01\xFFT\xFF\x00zz", 7) + wa, {fa}},
      {"a frame cut short", wa.substr(0, 15) + wb + wa, {fb, fa}},
      {"no letter one frame back", std::string(26, 'x') + "\xFF\xFF" + wa, {fa}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Frames(c.bytes), c.frames);
  }
}

// No checksum: a data word FF FF with a 'T' one frame length before it is
// taken for an end marker. This is the protocol's own limit.
TEST(RI384FrameScan, AWordOfFFFFLinedUpWithALetterPassesForAnEnd) {
  RI384TestFrame f = MakeRI384Frame('T', 6, {0x5400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFFFF});
  // The 26 'T' bytes put a letter one frame length before the FF FF word at bytes 24-25 of f, so
  // that word can close a frame before f's own end marker arrives.
  std::string stream = std::string(26, 'T') + Wire(f);
  std::vector<std::string> found = Frames(stream);
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found[0][0], 'T');
}

TEST(RI384FrameScan, AFullBufferStartsAfreshAndFindsTheNextFrame) {
  int restarts = 0;
  const RI384TestFrame a = SteadyFrame();
  // 181 bytes fit; the 182nd empties the buffer.
  EXPECT_TRUE(Frames(std::string(181, '\0'), 26, &restarts).empty());
  EXPECT_EQ(restarts, 0);
  // restarts carries over from the first call, which added none, so the single restart comes from
  // these 182 zeros; the frame after them is still found whole.
  std::vector<std::string> found = Frames(std::string(182, '\0') + Wire(a), 26, &restarts);
  EXPECT_EQ(restarts, 1);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], std::string(a.begin(), a.end()));
}

TEST(RI384FrameScan, ShortFramesAreReLaidIntoTheFullLayout) {
  const unsigned char shortFrame[14] = {'T', 2, 0x11, 0x12, 0x21, 0x22, 0x31, 0x32, 0x41, 0x42, 0x51, 0x52, 0x61, 0x62};
  std::string wire(reinterpret_cast<const char*>(shortFrame), 14);
  wire += "\xFF\xFF";
  std::vector<std::string> found = Frames("zz" + wire, 14);
  ASSERT_EQ(found.size(), 1u);
  // Each pair of words is laid out twice, right after itself: words 1-2, then 3-4, then 5-6,
  // filling the 26-byte layout.
  const unsigned char expected[26] = {'T',  2,    0x11, 0x12, 0x21, 0x22, 0x11, 0x12, 0x21, 0x22, 0x31, 0x32, 0x41,
                                      0x42, 0x31, 0x32, 0x41, 0x42, 0x51, 0x52, 0x61, 0x62, 0x51, 0x52, 0x61, 0x62};
  EXPECT_EQ(found[0], std::string(reinterpret_cast<const char*>(expected), 26));
}

TEST(RI384FrameScan, SimulatorFrameStaysInItsRanges) {
  // value is static so the captureless lambda can read it; every call of the lambda returns the
  // current r.
  static int value = 0;
  for (int r : {0, 1000, 23, 41}) {
    value = r;
    unsigned char f[26];
    BuildRI384SimulatorFrame(f, [] { return value; });
    EXPECT_EQ(f[0], 'T');
    EXPECT_EQ(f[1], 6);
    // For r = 1000 the checked bytes are 0xA9 + 16 = 0xB9, 0xD1 + 10 = 0xDB and 0x0F + 34 = 0x31;
    // r = 23 and 41 reach the top of the first and third ranges.
    EXPECT_EQ(f[3], 0xA9 + r % 24);
    EXPECT_EQ(f[4], 0xD1 + r % 22);
    EXPECT_EQ(f[7], 0x0F + r % 42);
    EXPECT_EQ(f[21], 0x39);
  }
}

}  // namespace
