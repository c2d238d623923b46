#pragma once

#include <string_view>

#include "Output.h"

namespace Raskelt {

// The process's standard output as an IOutput: every Write goes straight to descriptor 1, so
// nothing waits in a buffer; a failed write (EPIPE too) throws TWriteFileError.
class TStdOutput final : public IOutput {
public:
    void Write(std::string_view text) override;
};

} // namespace Raskelt
