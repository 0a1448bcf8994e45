#pragma once
// The daily run's entry in the worth history: every captain's worth as the ranking
// table counts it, under the new day's number.
namespace visit {
struct Game;
}

namespace maintenance {

void RecordWorthHistory(visit::Game& g);

}  // namespace maintenance
