#pragma once

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "Messages.h"

namespace Raskelt {

// Base of every error the core raises: what failed (what()), the file it failed on and the
// cause, in the system's words when errno gave it. ErrorText makes the one line shown to users.
class TRaskeltError : public std::runtime_error {
public:
    // What failed, with the cause in words (may be empty) and no file.
    explicit TRaskeltError(const std::string& message, std::string reason = {})
        : std::runtime_error(message), FReason(std::move(reason)) {}
    // What failed on path, with the cause in words.
    TRaskeltError(const std::string& message, std::string path, std::string reason)
        : std::runtime_error(message), FReason(std::move(reason)), FPath(std::move(path)) {}
    // What failed on path, with the system's error number; the reason is its strerror text.
    TRaskeltError(const std::string& message, std::string path, int errorNumber);
    // What failed, with the path, reason and error number of the failure beneath it.
    TRaskeltError(const std::string& message, const TRaskeltError& cause)
        : std::runtime_error(message), FReason(cause.FReason), FPath(cause.FPath),
          FErrorNumber(cause.FErrorNumber) {}

    // The system's or the library's own words for the cause, may be empty.
    const std::string& Reason() const { return FReason; }
    // The file the failure concerns, as the user named it; empty when none.
    const std::string& Path() const { return FPath; }
    // The errno behind the failure; 0 when the system gave none.
    int ErrorNumber() const { return FErrorNumber; }

private:
    std::string FReason;
    std::string FPath;
    int FErrorNumber = 0;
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

// An output file that cannot be created: CoreText::UnableToCreateFile.
class TCreateFileError : public TFileError {
public:
    explicit TCreateFileError(std::string reason)
        : TFileError(CoreText::UnableToCreateFile, std::move(reason)) {}
    TCreateFileError(std::string path, std::string reason)
        : TFileError(CoreText::UnableToCreateFile, std::move(path), std::move(reason)) {}
    TCreateFileError(std::string path, int errorNumber)
        : TFileError(CoreText::UnableToCreateFile, std::move(path), errorNumber) {}
};

// A write, sync, close or rename that failed: CoreText::UnableToWriteFile.
class TWriteFileError : public TFileError {
public:
    explicit TWriteFileError(std::string reason)
        : TFileError(CoreText::UnableToWriteFile, std::move(reason)) {}
    TWriteFileError(std::string path, std::string reason)
        : TFileError(CoreText::UnableToWriteFile, std::move(path), std::move(reason)) {}
    TWriteFileError(std::string path, int errorNumber)
        : TFileError(CoreText::UnableToWriteFile, std::move(path), errorNumber) {}
};

// A rename that failed after the files before it were put in place (within one file system it
// does not happen): Path() is the file that failed, Reason() its cause and which files are
// already new and which are still old. Only the files of NewFiles() were replaced.
class TPartlyWrittenError : public TWriteFileError {
public:
    TPartlyWrittenError(std::string path, std::string reason, std::vector<std::string> newFiles,
                        std::vector<std::string> oldFiles)
        : TWriteFileError(std::move(path), std::move(reason)), FNew(std::move(newFiles)),
          FOld(std::move(oldFiles)) {}
    const std::vector<std::string>& NewFiles() const { return FNew; }
    const std::vector<std::string>& OldFiles() const { return FOld; }

private:
    std::vector<std::string> FNew;
    std::vector<std::string> FOld;
};

// A file name that gives no usable symbol name; the reason names the file and what is wrong.
class TSymbolError : public TRaskeltError {
public:
    explicit TSymbolError(std::string reason = {})
        : TRaskeltError("Unable to derive a symbol name from the file name", std::move(reason)) {}
};

// Memory ran out: what() says what was being done, on which file: "out of memory reading p.json".
// Every target is left as it was.
class TOutOfMemoryError : public TRaskeltError {
public:
    explicit TOutOfMemoryError(const std::string& doing)
        : TRaskeltError("out of memory " + doing) {}
};

// Does work and gives what it returns; a std::bad_alloc it throws becomes
// TOutOfMemoryError(doing).
template <typename Work> decltype(auto) NamingOutOfMemory(const std::string& doing, Work&& work) {
    try {
        return work();
    } catch (const std::bad_alloc&) {
        throw TOutOfMemoryError(doing);
    }
}

// A conversion stopped on request before it was complete; the target is left as it was.
class TCancelledError : public TRaskeltError {
public:
    TCancelledError() : TRaskeltError("Conversion cancelled") {}
};

} // namespace Raskelt
