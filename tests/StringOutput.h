#pragma once

#include <string>

#include "Errors.h"
#include "Output.h"

// Keeps everything written in memory; fails once more than Limit bytes were asked for.
class TStringOutput final : public Raskelt::IOutput {
public:
    std::string Text;
    size_t Limit = std::string::npos;

    void Write(std::string_view text) override {
        if (Text.size() + text.size() > Limit)
            throw Raskelt::TWriteFileError("No space left on device");
        Text.append(text);
    }
};
