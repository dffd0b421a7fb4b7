// An RI38-4 on a pseudo-terminal: it streams 28-byte frames unpolled ('T' or
// 't', status, twelve big-endian words, FF FF) and never reads. The field's
// faults come from the shared scenarios (silence, pulled cable, garbage
// between frames) and from the options below (frames cut short); the
// calibration sequences are played by switching the frames it sends.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "devsim.h"

namespace devsim {

// 26 bytes: letter, status, C4 I4 C3 I3 C1 I1 C2 I2 A1 A2 T1 T2.
using RI384Frame = std::array<uint8_t, 26>;

struct RI384Options {
  int port = 0;           // n of COMn to link (0: no link, use the slave path)
  double rateHz = 10.0;   // frames a second
  int cutEvery = 0;       // every n-th frame is cut short after 11 bytes (0: never)
  bool shortFrames = false;  // 14-byte frames (letter, status, six words)
  bool numbered = false;     // frames carry their number (see RI384FrameNumber)
  // Frames to send, cycled; empty plays the survey (RI384SurveyFrame).
  std::vector<RI384Frame> frames;
  Scenario scenario = Scenario::Normal;
};

Device* StartRI384(const RI384Options& options, std::string* error);

// "--rate", "--cut-every", "--short" ("1"), "--position" (vertical,
// horizontal, carrier: the calibration positions); false for another option
// or a bad value.
bool ParseRI384Option(const std::string& option, const std::string& value, RI384Options* options);

// From now on the device sends these frames, cycled (a calibration step:
// the instrument lifted, rotated, put on its carrier).
void SetRI384Frames(Device* device, const std::vector<RI384Frame>& frames);

// Every whole frame sent so far, in order (cut frames are not listed).
std::vector<RI384Frame> RI384FramesSent(Device* device);

// The frame the instrument sends as its n-th (counting from 0): one of the
// frames cycled, or the survey's when there are none; numbered or not.
RI384Frame RI384PlayedFrame(const std::vector<RI384Frame>& frames, bool numbered, long n);
// The RI38-4 over changing ground, frame n: the four coils' conductivities
// between 90 and 420 mS/m and in-phase values between -15 and 13 ppt, each
// rising and falling, inside the program's default display scales.
RI384Frame RI384SurveyFrame(long n);

// Numbers a frame as the count n (in T1 and T2).
void NumberRI384Frame(RI384Frame* frame, long n);
// A numbered frame's number (the count of frames made before it, cut ones
// included), carried in the words T1 and T2 as four base-100 digits, which
// the program's record keeps as they came when it averages one frame into
// each record; -1 for a frame that is not numbered. `head` is the frame, or
// the first 26 bytes of its record.
long RI384FrameNumber(const uint8_t* head);

RI384Frame MakeRI384Frame(char letter, uint8_t status, const std::array<uint16_t, 12>& words);
// The frames of the calibration positions: conductivity c and in-phase
// words of the instrument standing vertical (c 10), rotated horizontal
// (c 20) and on the carrier (c 12.5).
RI384Frame RI384PositionFrame(const std::string& position);

}  // namespace devsim
