#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Writer.h"

// What the conversion fuzz target made of one input.
struct TConvertRun {
    bool Converted = false; // the conversion finished; otherwise the core refused it
    std::string Refusal;    // the refusal's message when refused
    std::string Fault;      // what is wrong with what was written; empty when it is sound
};

// Runs one input through the whole conversion as the fuzz target does. An input is setting lines,
// a blank line, and the bytes of the main font file:
//   "size=9\nfallback-file=1\nmap=0x80=U+2192\npreview=p.png\n\nSTARTFONT 2.1\n..."
// Each line is an option's long name, with "=VALUE" unless it is a flag, "depfile=NAME", or
// "cancel=N": the progress cancels from its Nth ask on. Files are written in a temporary folder
// under their plain names, over an output that is there before; a fallback names one of the
// fixture fonts by number (0 is the main font file itself).
TConvertRun RunConvert(const std::uint8_t* data, std::size_t size);

// What is wrong with a font source file written under the symbol in the storage with the count of
// table bytes: a header line that is not as written, a comment line that is no longer one (a
// control character, a backslash or "??/" at its end), an item that is not '\xNN', a comma
// missing or left after the last item, a line break other than CR LF; empty when it is sound.
std::string TableFault(std::string_view text, const std::string& symbol, Raskelt::TStorage storage,
                       std::uint64_t tableBytes);
