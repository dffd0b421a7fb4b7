// RI61-DI2 and RI61-RE2 acquisition: reader threads, frame decoding,
// normalization, nulling and the RI61-DI2 reading handler.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>

#include "instruments/shared/readings_per_record.h"
#include "ri61_re2.h"  // the RI61-RE2 decoders, pixel rows and handlers

// ---- Acquisition phases (gRI61Phase) ----
enum {
  RI61_PHASE_FILTER_FACTOR = -3,
  RI61_PHASE_OFFSET = -2,
  RI61_PHASE_NULLING = -1,
  RI61_PHASE_NORMALIZING = 0,
  RI61_PHASE_MEASURING = 1,
};

// ---- Frames on the wire ----
// 13 data bytes (letter, decade byte, four channel words, reference word,
// status byte) followed by 0x7F 0x7F.
enum {
  RI61_FRAME_BYTES = 13,
  RI61_FRAME_END = 0x7F,
  RI61_STORED_BYTES = 16,  // frame bytes after the rewrite kept in a reading record
};

// Which letters a reader accepts.
enum {
  RI61_LETTERS_PLAIN = 0,  // T D E F and the marked M N P Q
  RI61_LETTERS_WHEEL = 1,  // the same plus J K j k
};

// Frame detection state of one reader: a bounded buffer that falls into step
// with the stream after any noise.
struct RI61FrameScan {
  unsigned char buf[200];
  int index;  // last byte stored, -1 when empty
};

// Results of feeding one byte to the frame detector.
enum {
  RI61_SCAN_MORE = 0,        // nothing yet
  RI61_SCAN_FRAME = 1,       // a frame was accepted and copied out
  RI61_SCAN_REJECTED = 2,    // two end bytes with a letter outside the set
  RI61_SCAN_LONE_END = 3,    // a 0x7F at index 14 or more, not a frame end
  RI61_SCAN_RESTARTED = 4,   // the buffer overflowed and restarted
};

void ResetRI61FrameScan(RI61FrameScan* scan);
// Feeds one byte. On RI61_SCAN_FRAME the 13 frame bytes, the first 0x7F and a
// NUL are in out[0..14] and the scan has restarted.
int FeedRI61FrameByte(RI61FrameScan* scan, unsigned char byte, int letterSet, unsigned char out[15]);
int IsRI61FrameLetter(unsigned char letter, int letterSet);

// Handshake answer detector: 'O' arms, 'K' (polled) or 'V' (stream) while
// armed completes; anything else between them is ignored.
enum { RI61_ANSWER_NONE = -1, RI61_ANSWER_STREAM = 0, RI61_ANSWER_POLLED = 1 };
int FeedRI61HandshakeByte(int* armed, unsigned char byte);

// ---- Reader threads and hand-over ----
extern std::atomic<int> gRI61Handshake;        // 1 polled ("OK"), 0 stream ("OV"), -1 before any
extern HANDLE gRI61PollEvent;                  // manual-reset; set by the timer after each poll
extern std::atomic<int> gRI61PollReady;        // 1 while the polled reader can take the next poll
extern std::atomic<int> gRI61ResyncRequest;    // 1 asks the readers to repeat the handshake
extern int gRI61PollIntervalMs;                // 100
extern std::atomic<int> gRI61ReplyTimeoutMs;   // polled reader's wait
extern std::atomic<int> gInstrumentReaderState;  // 0 not opened, 2 running, 1 ended
extern std::atomic<int> gSoundEveryN;
extern std::atomic<int> gReadingCounter;
extern std::atomic<int> gRecordsPerMessage;
extern HANDLE gRI61WheelThread;

DWORD WINAPI RI61PolledReaderThread(LPVOID);
DWORD WINAPI RI61StreamReaderThread(LPVOID);
DWORD WINAPI RI61WheelReaderThread(LPVOID);
DWORD WINAPI RI61ASCIIReaderThread(LPVOID);
DWORD WINAPI RI61SimulatorThread(LPVOID);
int HandshakeRI61(char first, char second);
// Where a reader's bytes go while it resynchronises. A streaming instrument
// keeps sending frames through the handshake and the rest after it: they are
// readings, so the reader's frame detector takes them as well.
struct RI61ByteSink {
  void (*take)(void* context, unsigned char byte);
  void* context;
};
// Repeats the handshake after a watchdog request, rests a second, and clears
// the request. Without a sink the bytes waiting are purged first and nothing
// read meanwhile is kept; with one, nothing is purged and every byte read
// through the handshake and the rest goes to the sink too.
void ResynchroniseRI61(const RI61ByteSink* sink = nullptr);

