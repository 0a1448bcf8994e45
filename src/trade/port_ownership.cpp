#include "trade/port_ownership.h"

namespace trade {

// Port purchases come with port ownership and the Trader's Guild.
void PortPurchasingInformation(Game&, store::ColonyRecord&) {}

}  // namespace trade
