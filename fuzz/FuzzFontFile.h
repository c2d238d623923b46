#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// What the font-file fuzz target made of one input.
struct TFontFileRun {
    enum class TOutcome {
        Refused,  // the font or one of its glyphs was refused with a TFontError
        Measured, // the cell was too large to sample within the budget: only measured
        Converted // written in both modes
    };
    TOutcome Outcome = TOutcome::Refused;
    std::string Reason;         // the TFontError's reason when refused
    int Glyphs = 0;             // glyphs written per mode when converted
    bool EveryByteOnce = false; // each mode wrote every table byte once, as one '\xNN' item
};

// Runs one input through the glyph canvas and the writer as the fuzz target does.
TFontFileRun RunFontFile(const std::uint8_t* data, std::size_t size);
