#pragma once
// What the host reads and changes of the game's node table (NODES.VTL): which running
// node plays a given player, the record of a node whose door the host had to kill,
// and the process that holds a node when it is not one of the host's own.
#include <string>

namespace host {

// The running node (1..8) whose player's BBS name is `key` (upper case); 0 for none.
int NodeOfPlayer(const std::string& directory, const std::string& key);

// Empties node `node`'s record as a record transaction of the store, as the game's own
// changes are made. False when the file could not be changed or the record stayed locked
// past the store's wait.
bool ClearNodeRecord(const std::string& directory, int node);

// Sends `signal` to the processes (of this user, other than the host) that hold node
// `node`'s lock; false when none was found.
bool SignalNodeHolder(const std::string& directory, int node, int signal);

}  // namespace host
