#pragma once
// The keyboard macro (V) and the trading macro (VT).
namespace visit {
struct Game;
}

namespace trade {

void RecordKeyboardMacro(visit::Game& g);
void CreateTradingMacro(visit::Game& g);

}  // namespace trade
