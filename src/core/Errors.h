#pragma once

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "Messages.h"

namespace Raskelt {

// Base of every error the core raises: what failed (what(), WhatMessage()), the file it failed
// on and the cause, in the system's words when errno gave it. ErrorText makes the one line shown
// to users.
class TRaskeltError : public std::runtime_error {
public:
    // What failed, with the cause in words (may be empty) and no file.
    explicit TRaskeltError(const TMessage& what, TMessage reason = {})
        : std::runtime_error(what.Text()), FWhat(what), FReason(std::move(reason)),
          FReasonText(FReason.Text()) {}
    // What failed on path, with the cause in words.
    TRaskeltError(const TMessage& what, std::string path, TMessage reason)
        : std::runtime_error(what.Text()), FWhat(what), FReason(std::move(reason)),
          FReasonText(FReason.Text()), FPath(std::move(path)) {}
    // What failed on path, with the system's error number; the reason is its strerror text.
    TRaskeltError(const TMessage& what, std::string path, int errorNumber);
    // What failed, with the path, reason and error number of the failure beneath it.
    TRaskeltError(const TMessage& what, const TRaskeltError& cause)
        : std::runtime_error(what.Text()), FWhat(what), FReason(cause.FReason),
          FReasonText(cause.FReasonText), FPath(cause.FPath), FErrorNumber(cause.FErrorNumber) {}

    // What failed, as a message to word: what() is its English text.
    const TMessage& WhatMessage() const { return FWhat; }
    // The cause as a message to word; the system's or the library's own words are plain.
    const TMessage& ReasonMessage() const { return FReason; }
    // The cause in English, may be empty.
    const std::string& Reason() const { return FReasonText; }
    // The file the failure concerns, as the user named it; empty when none.
    const std::string& Path() const { return FPath; }
    // The errno behind the failure; 0 when the system gave none.
    int ErrorNumber() const { return FErrorNumber; }

private:
    TMessage FWhat;
    TMessage FReason;
    std::string FReasonText;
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
    explicit TCreateFileError(TMessage reason)
        : TFileError(CoreText::UnableToCreateFile, std::move(reason)) {}
    TCreateFileError(std::string path, TMessage reason)
        : TFileError(CoreText::UnableToCreateFile, std::move(path), std::move(reason)) {}
    TCreateFileError(std::string path, int errorNumber)
        : TFileError(CoreText::UnableToCreateFile, std::move(path), errorNumber) {}
};

// A write, sync, close or rename that failed: CoreText::UnableToWriteFile.
class TWriteFileError : public TFileError {
public:
    explicit TWriteFileError(TMessage reason)
        : TFileError(CoreText::UnableToWriteFile, std::move(reason)) {}
    TWriteFileError(std::string path, TMessage reason)
        : TFileError(CoreText::UnableToWriteFile, std::move(path), std::move(reason)) {}
    TWriteFileError(std::string path, int errorNumber)
        : TFileError(CoreText::UnableToWriteFile, std::move(path), errorNumber) {}
};

// A rename that failed after the files before it were put in place (within one file system it
// does not happen): Path() is the file that failed, Reason() its cause and which files are
// already new and which are still old. Only the files of NewFiles() were replaced.
class TPartlyWrittenError : public TWriteFileError {
public:
    TPartlyWrittenError(std::string path, TMessage reason, std::vector<std::string> newFiles,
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
    explicit TSymbolError(TMessage reason = {})
        : TRaskeltError(CoreText::UnableToDeriveSymbol, std::move(reason)) {}
};

// Memory ran out: what() says what was being done, on which file: "out of memory reading p.json".
// Every target is left as it was.
class TOutOfMemoryError : public TRaskeltError {
public:
    explicit TOutOfMemoryError(const TMessage& doing)
        : TRaskeltError(TMessage(CoreText::OutOfMemory, {{"doing", doing}})) {}
};

// Does work and gives what it returns; a std::bad_alloc it throws becomes
// TOutOfMemoryError(doing).
template <typename Work> decltype(auto) NamingOutOfMemory(const TMessage& doing, Work&& work) {
    try {
        return work();
    } catch (const std::bad_alloc&) {
        throw TOutOfMemoryError(doing);
    }
}

// A conversion stopped on request before it was complete; the target is left as it was.
class TCancelledError : public TRaskeltError {
public:
    TCancelledError() : TRaskeltError(CoreText::Cancelled) {}
};

} // namespace Raskelt
