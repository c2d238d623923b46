#pragma once

#include <functional>
#include <string>

#include "Errors.h"

namespace Raskelt {

// Words a message in one language: the English of Text(), or the window's.
using TWording = std::function<std::string(const TMessage&)>;

// The error as one line: "PATH: WHAT: REASON", each part left out when empty
// ("out.c: Unable to Write File: No space left on device"), the messages worded by word.
std::string ErrorText(const TRaskeltError& error, const TWording& word = {});

// What a message box shows beneath what(): "PATH: REASON" ("out.c: Permission denied").
std::string ErrorDetail(const TRaskeltError& error, const TWording& word = {});

// The text with control characters shown as \xNN, so that a message stays on one line.
std::string OneLine(const std::string& text);
// The message with control characters in its plain words shown so.
TMessage OneLine(const TMessage& message);

} // namespace Raskelt
