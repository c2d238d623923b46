#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "Errors.h"
#include "Generate.h"
#include "Settings.h"

namespace Raskelt {

class IGlyphCanvas;

// Bad usage: settings or names that no conversion can take. what() names the fault and Path()
// the file it concerns, if any.
class TUsageError : public TRaskeltError {
public:
    using TRaskeltError::TRaskeltError;
};

// A file that a conversion would write is one it reads or writes under another role:
// "out.json: the output is the project file". Nothing has been written.
class TSameFileError : public TUsageError {
public:
    using TUsageError::TUsageError;
};

// One conversion: its settings and the files around them.
struct TConvertRequest {
    TSettings Settings;      // what to convert; Output and Preview name what is written
    std::string Project;     // the project file the settings were read from; empty for none
    std::string SaveProject; // write the settings as a project here instead ("-": standard
                             // output) and convert nothing; empty for a conversion
    std::string DepFile;     // where a conversion writes the Make rule of what it read; or empty
    bool Check = false;      // compare the table, header and picture with the files on disk
                             // instead of writing anything
    std::string Import = {}; // the file the settings' glyphs were imported from; empty for none
};

// One file a conversion reads or writes, with the role it plays: "the output", "the font file".
struct TFileRole {
    TCoreText Role;
    std::string Path;       // "-": standard output
    bool Dependency = true; // a file read that the dependency file names
};

// The files a request reads: the project as given and as its real file, the imported file, the main
// font file (none when the settings are Fontless) and every fallback file, the file fontconfig
// finds for each family, with fontconfig's own files when a family is looked up (no dependencies: a
// cache refresh rebuilds nothing), and the strings files. A family fontconfig cannot find reads
// nothing here (the conversion then fails on it by itself).
std::vector<TFileRole> FilesRead(const TConvertRequest& request);
// The files a request writes: the output, the header, the preview, the saved project and the
// dependency file, "-" for standard output (only the saved project when one is saved).
std::vector<TFileRole> FilesWritten(const TConvertRequest& request);
// The Make rule of a conversion, as compilers write it with -MD: every file written (but the rule
// itself) as it was named, the table first, a colon and every file read, absolute, each once,
// spelt as make and ninja read them back (MakeRuleName): "o.c o.h: /s/p.json /s/my\\ font.bdf".
std::string DependencyRule(const TConvertRequest& request);
// Throws TSameFileError when a file written is one read, or another one written, under any name;
// standard output is the file it has open when that is a regular file ("1<>font.ttf",
// ">>font.ttf"), and two files written to standard output are refused. Throws TFileError
// "Unable to resolve the path" for a file read or written that cannot be told from the others,
// and TUsageError for a file the dependency rule would name that make or ninja cannot read back.
void CheckFiles(const TConvertRequest& request);

// One line of a conversion's report, in the order it happened.
struct TReportLine {
    bool Warning = false; // a warning rather than a summary of what was written
    TMessage Message;     // "wrote out.c: 8 x 16 pixel cell, 224 glyphs, 3584 table bytes"
};

// What a conversion did and found.
struct TConvertReport {
    TGenerateResult Table;            // the table written; zero when none was
    std::vector<TReportLine> Lines;   // summary lines and warnings, in order
    std::vector<std::string> Written; // the files written (not standard output), in order
    // With Check: the first file that is not on disk as the conversion would write it, "out.c
    // differs" or "out.c is missing"; empty when all are.
    std::string Mismatch;
    std::vector<std::string> Warnings() const;
    std::vector<std::string> Summary() const;
};

// A cancel that any thread may ask for at any moment (a Cancel button's signal): a conversion
// given its Progress stops at its next check, the last one right before the first file is put
// in place, with every target left as it was.
class TCancelFlag {
public:
    void Cancel() noexcept { FCancelled.store(true, std::memory_order_relaxed); }
    bool Cancelled() const noexcept { return FCancelled.load(std::memory_order_relaxed); }
    // The progress passed on to onProgress, false once cancelled; the flag must outlive it.
    TProgress Progress(TProgress onProgress = {}) const;

private:
    std::atomic<bool> FCancelled{false};
};

// Does everything between the settings and the files: checks the files (CheckFiles), sets the
// canvas to the settings' font, map, fallbacks and rendering when it is a TGlyphCanvas, writes
// the table, checks the glyphs, writes the preview or the sample picture, and only then puts the
// finished files in place all together (CommitTogether). The progress may cancel until the first
// file is in place: then TCancelledError, and every target is left as it was. Throws TUsageError,
// TFontError, TFileError, TProjectError and what the canvas raises, having replaced nothing.
TConvertReport Convert(const TConvertRequest& request, IGlyphCanvas& canvas,
                       const TProgress& onProgress = {});
// The same on a canvas of its own.
TConvertReport Convert(const TConvertRequest& request, const TProgress& onProgress = {});

} // namespace Raskelt
