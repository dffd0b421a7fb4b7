// Which instrument and edition this copy of the program serves. Each product
// executable defines both (products/); every per-instrument choice switches
// on them.
#pragma once

enum {
  PRODUCT_MG601 = -4,
  PRODUCT_RI61RE2 = -2,
  PRODUCT_RI61DI2 = -1,
  PRODUCT_RA31 = 0,
  PRODUCT_RI38 = 3,
  PRODUCT_DI34 = 4,
  PRODUCT_RI38VI2 = 7,
  PRODUCT_RI384 = 8,
  PRODUCT_CS21 = 9,
};

// Fixed for a build; tests may set them before they start the program.
extern int gProduct;
extern int gNavEdition;
