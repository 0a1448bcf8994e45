#pragma once
// Names the tool shows for numbers stored in records.
#include <string>
#include <string_view>

#include "admin/snapshot.h"

namespace admin {

// The device kind's name, "Nothing" for 0, "kind N" for a number outside the catalog.
std::string DeviceName(int kind);
// The drone program's name ("Defensive" ... "Guard Planet/Port"), "program N" otherwise.
std::string DroneProgramName(int program);
// "nobody", the owner's alias in proper case, or "player N (free)" / "player N (outside)".
std::string OwnerName(const Snapshot& s, int owner);

}  // namespace admin
