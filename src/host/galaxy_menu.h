#pragma once
// Which galaxy a caller plays in: the one a board or page named, the only one, or the
// caller's pick from a short menu that says how many play in each.
#include <string_view>

#include "host/caller_io.h"
#include "host/galaxy.h"

namespace host {

// The galaxy to play in; nullptr when the caller left or picked none in three tries.
Galaxy* ChooseGalaxy(CallerIo& io, const Galaxies& galaxies, std::string_view named);

}  // namespace host
