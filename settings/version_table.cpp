/*
 * Looks up a product's version strings. A linear search finds the product's position in a fixed
 * order of nine, and an unknown product keeps position 2, the RI61-DI2. The navigation edition
 * adds 9 to reach the second half of the table.
 */
#include "settings/version_table.h"

#include "common/product.h"

const VersionRecord gVersionTable[18] = {
    {"1.01", "101"}, {"1.09", "109"}, {"2.30", "230"}, {"2.30", "230"}, {"2.15", "215"},
    {"2.14", "214"}, {"2.29", "229"}, {"1.00", "100"}, {"1.00", "100"},
    {"1.10", "110"}, {"1.00", "100"}, {"2.25", "225"}, {"2.20", "220"}, {"2.00", "200"},
    {"2.15", "215"}, {"2.20", "220"}, {"1.00", "100"}, {"1.00", "100"},
};

const VersionRecord* GetVersionRecord(int product, int navEdition) {
  static const int kProducts[9] = {PRODUCT_MG601, PRODUCT_RI61RE2, PRODUCT_RI61DI2,
                                   PRODUCT_RA31,    PRODUCT_RI38,    PRODUCT_DI34,
                                   PRODUCT_RI38VI2, PRODUCT_RI384,   PRODUCT_CS21};
  int index = 2;  // an unknown product is served as the default one
  for (int i = 0; i < 9; i++) {
    if (kProducts[i] == product) index = i;
  }
  return &gVersionTable[(navEdition ? 9 : 0) + index];
}
