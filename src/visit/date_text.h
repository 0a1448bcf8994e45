#pragma once
// The date and time as logon news and the node table write them.
#include <string>

#include "doorkit/clock.h"

namespace visit {

// "05 Mar 94  14:07:09": day, month, two-digit year, two blanks, the time.
std::string DateTimeText(const doorkit::DateTime& when);

}  // namespace visit
