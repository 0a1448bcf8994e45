#include "host/descriptor_budget.h"

#include <sys/resource.h>

#include "host/admission.h"

namespace host {

namespace {

// The listeners, the log, the signal descriptor, the account and game files.
constexpr long kBase = 64;
// A connection with its event descriptor and the copies and pollers of its protocol.
constexpr long kPerPlace = 8;
// A call in the game: its connection, the door's line, its pid and its node lock.
constexpr long kPerNode = 12;
constexpr long kMostNodes = 8;

}  // namespace

long RaiseDescriptorLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 0;
  if (limit.rlim_cur < limit.rlim_max) {
    rlimit raised = limit;
    raised.rlim_cur = limit.rlim_max;
    if (setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
  }
  return limit.rlim_cur == RLIM_INFINITY ? 1L << 30 : static_cast<long>(limit.rlim_cur);
}

long DescriptorsNeeded(const HostSettings& settings) {
  return kBase + kPerPlace * (settings.maxLogins + PagePlacesFor(settings.maxLogins)) + kPerNode * kMostNodes;
}

std::string DescriptorProblem(const HostSettings& settings, long limit) {
  const long needed = DescriptorsNeeded(settings);
  if (needed <= limit) return {};
  return "MAXLOGINS " + std::to_string(settings.maxLogins) + " needs up to " + std::to_string(needed) +
         " open files, but the host may open only " + std::to_string(limit) +
         "; lower MAXLOGINS or raise the limit (LimitNOFILE in the service unit, ulimit -n)";
}

}  // namespace host
