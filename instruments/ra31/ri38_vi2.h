// RI38-VI2 acquisition as the data file reaches it.
#pragma once

// The six calibration records "O1" to "O6" (current and previous offset of
// each channel) at the data file's end.
void WriteRI38VI2OffsetRecords();
