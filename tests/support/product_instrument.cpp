/*
 * Starts the simulator of a product's instrument on COM<port>. Both RI61 products share one
 * simulator in stream mode, with two coils for RE2. Four products share the RA31-family simulator,
 * told apart by instrument name. RI384, MG601 and CS21 each have their own. Any other product gets
 * nullptr and an error.
 */
#include "product_instrument.h"

#include "common/product.h"
#include "tools/devsim/cs21.h"
#include "tools/devsim/mg601.h"
#include "tools/devsim/ra31_family.h"
#include "tools/devsim/ri384.h"
#include "tools/devsim/ri61.h"

devsim::Device* StartProductInstrument(int product, int port, std::string* error) {
  switch (product) {
    case PRODUCT_RI61DI2:
    case PRODUCT_RI61RE2: {
      devsim::RI61Options o;
      o.port = port;
      o.mode = "stream";
      o.product = product == PRODUCT_RI61RE2 ? "re2" : "di2";
      // Two coils, as the program reads by default.
      if (product == PRODUCT_RI61RE2) o.coils = 2;
      return devsim::StartRI61(o, error);
    }
    case PRODUCT_RA31:
    case PRODUCT_RI38:
    case PRODUCT_DI34:
    case PRODUCT_RI38VI2: {
      devsim::RA31FamilyOptions o;
      o.port = port;
      // The last branch can only be PRODUCT_RI38VI2, since no other product reaches this case.
      o.instrument = product == PRODUCT_RA31   ? "ra31"
                     : product == PRODUCT_RI38 ? "ri38"
                     : product == PRODUCT_DI34 ? "di34"
                                               : "ri38vi2";
      return devsim::StartRA31Family(o, error);
    }
    case PRODUCT_RI384: {
      devsim::RI384Options o;
      o.port = port;
      return devsim::StartRI384(o, error);
    }
    case PRODUCT_MG601: {
      devsim::MG601Options o;
      o.port = port;
      return devsim::StartMG601(o, error);
    }
    case PRODUCT_CS21: {
      devsim::CS21Options o;
      o.port = port;
      return devsim::StartCS21(o, error);
    }
  }
  *error = "no such product";
  return nullptr;
}
