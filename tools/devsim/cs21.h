// A CS-21 on a pseudo-terminal: it streams its "$PDLM" cycle unpolled (a
// '1' and a '2' sentence with four conductivity and in-phase values each,
// then an 'A' sentence with battery, temperature, pitch and roll) and never
// reads. The field's faults come from the shared scenarios (silence, pulled
// cable, garbage, bad checksums, overlong lines) and from cut sentences.
#pragma once

#include <string>
#include <vector>

#include "devsim.h"

namespace devsim {

struct CS21Options {
  int port = 0;            // n of COMn to link (0: no link, use the slave path)
  double rateHz = 15.0;    // sentences a second (three make a cycle)
  int cutEvery = 0;        // every n-th sentence is cut short without its end (0: never)
  double roll = 4.0;       // degrees; the instrument sways around these
  double pitch = -2.0;
  bool numbered = false;   // sentences carry their number (see CS21SentenceNumber)
  Scenario scenario = Scenario::Normal;
};

Device* StartCS21(const CS21Options& options, std::string* error);

// "--rate", "--cut-every", "--roll", "--pitch"; false for another option or
// a bad value.
bool ParseCS21Option(const std::string& option, const std::string& value, CS21Options* options);

// Every whole sentence sent so far, in order, from '$' up to the CR (cut
// sentences and those sent with a wrong checksum are not listed).
std::vector<std::string> CS21SentencesSent(Device* device);

// The body of sentence n (from '$', without checksum and line end):
// conductivities of tens to hundreds of mS/m and in-phase values of a few
// ppt, within the program's default display ranges.
std::string CS21SentenceBody(const CS21Options& options, long n);

// The sentence (from '$', without checksum) numbered as the count n: the
// time field of a '1' or '2' sentence; an 'A' sentence stays as it is.
std::string NumberCS21Sentence(const std::string& body, long n);
// A numbered sentence's number (the count of sentences made before it, cut
// ones included), from the sentence as the program's record keeps it
// (`sentence` starts at its '$'): the '1' and '2' sentences carry it as
// their time field, "SSSSSS.sss" for number SSSSSSsss. The 'A' sentence has
// no field to spare; the cycle fixes its number as the first after
// `previous` (the number before it) that leaves 2 divided by 3. -1 for
// anything else.
long CS21SentenceNumber(const char* sentence, long previous);

}  // namespace devsim
