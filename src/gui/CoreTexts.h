#pragma once

#include <string>

#include <QString>

#include "Errors.h"

namespace Raskelt {

// A text of the core in the window's language: filled again from its template's translation,
// with the translated roles and the plural form of its count, when a template of the core made it
// and the translation has it; decimal numbers take the locale's sign ("0,5"). Otherwise the text
// as it stands.
QString WindowText(const std::string& text);

// The error's what(), translated so.
std::string TranslatedWhat(const TRaskeltError& error);
// "PATH: REASON" beneath what() in a message box, the reason translated so.
std::string TranslatedDetail(const TRaskeltError& error);
// "PATH: WHAT: REASON" on one line, translated so.
std::string TranslatedErrorText(const TRaskeltError& error);

} // namespace Raskelt
