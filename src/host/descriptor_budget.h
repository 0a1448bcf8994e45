#pragma once
// Descriptors: the host raises its soft limit to the hard one at start, and refuses
// settings whose places it could not all serve within it, instead of failing calls
// with "Too many open files" once they fill up.
#include <string>

#include "host/host_settings.h"

namespace host {

// Raises the soft descriptor limit as far as the hard limit allows; the limit now.
long RaiseDescriptorLimit();

// Descriptors the host may need at most with `settings` and every node busy.
long DescriptorsNeeded(const HostSettings& settings);

// Empty when `settings` fit within `limit` descriptors, else what the sysop is told.
std::string DescriptorProblem(const HostSettings& settings, long limit);

}  // namespace host
