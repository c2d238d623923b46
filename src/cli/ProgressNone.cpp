/*
 * Gives a conversion a default-made TProgress, adding no progress reporting itself.
 */
#include "Progress.h"

namespace Raskelt {

TProgress ConversionProgress() {
    return {};
}

} // namespace Raskelt
