#include "maintenance/maintenance.h"

namespace maintenance {

// The daily economy run comes later; until then /M opens the files and ends cleanly.
void RunMaintenance(Game&) {}

}  // namespace maintenance
