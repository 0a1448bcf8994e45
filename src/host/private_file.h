#pragma once
// The host's own files (accounts, the SSH key, drop files) hold what no other user may
// read, and a crash must never leave half of one: each is written under a temporary name
// with mode 0600, synced, and renamed over the old.
#include <string>

namespace host {

// False with `error` naming the file when it could not be written; the old file stays.
bool WriteFileAtomically(const std::string& path, const std::string& text, std::string& error);

}  // namespace host
