#include "navigation/scans.h"

namespace navigation {

void SensorScan(Game&) {}
void ScanObject(Game&) {}

}  // namespace navigation
