#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Output.h"

namespace Raskelt {

// An output file that replaces its target only when complete: the bytes go to a temporary file
// beside the target, which Commit flushes to disk and renames over it. Until then, and whenever
// anything fails, the target is left exactly as it was; an uncommitted temporary file is removed.
// This is the one unit that holds the platform's file calls.
class TSafeFile final : public IOutput {
public:
    // Removes the temporary files of the writes under way, if any; safe to call from a signal
    // handler, so that an interrupted program leaves nothing behind.
    static void RemovePending() noexcept;
    // True while files are being renamed into place (CommitTogether), when a signal handler on any
    // thread must leave them alone: the signal is then kept, and raised again once the last
    // rename is done. Safe to call from a signal handler.
    static bool DeferSignal(int signal) noexcept;

    // Creates the temporary file beside the file that target names (through links, which are
    // kept); throws TCreateFileError, whose path is target as given.
    explicit TSafeFile(std::string target);
    ~TSafeFile() override;
    TSafeFile(const TSafeFile&) = delete;
    TSafeFile& operator=(const TSafeFile&) = delete;

    // Buffers the text; throws TWriteFileError when the file cannot take it.
    void Write(std::string_view text) override;
    // Writes out the buffer, syncs, closes and renames over the target; throws TWriteFileError.
    // When proceed is given and says false once the file is on disk, the temporary file is
    // removed instead and TCancelledError thrown, the target left as it was.
    void Commit(const std::function<bool()>& proceed = {});

    // The two halves of Commit, for files put in place together (CommitTogether).
    // Writes out the buffer, syncs and closes the temporary file; throws TWriteFileError, having
    // removed it.
    void Finish();
    // Renames the finished temporary file over the target; throws TWriteFileError, having
    // removed it. The folder is not synced (SyncFolder).
    void PutInPlace();
    // Makes the renames in the target's folder durable; a folder that cannot be synced is
    // skipped, the file being complete either way.
    void SyncFolder() const;

    // The name as given.
    const std::string& Shown() const { return FShown; }
    // The folder of the file replaced or created.
    std::string Folder() const;
    // The path of the temporary file while it exists.
    const std::string& TempPath() const { return FTempPath; }

private:
    void Drain();
    // Writes all of the text to the temporary file.
    void WriteAll(std::string_view text);
    void Discard() noexcept;

    std::string FShown;
    std::string FTarget;
    std::string FTempPath;
    std::string FBuffer;
    int FDescriptor = -1;
    int FPendingSlot = -1; // this file's slot for RemovePending
    bool FCommitted = false;
    bool FFinished = false;
};

// Puts the files in place all together or not at all. Every file is finished first (written,
// synced, closed); then proceed, when given, is asked once: false removes every temporary file
// and throws TCancelledError. Only then are they renamed, in order, with the terminating signals
// held until the last rename is done, and their folders synced. A failure before the first
// rename leaves every target as it was (the error of that file); a rename failing after others
// throws TPartlyWrittenError naming the files already new and those still old.
void CommitTogether(const std::vector<TSafeFile*>& files,
                    const std::function<bool()>& proceed = {});

} // namespace Raskelt
