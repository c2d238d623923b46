#pragma once

#include <string>

#include <QString>

#include "Errors.h"

namespace Raskelt {

// A message of the core in the window's language: its template's translation (in the plural
// form of its count) filled with its arguments, each message among them worded so in turn. A
// template without a translation keeps the core's English; plain words (paths, what the user
// typed, the system's reasons) stay as they are.
QString WindowText(const TMessage& message);

// The error's what(), translated so.
std::string TranslatedWhat(const TRaskeltError& error);
// "PATH: REASON" beneath what() in a message box, the reason translated so.
std::string TranslatedDetail(const TRaskeltError& error);
// "PATH: WHAT: REASON" on one line, translated so.
std::string TranslatedErrorText(const TRaskeltError& error);

} // namespace Raskelt
