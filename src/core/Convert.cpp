#include "Convert.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <unistd.h>

#include "CharMap.h"
#include "FontLookup.h"
#include "GlyphCanvas.h"
#include "GlyphCheck.h"
#include "GlyphEdits.h"
#include "Paths.h"
#include "Preview.h"
#include "Project.h"
#include "Rendering.h"
#include "SafeFile.h"
#include "SampleText.h"
#include "StandardOutput.h"
#include "SymbolName.h"

namespace Raskelt {
namespace {

// The file fontconfig finds for the font's family, or none when it finds nothing.
std::optional<std::string> FamilyFile(const TFont& font) {
    try {
        return LocateFont(font).File;
    } catch (const TRaskeltError&) {
        return std::nullopt;
    }
}

// "wrote out.c: 8 x 16 pixel cell, 224 glyphs, 3584 table bytes".
std::string TableLine(const std::string& shown, const TGenerateResult& result) {
    return "wrote " + shown + ": " + std::to_string(result.CharWidth) + " x " +
           std::to_string(result.CharHeight) + " pixel cell, " + std::to_string(result.Glyphs) +
           (result.Glyphs == 1 ? " glyph, " : " glyphs, ") + std::to_string(result.TableBytes) +
           " table bytes";
}

std::string Pixels(int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

// The progress of a conversion, which may ask again at any later step whether to go on.
class TCancelPoint {
public:
    explicit TCancelPoint(const TProgress& onProgress) : FOnProgress(onProgress) {}
    // Passes the writer's progress on and keeps it for later asks.
    bool Report(int done, int total) {
        FDone = done;
        FTotal = total;
        return !FOnProgress || FOnProgress(done, total);
    }
    // True while the conversion is to go on.
    bool Proceed() const { return !FOnProgress || FOnProgress(FDone, FTotal); }
    // Throws TCancelledError once the conversion is to stop.
    void Check() const {
        if (!Proceed())
            throw TCancelledError();
    }

private:
    const TProgress& FOnProgress;
    int FDone = 0;
    int FTotal = 0;
};

// A file being written: a temporary file put in place at the end, or standard output.
struct TPendingFile {
    std::string Shown; // the name as given, or "standard output"
    std::optional<TSafeFile> File;
    TStdOutput Stdout;
    IOutput& Out() { return File ? static_cast<IOutput&>(*File) : Stdout; }
};

std::unique_ptr<TPendingFile> OpenPending(const std::string& path) {
    auto pending = std::make_unique<TPendingFile>();
    if (path == "-")
        pending->Shown = "standard output";
    else {
        pending->Shown = path;
        pending->File.emplace(path);
    }
    return pending;
}

void SaveProject(const TConvertRequest& request, TConvertReport& report) {
    const std::string& path = request.SaveProject;
    if (path == "-") {
        WriteStandardOutput(ProjectText(request.Settings, path));
        return;
    }
    WriteProject(request.Settings, path);
    report.Lines.push_back({false, "wrote the project " + path});
    report.Written.push_back(path);
}

} // namespace

std::vector<std::string> TConvertReport::Warnings() const {
    std::vector<std::string> lines;
    for (const TReportLine& line : Lines)
        if (line.Warning)
            lines.push_back(line.Text);
    return lines;
}

std::vector<std::string> TConvertReport::Summary() const {
    std::vector<std::string> lines;
    for (const TReportLine& line : Lines)
        if (!line.Warning)
            lines.push_back(line.Text);
    return lines;
}

std::vector<TFileRole> FilesRead(const TConvertRequest& request) {
    const TSettings& settings = request.Settings;
    std::vector<TFileRole> files;
    if (!request.Project.empty() && request.Project != "-") {
        files.push_back({"the project file", request.Project});
        if (const TFileIdentity real = IdentifyFile(request.Project); !real.RealPath.empty())
            files.push_back({"the project file", real.RealPath});
    }
    if (!settings.Font.FilePath.empty())
        files.push_back({"the font file", settings.Font.FilePath});
    else if (auto file = FamilyFile(settings.Font))
        files.push_back({"the font file", *file});
    for (const TFallback& fallback : settings.Fallbacks) {
        if (!fallback.File.empty()) {
            files.push_back({"the fallback file", fallback.File});
            continue;
        }
        // A fallback family is looked up in the main font's style, as the canvas opens it.
        TFont face = settings.Font;
        face.Name = fallback.Family;
        face.FilePath.clear();
        face.StyleName.clear();
        if (auto file = FamilyFile(face))
            files.push_back({"the fallback file", *file});
    }
    const bool looksUp =
        settings.Font.FilePath.empty() ||
        std::any_of(settings.Fallbacks.begin(), settings.Fallbacks.end(),
                    [](const TFallback& fallback) { return fallback.File.empty(); });
    if (looksUp)
        for (std::string& file : LookupFiles())
            files.push_back({"the fontconfig file", std::move(file), false});
    return files;
}

std::vector<TFileRole> FilesWritten(const TConvertRequest& request) {
    const TSettings& settings = request.Settings;
    std::vector<TFileRole> files;
    const auto add = [&](const char* role, const std::string& path) {
        // Only the saved project goes to standard output when one is saved.
        if (!path.empty() && (path != "-" || request.SaveProject.empty()))
            files.push_back({role, path});
    };
    add("the output", settings.Output);
    add("the preview", settings.Preview);
    if (!request.SaveProject.empty())
        files.push_back({"the saved project", request.SaveProject});
    add("the dependency file", request.DepFile);
    return files;
}

namespace {

// A file name as a Make rule spells it: "$" doubled, blanks, "#" and a backslash before them
// escaped with a backslash, as gcc -MD does: "my font#1.bdf" -> "my\\ font\\#1.bdf".
std::string MakeName(const std::string& name) {
    std::string text;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '$')
            text += '$';
        else if (c == '#')
            text += '\\';
        else if (c == ' ' || c == '\t') {
            // Backslashes just before a blank are doubled so that they stay backslashes.
            for (size_t j = i; j > 0 && name[j - 1] == '\\'; --j)
                text += '\\';
            text += '\\';
        }
        text += c;
    }
    return text;
}

std::string Absolute(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

} // namespace

std::string DependencyRule(const TConvertRequest& request) {
    std::string target = request.DepFile;
    for (const TFileRole& file : FilesWritten(request))
        if (file.Path != "-") {
            target = file.Path;
            break;
        }
    std::string rule = MakeName(Absolute(target));
    rule += ":";
    std::vector<std::string> seen;
    for (const TFileRole& file : FilesRead(request)) {
        if (!file.Dependency)
            continue;
        const std::string path = Absolute(file.Path);
        if (std::find(seen.begin(), seen.end(), path) != seen.end())
            continue;
        seen.push_back(path);
        rule += " \\\n " + MakeName(path);
    }
    return rule + "\n";
}

void CheckFiles(const TConvertRequest& request) {
    struct TKnownFile {
        TFileRole File;
        TFileIdentity Identity;
    };
    std::vector<TKnownFile> known;
    // A file read that cannot be identified might be any file written: it is refused.
    for (const TFileRole& file : FilesRead(request)) {
        TFileIdentity identity = IdentifyFile(file.Path);
        if (identity.RealPath.empty())
            throw TFileError("Unable to resolve the path", file.Path, identity.Error);
        known.push_back({file, std::move(identity)});
    }
    for (const TFileRole& file : FilesWritten(request)) {
        const bool toStandardOutput = file.Path == "-";
        const std::string shown = toStandardOutput ? "standard output" : file.Path;
        TFileIdentity identity =
            toStandardOutput ? IdentifyDescriptor(STDOUT_FILENO) : IdentifyFile(file.Path);
        if (!toStandardOutput && identity.RealPath.empty())
            throw TFileError("Unable to resolve the path", file.Path, identity.Error);
        for (const auto& [other, otherIdentity] : known) {
            // Saving a project over the one it was read from updates it (through a rename).
            if (file.Role == "the saved project" && other.Role == "the project file" &&
                !toStandardOutput)
                continue;
            const bool bothToStandardOutput = toStandardOutput && other.Path == "-";
            if (bothToStandardOutput || SameFile(identity, otherIdentity))
                throw TSameFileError(file.Role + " is " + other.Role +
                                         (other.Path == file.Path ? "" : " " + other.Path),
                                     shown, std::string());
        }
        known.push_back({file, std::move(identity)});
    }
}

namespace {

// Convert, saying in doing what it does at each step: "writing the table out.c".
TConvertReport ConvertSteps(const TConvertRequest& request, IGlyphCanvas& canvas,
                            const TProgress& onProgress, std::string& doing) {
    doing = "checking the files";
    CheckFiles(request);
    TConvertReport report;
    if (!request.SaveProject.empty()) {
        doing = "writing the project " + request.SaveProject;
        SaveProject(request, report);
        return report;
    }
    const TSettings& settings = request.Settings;
    auto* glyphCanvas = dynamic_cast<TGlyphCanvas*>(&canvas);
    if (glyphCanvas) {
        doing = "opening the font " +
                (settings.Font.FilePath.empty() ? settings.Font.Name : settings.Font.FilePath);
        const TCharSources sources = CharSources(settings);
        if (!glyphCanvas->HasFont() || !(glyphCanvas->Font() == settings.Font) ||
            !(glyphCanvas->Sources() == sources) ||
            !(glyphCanvas->Rendering() == settings.Rendering))
            glyphCanvas->SetFont(settings.Font, sources, settings.Rendering);
        if (glyphCanvas->IgnoresRendering())
            report.Lines.push_back({true, RenderingIgnored(glyphCanvas->RenderedFont().Name)});
        for (const std::string& line : glyphCanvas->StrikeWarnings())
            report.Lines.push_back({true, line});
    }
    TCancelPoint cancel(onProgress);
    const int first = settings.FirstChar;
    const int last = settings.LastChar;
    TEditedCanvas edited(canvas, settings.Glyphs);
    IGlyphCanvas& drawn = settings.Glyphs.empty() ? canvas : static_cast<IGlyphCanvas&>(edited);

    std::unique_ptr<TPendingFile> table;
    TExtent cell;
    if (!settings.Output.empty()) {
        const std::string symbol =
            settings.Symbol.empty() ? SymbolName(settings.Output) : settings.Symbol;
        if (const std::string fault = SymbolFaultAndRule(symbol); !fault.empty())
            throw TUsageError("symbol '" + symbol + "' " + fault);
        TConversion conversion(drawn);
        conversion.FirstChar = first;
        conversion.LastChar = last;
        conversion.Notes = CharNotes(canvas, settings);
        conversion.OnProgress = [&cancel](int done, int total) {
            return cancel.Report(done, total);
        };
        doing = "writing the table " +
                (settings.Output == "-" ? std::string("to standard output") : settings.Output);
        table = OpenPending(settings.Output);
        report.Table = Generate(conversion, table->Out(), settings.Mode, settings.Storage, symbol);
        report.Lines.push_back(
            {false,
             TableLine(table->File ? table->Shown : "the table to standard output", report.Table)});
        cell = {report.Table.CharWidth, report.Table.CharHeight};
    } else {
        doing = "measuring the glyphs";
        cell = MeasureRange(canvas, first, last);
    }
    cancel.Check();

    doing = "checking the glyphs";
    std::vector<TGlyphCheck> checks = CheckGlyphs(edited, first, last, cell);
    MarkEdited(checks, settings.Glyphs);
    cancel.Check();

    std::unique_ptr<TPendingFile> preview;
    if (!settings.Preview.empty()) {
        const std::string shown = settings.Preview == "-" ? "standard output" : settings.Preview;
        const std::string named =
            settings.Preview == "-" ? "the preview to standard output" : settings.Preview;
        if (!settings.Sample.empty()) {
            doing = "drawing the sample text into " + shown;
            const auto lines = SampleLines(SampleCodes(settings.Sample, settings.Font.Charset),
                                           cell.Width, settings.DisplayWidth);
            const TBitRows bits =
                DrawSample(edited, first, last, cell, lines,
                           {settings.DisplayWidth, settings.DisplayHeight}, shown, settings.Zoom);
            cancel.Check();
            preview = OpenPending(settings.Preview);
            WriteSample(bits, settings.Zoom, preview->Out(), MemoryBudget, shown);
            report.Lines.push_back(
                {false, "wrote " + named + ": " +
                            Pixels(bits.Width * settings.Zoom, bits.Height * settings.Zoom) +
                            " picture of the sample text in " + Pixels(cell.Width, cell.Height) +
                            " pixel cells, " + Pixels(settings.Zoom, settings.Zoom) +
                            " screen pixels a bit"});
        } else {
            const TPreviewLayout planned = PreviewLayout(cell, static_cast<int>(checks.size()));
            doing = "drawing the preview " + shown + " at " +
                    Pixels(planned.Width(), planned.Height()) + " pixels";
            preview = OpenPending(settings.Preview);
            const TPreviewLayout layout =
                WritePreview(edited, checks, cell, preview->Out(), MemoryBudget, shown);
            report.Lines.push_back(
                {false, "wrote " + named + ": " + Pixels(layout.Width(), layout.Height()) +
                            " picture of " + Pixels(cell.Width, cell.Height) + " pixel cells, " +
                            Pixels(layout.Scale, layout.Scale) + " screen pixels a bit"});
        }
    }

    doing = "checking the glyphs";
    for (const std::string& line : MapWarnings(settings.Map, first, last))
        report.Lines.push_back({true, line});
    for (const std::string& line : FallbackLines(edited, first, last))
        report.Lines.push_back({true, line});
    for (const std::string& line :
         GlyphWarnings(checks, canvas.RenderedFont().Name, !settings.Fallbacks.empty()))
        report.Lines.push_back({true, line});
    if (const auto misfits = MisfitEdits(settings.Glyphs, first, last, cell); !misfits.empty())
        report.Lines.push_back({true, MisfitWarning(misfits, cell)});

    std::unique_ptr<TPendingFile> depFile;
    if (!request.DepFile.empty()) {
        doing = "writing the dependency file " + request.DepFile;
        depFile = OpenPending(request.DepFile);
        depFile->Out().Write(DependencyRule(request));
    }

    // Every file is finished before the first is put in place, and a cancel up to then leaves
    // every target as it was. Only the syncing is left now, which has no count.
    cancel.Report(0, 0);
    doing = "putting the files in place";
    std::vector<TSafeFile*> files;
    for (TPendingFile* pending : {table.get(), preview.get(), depFile.get()})
        if (pending && pending->File)
            files.push_back(&*pending->File);
    CommitTogether(files, [&] { return cancel.Proceed(); });
    for (const TSafeFile* file : files)
        report.Written.push_back(file->Shown());
    return report;
}

} // namespace

TConvertReport Convert(const TConvertRequest& request, IGlyphCanvas& canvas,
                       const TProgress& onProgress) {
    std::string doing;
    doing.reserve(256);
    try {
        return ConvertSteps(request, canvas, onProgress, doing);
    } catch (const std::bad_alloc&) {
        throw TOutOfMemoryError(doing);
    }
}

TConvertReport Convert(const TConvertRequest& request, const TProgress& onProgress) {
    TGlyphCanvas canvas;
    return Convert(request, canvas, onProgress);
}

TProgress TCancelFlag::Progress(TProgress onProgress) const {
    return [this, onProgress = std::move(onProgress)](int done, int total) {
        if (Cancelled())
            return false;
        return !onProgress || onProgress(done, total);
    };
}

} // namespace Raskelt
