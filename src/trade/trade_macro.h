#pragma once
// The keyboard macro (V) and the trading macro (VT).
struct Game;

namespace trade {

void RecordKeyboardMacro(Game& g);
void CreateTradingMacro(Game& g);

}  // namespace trade
