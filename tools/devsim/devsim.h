// Device emulators on pseudo-terminals: each plays one serial device the
// program reads, linked as $ZOZOZ_ROOT/dev/COMn so the program opens it as a
// port. A test starts a device on its own thread and stops it; the devsim
// command line runs one until interrupted.
#pragma once

#include <string>

namespace devsim {

// Field faults a device can play; switchable while it runs.
enum class Scenario {
  Normal,
  Silence,        // the port stays open, nothing is sent
  PulledCable,    // the pseudo-terminal goes away and its link is removed; back to Normal reconnects
  Garbage,        // random bytes between sentences
  BadChecksum,    // every sentence carries a wrong checksum
  Overlong,       // a line of 300 characters without an end before each burst
  NoFix,          // GPS: quality 0, no satellites, empty positions
  PoorDilution,   // GPS: dilution 9.9
  FewSatellites,  // GPS: 3 satellites
  LowerCaseHex,   // checksum digits in lower case (still correct)
  OverRange,      // tilt: roll 80, pitch -90
  LFOnly,         // lines end in LF alone
  NoChecksum,     // sentences without '*' and checksum
  BadLatitude,    // GPS: latitude "9999.9999"
};

// Parses a scenario name ("silence", "pulled", "garbage", "badchecksum",
// "overlong", "nofix", "poordilution", "fewsats", "lowerhex", "overrange",
// "lfonly", "nochecksum", "badlatitude", "normal"); returns false for an
// unknown one.
bool ParseScenario(const std::string& name, Scenario* scenario);

struct GPSOptions {
  int port = 0;             // n of COMn to link (0: no link, use the slave path)
  double rateHz = 1.0;      // 1 to 20 bursts a second
  std::string layout = "gga";  // gga-gsa, gga, pos, llk, llq, gll, ggk, pseudo-gga, pseudo-gga-slam, pseudo-gll
  std::string route = "straight";  // straight, zigzag or fixed
  double startLatitude = 43.6099;
  double startLongitude = -79.610672;
  double speed = 1.2;        // metres a second along the route
  double heading = 0.0;      // degrees from north of the straight route and the zig-zag lines
  double lineLength = 50.0;  // zig-zag: metres along each line
  double lineSpacing = 2.0;  // zig-zag: metres between lines
  bool pseudoFeet = false;   // pseudo-GGA grid values in feet ('F' in field 11)
  std::string replayFile;    // a recorded capture to replay instead of a route
  bool loop = true;          // replay: start again at the end
  Scenario scenario = Scenario::Normal;
};

struct TiltOptions {
  int port = 0;
  double roll = 2.5;   // degrees; the device sways around these
  double pitch = -1.25;
  std::string reply = "ok";  // ok, none, lf-first, garbage: answer to the output-rate command
  bool streamBeforeCommand = false;
  Scenario scenario = Scenario::Normal;
};

struct Device;

// Starts the device on its own thread; nullptr with a reason in error when
// the pseudo-terminal or its link cannot be made.
Device* StartGPS(const GPSOptions& options, std::string* error);
Device* StartTilt(const TiltOptions& options, std::string* error);

// The slave side the program opens (the link target).
std::string SlavePath(Device* device);
// The link made under $ZOZOZ_ROOT/dev, or "" without a port.
std::string LinkPath(Device* device);

// Returns once the device plays the scenario: nothing it would have sent
// under the one before comes after this (a running device takes a few tens
// of milliseconds at most to get there).
void SetScenario(Device* device, Scenario scenario);

// Everything the device received so far, and how many sentences it sent.
std::string Received(Device* device);
long SentenceCount(Device* device);

// --numbered: the number of the last whole numbered frame the device put
// on the line, -1 before the first. A device linked as COMn also keeps it in
// $ZOZOZ_ROOT/dev/COMn.sent (one line, replaced whole at each frame), so
// that another process can tell which frames were sent between two moments
// of its own (the recorder's Go and PAUSE).
long NumberSent(Device* device);
// That number as the device on COMn last kept it; -1 when it keeps none.
long ReadNumberSent(int port);

// Holding a line, from any process: HoldLine asks the device linked as COMn
// to fall silent after its next burst (it makes $ZOZOZ_ROOT/dev/COMn.hold).
// The device then keeps the number of its last frame sent in COMn.held and
// sends and answers nothing, so that the asker knows which frame was the
// last before a moment of its own (the recorder's PAUSE), until ReleaseLine
// lets it go on. A device starting clears a hold left behind.
void HoldLine(int port);
// True once the device holds the line, with the number of its last frame
// sent (-1 before the first); false while it does not hold it.
bool ReadNumberHeld(int port, long* number);
void ReleaseLine(int port);
// A held line let through one burst at a time: StepLine asks the device
// linked as COMn to send its next burst when it is due and to hold the line
// again right after it (COMn.held then names its frame); LineStepped is true
// once it has (and while no step is asked).
void StepLine(int port);
bool LineStepped(int port);

// Stops the thread, closes the pseudo-terminal and removes the link.
void Stop(Device* device);

}  // namespace devsim
