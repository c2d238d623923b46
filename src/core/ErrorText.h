#pragma once

#include <string>

#include "Errors.h"

namespace Raskelt {

// The error as one line: "PATH: WHAT: REASON", each part left out when empty
// ("out.c: Unable to Write File: No space left on device").
std::string ErrorText(const TRaskeltError& error);

// What a message box shows beneath what(): "PATH: REASON" ("out.c: Permission denied").
std::string ErrorDetail(const TRaskeltError& error);

// The text with control characters shown as \xNN, so that a message stays on one line.
std::string OneLine(const std::string& text);
// The message with control characters in its plain words shown so.
TMessage OneLine(const TMessage& message);

} // namespace Raskelt
