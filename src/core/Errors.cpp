/*
 * Turns a system error number into words with strerror and keeps both with the path.
 */
#include "Errors.h"

#include <cstring>

namespace Raskelt {

TRaskeltError::TRaskeltError(const std::string& message, std::string path, int errorNumber)
    : std::runtime_error(message), FReason(std::strerror(errorNumber)), FPath(std::move(path)),
      FErrorNumber(errorNumber) {}

} // namespace Raskelt
