#pragma once

#include <string_view>

namespace Raskelt {

// A sink for the generated text; Write throws TWriteFileError when the bytes cannot be kept.
class IOutput {
public:
    virtual ~IOutput() = default;
    virtual void Write(std::string_view text) = 0;
};

} // namespace Raskelt
