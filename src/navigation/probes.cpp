#include "navigation/probes.h"

namespace navigation {

void LaunchProbe(Game&) {}

}  // namespace navigation
