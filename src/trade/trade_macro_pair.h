#pragma once
// Which commodity pays best to carry each way between two ports.
#include "store/comp.h"
#include "store/records.h"

namespace trade {

struct TradePair {
  int outbound = 0;  // commodity carried from X to Y; 0 when none pays
  int inbound = 0;   // from Y back to X
  store::Comp profit = 0;  // both best profits, as if every tradable unit were carried
};

// Per direction the commodity with the largest profit above 0, the lower number on a tie.
TradePair BestTradePair(const store::ColonyRecord& x, const store::ColonyRecord& y);

}  // namespace trade
