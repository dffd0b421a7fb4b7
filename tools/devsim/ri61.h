// An RI61-DI2 or an RI61-RE2: answers the handshake, sends a frame per poll
// in polled mode, streams in stream mode, and sends wheel frames after
// 'H' 'W'. The RI61-RE2 streams its coils' readings along the survey route,
// over a buried target when one is placed, as frames or as text lines. The field's faults come from the
// shared scenarios (silence, pulled cable, garbage between frames) and from
// the options below (frames cut short, handshake faults).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "devsim.h"

namespace devsim {

// 13 bytes: letter, decade byte, four channel words and the reference word
// (signed, high byte first), status byte. On the line it is followed by
// 0x7F 0x7F.
using RI61Frame = std::array<uint8_t, 13>;

struct RI61Options {
  int port = 0;                // n of COMn to link (0: no link, use the slave path)
  std::string mode = "polled";  // polled ("OK": a frame per 'A') or stream ("OV": frames on its own)
  std::string answer = "ok";    // ok, none (never answers), k-alone ("K" without "O"), noisy ("O", noise, letter)
  double streamHz = 18.16;      // stream mode
  double wheelHz = 6.0;         // wheel frames after 'H' 'W'
  int cutEvery = 0;             // every n-th frame is cut short after 7 bytes (0: never)
  bool numbered = false;        // 'T' frames that carry their number (see RI61FrameNumber)
  int burst = 1;                // stream and wheel: frames come this many at once, as from a busy line
  // Frames to send, cycled; empty plays the survey (RI61DI2SurveyFrame). In
  // wheel mode J, K, j, k replace every other letter.
  std::vector<RI61Frame> frames;
  Scenario scenario = Scenario::Normal;
  // The RI61-RE2 ("re2"; "di2" plays the RI61-DI2).
  std::string product = "di2";
  int coils = 1;                  // 1, or 2 side by side
  std::string input = "frames";   // frames, or text lines for the text reader
  double targetMetres = 0.0;      // a buried target this far along the route (0: none)
  double targetEvery = 0.0;       // and again every so many metres after it (0: only the one)
  double targetOffset = 0.0;      // metres right of the route
  double targetMillivolts = 400.0;
  std::string route = "straight";  // as the GPS receiver walks it
  double speed = 1.2;              // metres a second
};

Device* StartRI61(const RI61Options& options, std::string* error);

// Takes one command-line option of the RI61 ("--mode", "--answer",
// "--stream-hz", "--wheel-hz", "--cut-every", "--burst", and for the RI61-RE2
// "--product", "--coils", "--input", "--target", "--target-every",
// "--target-offset", "--target-mv", "--route", "--speed"); false for another
// option or a bad value.
bool ParseRI61Option(const std::string& option, const std::string& value, RI61Options* options);

// Every whole frame sent so far, in order (cut frames are not listed).
std::vector<RI61Frame> RI61FramesSent(Device* device);
// RI61-RE2: buries a target metresAhead further along the route than the
// coils are now, offset metres right of it.
void PlaceRI61RE2Target(Device* device, double metresAhead, double offset);
// Handshakes answered so far.
int RI61HandshakesAnswered(Device* device);

// A numbered frame's number (the count of frames made before it, cut ones
// included), from channels 2 to 4; -1 for a frame that is not numbered.
// Each channel carries two decimal digits, so no byte of the frame is 0x7F.
long RI61FrameNumber(const RI61Frame& frame);
// The 'T' frame numbered n that --numbered sends.
RI61Frame RI61NumberedFrame(long n);
// The frame the player makes as its n-th (counting from 0), `seconds` after
// it started, before a wheel letter replaces its own: numbered, one of the
// given frames, the RI61-RE2's along its route, or the RI61-DI2's survey.
RI61Frame RI61PlayedFrame(const RI61Options& options, double seconds, long n);
// The RI61-DI2 over changing ground, reading n: four channels that decay
// from the first to the fourth and rise and fall together, inside the
// program's default range of 0 to 500 mV (reference 1500, 12.0 V battery).
RI61Frame RI61DI2SurveyFrame(long n);
// The RI61-RE2's frame at this time along the route (index: frames so far).
RI61Frame MakeRI61RE2Frame(const RI61Options& options, double seconds, long index);
// The text reader's line carrying the frame's early value.
std::string RI61RE2TextLine(const RI61Frame& frame);

RI61Frame MakeRI61Frame(char letter, uint8_t decade, int16_t c1, int16_t c2, int16_t c3, int16_t c4,
                        int16_t reference, uint8_t status);

}  // namespace devsim
