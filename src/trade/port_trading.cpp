#include "trade/port_trading.h"

namespace trade {

// Trading comes with the port dialogues.
void DockAtPort(Game&, bool) {}

}  // namespace trade
