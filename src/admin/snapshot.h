#pragma once
// The admin tool looks at a game through the store's read-only snapshot.
#include "store/game_snapshot.h"

namespace admin {

using store::LoadSnapshot;
using store::NodeEntry;
using store::NodeRun;
using store::NodeRunState;
using store::NodesPlaying;
using store::ReadNewsLines;
using store::Snapshot;

}  // namespace admin
