// An MG601 gradiometer on a pseudo-terminal: one "$PBAR,<s1>,<s2>" sentence
// per reading (nT/m, one or two sensors), CR LF, unpolled; it never reads.
// The field's faults come from the shared scenarios (silence, pulled cable,
// garbage, overlong lines, bad checksums, LF-only ends) and from the options
// below (sentences cut short).
#pragma once

#include <string>
#include <vector>

#include "devsim.h"

namespace devsim {

struct MG601Options {
  int port = 0;            // n of COMn to link (0: no link, use the slave path)
  double rateHz = 10.0;    // sentences a second
  int sensors = 2;         // 1: field 2 only
  bool checksum = false;   // end each sentence with "*hh"
  int cutEvery = 0;        // every n-th sentence is cut short before its end (0: never)
  bool numbered = false;   // sensor 1 reads the sentence's number (see MG601SentenceNumber)
  Scenario scenario = Scenario::Normal;
};

Device* StartMG601(const MG601Options& options, std::string* error);

// "--rate", "--sensors" (1 or 2), "--checksum" ("1"), "--cut-every"; false
// for another option or a bad value.
bool ParseMG601Option(const std::string& option, const std::string& value, MG601Options* options);

// The text of every whole sentence sent so far, from '$' to before the CR
// (cut sentences are not listed).
std::vector<std::string> MG601SentencesSent(Device* device);

// The sentence text of reading n: values that sweep the default readings
// scale (0..500 nT/m) slowly, sensor 2 out of step with sensor 1.
std::string MG601SentenceText(long n, int sensors);

// The sentence text numbered as the count n.
std::string NumberMG601Sentence(const std::string& text, long n);
// A numbered sentence's number (the count of sentences made before it, cut
// ones included): its sensor 1 value, which the program's record keeps from
// column 3 on as ",<s1>,<s2>". `record` holds the record's first 16 columns;
// -1 for a record that is no numbered reading.
long MG601SentenceNumber(const char* record);

}  // namespace devsim
