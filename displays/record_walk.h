// A walk backwards through the open data file, one fixed-length record at a
// time, for the reloads. Records are read by position under the writer's
// lock, so the recording threads go on writing at the end meanwhile.
#pragma once

#include <windows.h>

#include <vector>

#include "datafile/datafile.h"

struct BackwardWalk {
  int length = 0;         // gRecordLength when the walk began
  DWORD position = 0;     // start of the record returned last
  DWORD chunkStart = 0;   // the bytes read ahead, ending at chunkEnd
  DWORD chunkEnd = 0;
  std::vector<char> chunk;
};

// Starts at the end of the open data file. False when no file is open or
// the record length cannot be one of a data file.
bool StartBackwardWalk(BackwardWalk* walk);
// The record before the one returned last, with a NUL in place of its LF
// (record holds DATAFILE_MAX_RECORD + 1 bytes). False at the file's start,
// when the file cannot be read, and at a record whose last byte is not an
// LF: the file does not hold records of this length there, and nothing
// further back is read as one of them.
bool PreviousRecord(BackwardWalk* walk, char* record);