// Builds one simulator frame (13 bytes) for the given time into the cycle.
void BuildRI61SimulatorFrame(unsigned char frame[13], DWORD msIntoCycle);

// ---- Decoding, normalization and nulling ----
extern double gNormRing[100];
extern int gRI61NormSamples;  // 98 (3 with the instrument simulator)
extern int gNormRingIndex;
extern double gNormRingSum;
extern double gNormRingMean;
extern double gNormFactor;
extern int gNormRingFull;
extern double gPrevNullValues[4];
extern double gNullSumsDI2[4];
extern int gNullCount;
extern int gNullSamplesDI2;  // 50

void DecodeRI61DI2Record(unsigned char* record, double channels[4], double* reference, uint32_t* status,
                         uint16_t* decade, uint32_t* letter, uint32_t* rangeFlag);
void DecodeRI61DI2StoredRecord(const unsigned char* record, double channels[4], const double nulls[4],
                               uint32_t* letter);
// The colour-map entry of a stored reading (the shown channel classed on the
// readings scale), or -1 without a colour map; nulls as the file holds them.
int RI61DI2StoredColorEntry(const unsigned char* stored, const double nulls[4]);
// A null value as its "%9.2f" field in the data file holds it.
double RI61RecordedNullValue(double value);
int AccumulateNormalizationSample();
void AccumulateRI61DI2Nulling(const double channels[4]);
void ApplyAmplitudeCompression(const double in[4], double out[4]);
void MapFourChannelsToPixels(const double values[4], int32_t profileY[4], int32_t barY[4]);
// One reference word into the rolling ring; returns the new mean (always
// over the full count).
double AdvanceRI61NormalizationRing(double reference);
// The ring mean as a record keeps it: bytes 10-11 the whole part, signed
// 16-bit high byte first, byte 12 the hundredths as a signed byte.
void StoreRI61RingMean(unsigned char* record, double mean);
double StoredRI61RingMean(const unsigned char* record);
// Empties the normalization ring (survey stop).
void ClearRI61NormalizationRing();

// The parts of the decoding the live and stored decoders share.
void RI61DI2DecadeFactors(unsigned decade, double factors[4]);
void RI61DI2RawChannels(const unsigned char* record, double channels[4]);
// Gains per channel and the normalization target for a letter; range flag 0
// for the fixed targets, 1 or 2 for the high-power ones.
void RI61DI2Gains(unsigned letter, int type, int coilSize, double reference, double gains[4], double* target,
                  uint32_t* rangeFlag);
// target / mean, or 1.0 when the mean cannot divide.
double RI61NormalizationFactor(double target, double mean);

// RI61-RE2 filter: inverse 0 turns a coefficient into the operator's filter
// factor, 1 a factor into the coefficient.
double ConvertFilterFactor(double value, int inverse);
// The filter terms as factors, as the header tail last wrote them.
extern double gFilterTermFactorLeft;
extern double gFilterTermFactorRight;

// ---- Reading handler ----
extern int gRecordSwitch;
extern int gNormalizationDone;
extern int gAdvanceStation;  // 1 = advance the station before the next recorded reading
extern const double gRI61CurrentFactors[3];

LRESULT OnRI61Reading(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Whether the reading with this letter is recorded, updating the Manual-mode
// toggle in *recordSwitch.
int RI61RecordSwitch(unsigned letter, int surveyMode, int* recordSwitch);
// Fills the 27-byte reading record: record bytes 0-15, tick, LF at lastIndex.
void BuildRI61DI2ReadingRecord(const unsigned char* recordBytes, DWORD tick, int lastIndex, char* out);
// Texts of the handler's fields.
void FormatRI61Battery(unsigned status, char* out, size_t size);
void FormatRI61Current(double reference, unsigned rangeFlag, char* out, size_t size);
char RI61ModeChar(unsigned letter);
int IsRI61MarkedLetter(unsigned letter);
void FormatElapsedTime(DWORD elapsedMs, char* out, size_t size);
// The recording time so far: gElapsedMs and its hours, minutes and seconds.
void UpdateElapsedTime();
