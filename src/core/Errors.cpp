/*
 * Builds an error from an errno value, taking the strerror text as its reason at construction.
 */
#include "Errors.h"

#include <cstring>

namespace Raskelt {

// FReasonText is made from FReason, which must stay declared before it.
TRaskeltError::TRaskeltError(const TMessage& what, std::string path, int errorNumber)
    : std::runtime_error(what.Text()), FWhat(what),
      FReason(std::string(std::strerror(errorNumber))), FReasonText(FReason.Text()),
      FPath(std::move(path)), FErrorNumber(errorNumber) {}

} // namespace Raskelt
