#pragma once

#include "Settings.h"

// The settings of a document over the font and the range, all else at its default.
inline Raskelt::TSettings SettingsOf(const Raskelt::TFont& font, int first = 0x20,
                                     int last = 0xFF) {
    Raskelt::TSettings settings;
    settings.Font = font;
    settings.FirstChar = first;
    settings.LastChar = last;
    return settings;
}
