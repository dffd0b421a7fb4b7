/*
 * Feeds byte streams through the reader's frame detector and its handshake detector, then checks
 * what each one accepts, rejects or restarts on. Scan holds one detector state across calls. It
 * keeps each found frame as 14 bytes and counts rejected and restarted results. Wire builds a
 * whole frame followed by its two 0x7F end bytes. The vector operator+ joins byte runs, so a test
 * can lay stray bytes, cut frames and whole frames end to end. Answer runs a string through the
 * handshake detector and returns its first answer.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ri61_test_support.h"

namespace {

// The detector state is reset once, in the constructor, and then carried across Feed calls, so
// bytes fed in separate calls still join into one frame.
struct Scan {
  RI61FrameScan scan;
  std::vector<std::string> frames;  // 14 bytes each: frame and first 0x7F
  int rejected = 0, restarted = 0;

  Scan() { ResetRI61FrameScan(&scan); }

  void Feed(const std::vector<unsigned char>& bytes, int set = RI61_LETTERS_PLAIN) {
    unsigned char out[15];
    for (unsigned char b : bytes) {
      int r = FeedRI61FrameByte(&scan, b, set, out);
      if (r == RI61_SCAN_FRAME) {
        // The out buffer has 15 bytes and the detector must leave byte 14 zero, so the kept 14
        // bytes (frame plus first end byte) are always followed by a terminator.
        EXPECT_EQ(out[14], 0);
        frames.emplace_back(reinterpret_cast<char*>(out), 14);
      }
      // Each result adds at most one to each counter, since the comparison yields 0 or 1.
      rejected += r == RI61_SCAN_REJECTED;
      restarted += r == RI61_SCAN_RESTARTED;
    }
  }
};

// Only the channel-1 and reference words vary, so tests can put 0x7F bytes inside the data. The
// decade, the other channels and status 80 stay fixed.
std::vector<unsigned char> Wire(unsigned char letter, int16_t c1 = 100, int16_t reference = 1500) {
  auto f = MakeRI61Frame(letter, 0, c1, 2, 3, 4, reference, 80);
  std::vector<unsigned char> v(f.begin(), f.end());
  v.push_back(0x7F);
  v.push_back(0x7F);
  return v;
}

// The left operand is taken by value, so the copy is extended and returned and both inputs stay as
// they were.
std::vector<unsigned char> operator+(std::vector<unsigned char> a, const std::vector<unsigned char>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(RI61FrameScan, FindsAFrameAfterStrayBytes) {
  Scan s;
  s.Feed(std::vector<unsigned char>{0x00, 'T', 0x7F, 0x55, 'Q'} + Wire('T'));
  ASSERT_EQ(s.frames.size(), 1u);
  auto f = MakeRI61Frame('T', 0, 100, 2, 3, 4, 1500, 80);
  EXPECT_EQ(0, std::memcmp(s.frames[0].data(), f.data(), 13));
  EXPECT_EQ(static_cast<unsigned char>(s.frames[0][13]), 0x7F);
}

TEST(RI61FrameScan, OneEndByteInsideTheDataDoesNotCutTheFrame) {
  Scan s;
  // Channel 1 = 0x7F01: a lone 0x7F inside the data.
  s.Feed(Wire('D', 0x7F01) + Wire('E'));
  ASSERT_EQ(s.frames.size(), 2u);
  EXPECT_EQ(s.frames[0][0], 'D');
  EXPECT_EQ(static_cast<unsigned char>(s.frames[0][2]), 0x7F);
  EXPECT_EQ(s.frames[1][0], 'E');
}

TEST(RI61FrameScan, EndPairInsideTheDataIsRejectedAndTheRealEndStillFound) {
  Scan s;
  // Ten noise bytes, then a frame whose reference word is 7F 7F: the pair
  // appears with a noise byte 14 places back.
  std::vector<unsigned char> noise(10, 0x00);
  s.Feed(noise + Wire('T', 100, 0x7F7F));
  EXPECT_EQ(s.rejected, 1);
  ASSERT_EQ(s.frames.size(), 1u);
  EXPECT_EQ(s.frames[0][0], 'T');
  EXPECT_EQ(static_cast<unsigned char>(s.frames[0][10]), 0x7F);
}

TEST(RI61FrameScan, CutFramesAndGarbageBetweenFrames) {
  Scan s;
  auto cut = Wire('F');
  // Eight bytes stay after this cut: the second half of the data, the status byte and both end
  // bytes. The scan therefore has to resynchronize on the next frame.
  cut.resize(7);  // the cable was pulled mid-frame
  // The loose 0x7F between 'y' and 'z' is a lone end byte outside any frame. Neither it nor the
  // cut frame may yield a frame, and T, M and N are each found once, in order.
  s.Feed(Wire('T') + cut + Wire('M') + std::vector<unsigned char>{'x', 'y', 0x7F, 'z'} + Wire('N'));
  ASSERT_EQ(s.frames.size(), 3u);
  EXPECT_EQ(s.frames[0][0], 'T');
  EXPECT_EQ(s.frames[1][0], 'M');
  EXPECT_EQ(s.frames[2][0], 'N');
}

// 181 bytes with no end pair are still held, and the 182nd causes the first restart. After that
// restart the next whole frame is found normally. The restart count after the 2000-byte run
// includes that first one.
TEST(RI61FrameScan, RestartsAfter181BytesWithoutAnEnd) {
  Scan s;
  s.Feed(std::vector<unsigned char>(181, 'T'));
  EXPECT_EQ(s.restarted, 0);
  s.Feed({'T'});
  EXPECT_EQ(s.restarted, 1);
  s.Feed(Wire('T'));
  EXPECT_EQ(s.frames.size(), 1u);
  // A long run of noise keeps restarting and never overruns the buffer.
  s.Feed(std::vector<unsigned char>(2000, 0x7F));
  EXPECT_GT(s.restarted, 10);
}

// The plain set rejects each wheel letter once and does not drop it silently. The wheel set
// accepts the same bytes, and the eight plain letters are each accepted by the plain set.
TEST(RI61FrameScan, WheelLettersOnlyForTheWheelReader) {
  for (unsigned char letter : {'J', 'K', 'j', 'k'}) {
    Scan plain, wheel;
    plain.Feed(Wire(letter));
    wheel.Feed(Wire(letter), RI61_LETTERS_WHEEL);
    EXPECT_EQ(plain.frames.size(), 0u) << letter;
    EXPECT_EQ(plain.rejected, 1) << letter;
    EXPECT_EQ(wheel.frames.size(), 1u) << letter;
  }
  for (unsigned char letter : {'T', 'D', 'E', 'F', 'M', 'N', 'P', 'Q'}) {
    Scan plain;
    plain.Feed(Wire(letter));
    EXPECT_EQ(plain.frames.size(), 1u) << letter;
  }
}

// armed carries the detector's state from byte to byte. Returning on the first answer means bytes
// after it cannot change the result.
int Answer(const std::string& bytes) {
  int armed = 0;
  for (char c : bytes) {
    int a = FeedRI61HandshakeByte(&armed, static_cast<unsigned char>(c));
    if (a != RI61_ANSWER_NONE) return a;
  }
  return RI61_ANSWER_NONE;
}

// An answer needs an 'O' followed later by 'K' or 'V', with any bytes between them. A K or V that
// comes before any O is ignored ("K", "VK"), and a leading K does not spoil a later "OV".
TEST(RI61Handshake, AnswersAndNoiseBetweenTheLetters) {
  EXPECT_EQ(Answer("OK"), RI61_ANSWER_POLLED);
  EXPECT_EQ(Answer("OV"), RI61_ANSWER_STREAM);
  EXPECT_EQ(Answer(std::string("O\x7F\x01zzV", 6)), RI61_ANSWER_STREAM);
  EXPECT_EQ(Answer("xxO..K"), RI61_ANSWER_POLLED);
  EXPECT_EQ(Answer("K"), RI61_ANSWER_NONE);
  EXPECT_EQ(Answer("VK"), RI61_ANSWER_NONE);
  EXPECT_EQ(Answer("KOV"), RI61_ANSWER_STREAM);
  EXPECT_EQ(Answer("O"), RI61_ANSWER_NONE);
}

}  // namespace
