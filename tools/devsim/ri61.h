// Plays an RI61-DI2 (or the handshake of an RI61-RE2) on a pseudo-terminal:
// the handshake, the polled, stream and wheel modes, and the faults met in
// the field. The program finds it as "COMn" through $ZOZOZ_ROOT/dev/COMn.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace devsim {

enum class RI61Mode {
  Polled,  // answers "OK"; one frame per 'A'
  Stream,  // answers "OV"; frames every 55 ms
};

enum class RI61Fault {
  None,
  SilenceMidLine,        // stops sending frames for a while, then goes on
  PulledCable,           // nothing either way for a while (handshakes too), then plugged back
  GarbageBetweenFrames,  // stray bytes, end bytes and letters between frames
  CutFrame,              // every few frames only the first bytes are sent
  NoAnswer,              // never answers the handshake
  KWithoutO,             // answers the handshake with "K" alone
  NoiseInAnswer,         // "O", noise, then the mode letter
};

using RI61Frame = std::array<uint8_t, 13>;

struct RI61Scenario {
  RI61Mode mode = RI61Mode::Polled;
  RI61Fault fault = RI61Fault::None;
  int faultAfterFrames = 20;  // frames sent before the fault starts
  int faultEvery = 5;         // garbage and cut frames: every this many frames
  int faultMs = 1500;         // length of a silence or of the pulled cable
  int streamPeriodMs = 55;
  int wheelPeriodMs = 150;
  // Frames to send, cycled; empty plays 'T' frames with reference 1500 and a
  // 12.0 V battery. In wheel mode the letters J, K, j, k replace every other
  // plain letter.
  std::vector<RI61Frame> frames;
};

struct RI61Player;

// port: "COM3" (linked as $ZOZOZ_ROOT/dev/COM3) or a path to link.
RI61Player* StartRI61(const std::string& port, const RI61Scenario& scenario);
void StopRI61(RI61Player* player);

// Every byte the program sent, with its time in ms since the start.
struct RI61Received {
  uint32_t ms;
  uint8_t byte;
};
std::vector<RI61Received> RI61ReceivedBytes(RI61Player* player);
// Every whole frame sent so far (cut frames are not listed).
std::vector<RI61Frame> RI61FramesSent(RI61Player* player);
// Count of handshakes answered.
int RI61HandshakesAnswered(RI61Player* player);
// The slave path of the pseudo-terminal.
std::string RI61DevicePath(RI61Player* player);

// A frame from values: letter, decade byte, four channels, reference, status.
RI61Frame MakeRI61DevFrame(char letter, uint8_t decade, int16_t c1, int16_t c2, int16_t c3, int16_t c4,
                           int16_t reference, uint8_t status);

}  // namespace devsim
