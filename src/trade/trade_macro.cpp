#include "trade/trade_macro.h"

namespace trade {

// Both macros come with the macro dialogues.
void RecordKeyboardMacro(Game&) {}
void CreateTradingMacro(Game&) {}

}  // namespace trade
