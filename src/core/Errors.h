#pragma once

#include <stdexcept>
#include <string>

namespace Raskelt {

// Base of every error the core raises; what() is the text shown to the user.
class TRaskeltError : public std::runtime_error {
public:
    explicit TRaskeltError(const std::string& message, std::string reason = {})
        : std::runtime_error(message), FReason(std::move(reason)) {}
    // The system's or the library's own words for the cause, may be empty.
    const std::string& Reason() const { return FReason; }

private:
    std::string FReason;
};

// A font that cannot be found, read or used.
class TFontError : public TRaskeltError {
public:
    using TRaskeltError::TRaskeltError;
};

// An output file that could not be created or written; the target is left as it was.
class TFileError : public TRaskeltError {
public:
    using TRaskeltError::TRaskeltError;
};

// An output file that cannot be created: "Unable to Create File".
class TCreateFileError : public TFileError {
public:
    explicit TCreateFileError(std::string reason)
        : TFileError("Unable to Create File", std::move(reason)) {}
};

// A write, sync, close or rename that failed: "Unable to Write File".
class TWriteFileError : public TFileError {
public:
    explicit TWriteFileError(std::string reason)
        : TFileError("Unable to Write File", std::move(reason)) {}
};

// A file name that gives no usable symbol name; the reason names the file and what is wrong.
class TSymbolError : public TRaskeltError {
public:
    explicit TSymbolError(std::string reason = {})
        : TRaskeltError("Unable to derive a symbol name from the file name", std::move(reason)) {}
};

// A conversion stopped on request before it was complete; the target is left as it was.
class TCancelledError : public TRaskeltError {
public:
    TCancelledError() : TRaskeltError("Conversion cancelled") {}
};

} // namespace Raskelt
