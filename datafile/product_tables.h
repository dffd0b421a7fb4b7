// Per-product facts of the data file, indexed by the product's place in the
// order MG601, RI61-RE2, RI61-DI2, RA31-VE2, RI38, DI34-3, RI38-VI2, RI38-4,
// CS-21.
#pragma once

enum {
  ORD_MG601,
  ORD_RI61RE2,
  ORD_RI61DI2,
  ORD_RA31,
  ORD_RI38,
  ORD_DI34,
  ORD_RI38VI2,
  ORD_RI384,
  ORD_CS21,
  ORD_COUNT
};

// The running product's place; RI61-DI2 for an unknown selector.
int ProductOrdinal();
