// Version of each product and edition: shown on the start screen, written in
// the settings file's version line and in the data file's tag line.
#pragma once

struct VersionRecord {
  char text[8];    // "x.yy"
  char digits[4];  // "xyy"
};

// Records 0 to 8 the mapping edition, 9 to 17 the navigation edition, each in
// the order MG601, RI61-RE2, RI61-DI2, RA31-VE2, RI38, DI34-3, RI38-VI2,
// RI38-4, CS-21.
extern const VersionRecord gVersionTable[18];

// The record of a product (a gProduct value) in an edition (gNavEdition).
const VersionRecord* GetVersionRecord(int product, int navEdition);
