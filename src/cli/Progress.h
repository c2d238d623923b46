#pragma once

#include "Generate.h"

namespace Raskelt {

// What raskelt-cli is told of a conversion's progress: nothing on a terminal; the page's
// progress bar where the program runs inside the page.
TProgress ConversionProgress();

} // namespace Raskelt
