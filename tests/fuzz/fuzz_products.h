// The products and editions a file-reading target can be: the input picks
// one by what it starts with (a settings file's version line, a data file's
// tag), so seeds are real files; other inputs pick one by their length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/product.h"

namespace fuzz {

inline constexpr int kProducts[] = {PRODUCT_MG601, PRODUCT_RI61RE2, PRODUCT_RI61DI2, PRODUCT_RA31, PRODUCT_RI38,
                                    PRODUCT_DI34,  PRODUCT_RI38VI2, PRODUCT_RI384,   PRODUCT_CS21};
inline constexpr int kProductEditions = 2 * static_cast<int>(sizeof kProducts / sizeof kProducts[0]);

inline void SelectProductEdition(int index) {
  gProduct = kProducts[index / 2];
  gNavEdition = index % 2;
}

// Sets gProduct and gNavEdition to the first whose prefix(buffer) the input
// starts with (prefix returns its length), else by the input's length.
template <typename Prefix>
void SelectProductFor(const uint8_t* data, size_t size, Prefix prefix) {
  for (int i = 0; i < kProductEditions; ++i) {
    SelectProductEdition(i);
    char expected[64] = {};
    size_t length = prefix(expected);
    if (length > 0 && length <= size && std::memcmp(data, expected, length) == 0) return;
  }
  SelectProductEdition(static_cast<int>(size % kProductEditions));
}

}  // namespace fuzz
