// Channel pens: one set per channel, spread over the slots the RI38-4 and
// CS-21 displays draw with.
#include <gtest/gtest.h>

#include <vector>

#include "common/product.h"
#include "displays/displays.h"
#include "map/map_services.h"

namespace {

std::vector<int> FilledSlots() {
  std::vector<int> slots;
  for (int i = 0; i < MAP_CHANNEL_SLOTS; ++i)
    if (gChannelPens[i] && gChannelThinPens[i] && gChannelBrushes[i]) slots.push_back(i);
  return slots;
}

TEST(ChannelPens, SlotsFollowTheProduct) {
  struct Case {
    int product;
    std::vector<int> slots;
    std::vector<int> barI;
  };
  const Case cases[] = {
      {PRODUCT_RI61DI2, {0, 1, 2, 3, 4, 5, 6, 7}, {}},
      {PRODUCT_RI384, {0, 2, 4, 6, 8, 10, 12, 14}, {0, 4, 8, 12}},
      {PRODUCT_CS21, {0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    gProduct = c.product;
    CreateChannelPens(1);  // deletes what the previous case made
    EXPECT_EQ(FilledSlots(), c.slots) << c.product;
    for (size_t i = 0; i < c.barI.size(); ++i) EXPECT_EQ(gBarIChannels[i], c.barI[i]) << c.product;
  }
}

}  // namespace
