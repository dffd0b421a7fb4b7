// The RA31-VE2, RI38, DI34-3 and RI38-VI2 on a pseudo-terminal. They take no
// commands: each streams its records as soon as it is on, the ASCII ones as
// 'T', status, value fields and CR, the RI38-VI2 as 14 binary bytes and
// FF FF. The operator's RECORD button and the RI38-VI2's orientation are
// played from the test (or stay as the options set them); the field's
// faults come from the shared scenarios and from the options below.
#pragma once

#include <string>
#include <vector>

#include "devsim.h"

namespace devsim {

struct RA31FamilyOptions {
  int port = 0;                     // n of COMn to link (0: no link, use the slave path)
  std::string instrument = "ra31";  // ra31, ri38, di34 or ri38vi2
  int recordBytes = 12;             // the RI38's 7 or 12
  double hz = 0.0;                  // records a second; 0: the instrument's own rate
  int burst = 1;                    // records that come at once, as from a busy line
  int status = -1;                  // status byte; -1: the instrument's usual one
  int noiseEvery = 0;               // every n-th record is followed by one without 'T' and a short line
  char dipole = 'V';                // RI38-VI2 orientation ('V' status 6, 'H' status 2)
  bool numbered = false;            // records carry their number (see RA31FamilyRecordNumber)
  // The values stand still (the levels the calibration checks count on)
  // instead of rising and falling over the survey.
  bool steady = false;
  Scenario scenario = Scenario::Normal;
};

Device* StartRA31Family(const RA31FamilyOptions& options, std::string* error);

// Takes one command-line option ("--instrument", "--record-bytes", "--hz",
// "--burst", "--status", "--noise-every", "--dipole"); false for another
// option or a bad value.
bool ParseRA31FamilyOption(const std::string& option, const std::string& value, RA31FamilyOptions* options);

// The RECORD button: the marker bit on the next `records` records (after at
// least one without it, as a released button).
void PressRA31Record(Device* device, int records = 3);
// The RI38-VI2 turned to the other dipole ('V' or 'H').
void SetRA31FamilyDipole(Device* device, char dipole);
// The record the instrument sends as its n-th (counting from 0), without
// its CR or FF FF: numbered, held steady, or over the survey, where the
// values lie inside the program's default display scales.
std::string RA31FamilyPlayedRecord(const RA31FamilyOptions& options, char dipole, long n, bool marker);
// Every whole record sent so far, in order, without its CR or FF FF.
std::vector<std::string> RA31FamilyRecordsSent(Device* device);

// Numbers a record (without its CR or FF FF) as the count n: an ASCII
// record in its value digits, the RI38-VI2's in word F.
void NumberRA31FamilyRecord(std::string* record, long n);
// A numbered record's number (the count of records made before it), from
// the record's first bytes as the data file keeps them; -1 for a record
// that is not numbered. The ASCII records carry it in their value digits
// (modulo 10^9, or 10^4 in the RI38's 7-byte records), the RI38-VI2 in word
// F as two base-100 digits (modulo 10^4); `previous` is the number of the
// record before, so a number carried modulo is made whole again.
long RA31FamilyRecordNumber(const char* record, bool vi2, long previous);

}  // namespace devsim
