#pragma once

#include <string>
#include <string_view>

#include "Output.h"

namespace Raskelt {

// An output that compares the bytes written with those of a file on disk instead of writing
// them, reading the file as the text comes; the file is never changed.
class TFileComparison final : public IOutput {
public:
    // Opens the file if it exists; throws TFileError ("Unable to read file") for one that exists
    // but cannot be read.
    explicit TFileComparison(std::string path);
    ~TFileComparison() override;
    TFileComparison(const TFileComparison&) = delete;
    TFileComparison& operator=(const TFileComparison&) = delete;

    void Write(std::string_view text) override;
    // False when the file does not exist.
    bool Exists() const { return FDescriptor >= 0; }
    // True when the file exists and holds exactly the bytes written, no more.
    bool Same();
    // True when the first difference is a line ending in LF alone where CR LF is written, as a
    // checkout that changes line ends leaves the file.
    bool LineFeedForCrLf() const { return FLineFeedForCrLf; }

private:
    // Reads up to size bytes of the file into the buffer; the count read, 0 at its end.
    size_t Read(char* into, size_t size);

    std::string FPath;
    int FDescriptor = -1;
    bool FDiffers = false;
    bool FLineFeedForCrLf = false;
};

} // namespace Raskelt
