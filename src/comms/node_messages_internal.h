#pragma once
// Message-file housekeeping shared inside the comms folder.
#include <string>

namespace store {
class Store;
}

namespace comms {

// NODEMSG<node>.VTL, where other nodes append.
std::string NodeMessageFile(const store::Store& store, int node);
// NODEMSG<node>.TAK, the batch this node has taken over and is showing.
std::string TakenMessageFile(const store::Store& store, int node);
// Deletes whatever waits for `node` unshown (an earlier caller's messages).
void DiscardNodeMessages(const store::Store& store, int node);

}  // namespace comms
