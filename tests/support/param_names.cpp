/*
 * Gives a product and edition's program title as narrow text, or "product N" without one.
 */
#include "param_names.h"

#include "app/frame.h"

std::string ProductTitle(int product, int navEdition) {
  const WCHAR* title = GetProductTitle(product, navEdition);
  if (!title) return "product " + std::to_string(product);
  std::string out;
  for (; *title; ++title) out += static_cast<char>(*title);
  return out;
}
