/*
 * Turns the running product selector into the ordinal the per-product tables index, and gives each
 * product's record length.
 */
#include "datafile/product_tables.h"

#include "common/product.h"
#include "datafile/datafile.h"

int ProductOrdinal() {
  switch (gProduct) {
    case PRODUCT_MG601: return ORD_MG601;
    case PRODUCT_RI61RE2: return ORD_RI61RE2;
    case PRODUCT_RI61DI2: return ORD_RI61DI2;
    case PRODUCT_RA31: return ORD_RA31;
    case PRODUCT_RI38: return ORD_RI38;
    case PRODUCT_DI34: return ORD_DI34;
    case PRODUCT_RI38VI2: return ORD_RI38VI2;
    case PRODUCT_RI384: return ORD_RI384;
    case PRODUCT_CS21: return ORD_CS21;
    default: return ORD_RI61DI2;
  }
}

int DataFileRecordLengthForProduct() {
  switch (ProductOrdinal()) {
    case ORD_RI384: return 47;
    case ORD_CS21: return 65;
    // The RA31 navigation edition writes 24-byte records, its mapping edition 27.
    case ORD_RA31: return gNavEdition ? 24 : 27;
    default: return 27;
  }
}
