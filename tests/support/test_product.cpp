// Tests that link the program start as the default product, mapping edition;
// a test may switch product before it starts the program.
#include "common/product.h"

int gProduct = PRODUCT_RI61DI2;
int gNavEdition = 0;
