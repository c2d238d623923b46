#include "Convert.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <unistd.h>

#include "BlankCanvas.h"
#include "CharMap.h"
#include "FileComparison.h"
#include "FontLookup.h"
#include "GlyphCanvas.h"
#include "GlyphCheck.h"
#include "GlyphEdits.h"
#include "GlyphSheet.h"
#include "HeaderWriter.h"
#include "MakeRule.h"
#include "Messages.h"
#include "Paths.h"
#include "Preview.h"
#include "Project.h"
#include "Rendering.h"
#include "SafeFile.h"
#include "SampleText.h"
#include "StandardOutput.h"
#include "Strings.h"
#include "SymbolName.h"
#include "UnicodeNames.h"

namespace Raskelt {
namespace {

// The file fontconfig finds for the font's family, or none when it finds nothing.
std::optional<std::string> FamilyFile(const TFont& font) {
    // A failed lookup becomes an empty result, so that listing the files read does not itself fail
    // on a missing family.
    try {
        return LocateFont(font).File;
    } catch (const TRaskeltError&) {
        return std::nullopt;
    }
}

// "wrote out.c: 8 x 16 pixel cell, 224 glyphs, 3584 table bytes".
TMessage TableLine(const TMessage& shown, const TGenerateResult& result) {
    return TMessage(
        CoreText::WroteTable,
        {{"file", shown},
         {"cell", std::to_string(result.CharWidth) + " x " + std::to_string(result.CharHeight)},
         {"glyphs", std::to_string(result.Glyphs)},
         {"bytes", std::to_string(result.TableBytes)}},
        static_cast<long long>(result.Glyphs));
}

std::string Pixels(int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

// The progress of a conversion in bytes written of the bytes it will write, which may ask again
// at any later step whether to go on. It says 0 of 0 while the total is not known yet and once
// only the syncing is left.
class TCancelPoint {
public:
    explicit TCancelPoint(const TProgress& onProgress) : FOnProgress(onProgress) {}
    // Adds bytes to those the conversion will write.
    void Expect(std::uint64_t bytes) { FTotal += static_cast<std::int64_t>(bytes); }
    // Counts bytes written and reports them; throws TCancelledError once the conversion is to stop.
    void Wrote(std::uint64_t bytes) {
        FDone += static_cast<std::int64_t>(bytes);
        Check();
    }
    // Reports that only the syncing is left.
    bool Syncing() {
        FDone = FTotal = 0;
        return Proceed();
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
    std::int64_t FDone = 0;
    std::int64_t FTotal = 0;
};

// An output whose bytes the progress counts once they are through; for a picture, whose size is
// known only once it is encoded, they count to the total as they come.
class TCountedOutput final : public IOutput {
public:
    TCountedOutput(IOutput& out, TCancelPoint& cancel, bool growsTotal = false)
        : FOut(out), FCancel(cancel), FGrowsTotal(growsTotal) {}
    void Write(std::string_view text) override {
        FOut.Write(text);
        if (FGrowsTotal)
            FCancel.Expect(text.size());
        FCancel.Wrote(text.size());
    }

private:
    IOutput& FOut;
    TCancelPoint& FCancel;
    bool FGrowsTotal;
};

// A file being written: a temporary file put in place at the end, or standard output; or, when
// checking, the file on disk that the bytes are compared with.
struct TPendingFile {
    std::string Shown; // the name as given, or "standard output"
    std::optional<TSafeFile> File;
    std::optional<TFileComparison> Comparison;
    TStdOutput Stdout;
    IOutput& Out() {
        return File         ? static_cast<IOutput&>(*File)
               : Comparison ? static_cast<IOutput&>(*Comparison)
                            : Stdout;
    }
};

std::unique_ptr<TPendingFile> OpenPending(const std::string& path, bool check = false) {
    auto pending = std::make_unique<TPendingFile>();
    if (path == "-")
        pending->Shown = "standard output";
    else {
        pending->Shown = path;
        if (check)
            pending->Comparison.emplace(path);
        else
            pending->File.emplace(path);
    }
    return pending;
}

// The label of a comment line: "// Map" of "// Map    : 0x80=U+2190".
std::string_view CommentLabel(std::string_view line) {
    line = line.substr(0, line.find(':'));
    while (!line.empty() && line.back() == ' ')
        line.remove_suffix(1);
    return line;
}

// Adds the kept comment lines whose labels the settings' own lines and Render line lack.
void KeepComments(std::vector<std::string>& notes, const std::vector<std::string>& kept,
                  const std::string& renderingNote) {
    std::vector<std::string> labels;
    for (const std::string& note : notes)
        labels.emplace_back(CommentLabel(note));
    if (!renderingNote.empty())
        labels.emplace_back("// Render");
    for (const std::string& line : kept)
        if (std::find(labels.begin(), labels.end(), CommentLabel(line)) == labels.end())
            notes.push_back(line);
}

void SaveProject(const TConvertRequest& request, const TSettings& settings,
                 TConvertReport& report) {
    const std::string& path = request.SaveProject;
    if (path == "-") {
        WriteStandardOutput(ProjectText(settings, path));
        return;
    }
    WriteProject(settings, path);
    report.Lines.push_back({false, TMessage(CoreText::WroteProject, {{"path", path}})});
    report.Written.push_back(path);
}

} // namespace

std::vector<std::string> TConvertReport::Warnings() const {
    std::vector<std::string> lines;
    for (const TReportLine& line : Lines)
        if (line.Warning)
            lines.push_back(line.Message.Text());
    return lines;
}

std::vector<std::string> TConvertReport::Summary() const {
    std::vector<std::string> lines;
    for (const TReportLine& line : Lines)
        if (!line.Warning)
            lines.push_back(line.Message.Text());
    return lines;
}

std::vector<TFileRole> FilesRead(const TConvertRequest& request) {
    const TSettings& settings = request.Settings;
    std::vector<TFileRole> files;
    if (!request.Project.empty() && request.Project != "-") {
        files.push_back({CoreText::RoleProjectFile, request.Project});
        if (const TFileIdentity real = IdentifyFile(request.Project); !real.RealPath.empty())
            files.push_back({CoreText::RoleProjectFile, real.RealPath});
    }
    // Standard input ("-") is read too: it is no file a build can depend on.
    if (!request.Import.empty())
        files.push_back({CoreText::RoleImportedFile, request.Import, request.Import != "-"});
    // A table of edits only reads no font.
    const bool fontless = Fontless(settings);
    if (!fontless) {
        if (!settings.Font.FilePath.empty())
            files.push_back({CoreText::RoleFontFile, settings.Font.FilePath});
        else if (auto file = FamilyFile(settings.Font))
            files.push_back({CoreText::RoleFontFile, *file});
        for (const TFallback& fallback : settings.Fallbacks) {
            if (!fallback.File.empty()) {
                files.push_back({CoreText::RoleFallbackFile, fallback.File});
                continue;
            }
            // A fallback family is looked up in the main font's style, as the canvas opens it.
            TFont face = settings.Font;
            face.Name = fallback.Family;
            face.FilePath.clear();
            face.StyleName.clear();
            if (auto file = FamilyFile(face))
                files.push_back({CoreText::RoleFallbackFile, *file});
        }
    }
    for (const std::string& strings : settings.Strings)
        files.push_back({CoreText::RoleStringsFile, strings});
    const bool looksUp =
        !fontless && (settings.Font.FilePath.empty() ||
                      std::any_of(settings.Fallbacks.begin(), settings.Fallbacks.end(),
                                  [](const TFallback& fallback) { return fallback.File.empty(); }));
    if (looksUp)
        for (std::string& file : LookupFiles())
            files.push_back({CoreText::RoleFontconfigFile, std::move(file), false});
    return files;
}

std::vector<TFileRole> FilesWritten(const TConvertRequest& request) {
    const TSettings& settings = request.Settings;
    std::vector<TFileRole> files;
    const auto add = [&](TCoreText role, const std::string& path) {
        // Only the saved project goes to standard output when one is saved.
        if (!path.empty() && (path != "-" || request.SaveProject.empty()))
            files.push_back({role, path});
    };
    add(CoreText::RoleOutput, settings.Output);
    add(CoreText::RoleHeader, settings.Header);
    add(CoreText::RolePreview, settings.Preview);
    if (!request.SaveProject.empty())
        files.push_back({CoreText::RoleSavedProject, request.SaveProject});
    add(CoreText::RoleDependencyFile, request.DepFile);
    return files;
}

namespace {

std::string Absolute(const std::string& path) {
    std::error_code error;
    // Purely textual after the current directory is added: "/b/x/../o.c" becomes "/b/o.c" and
    // links are not followed. If the directory cannot be had, the path stays as given.
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

} // namespace

namespace {

// The targets of the dependency rule: every file written but the rule itself, as named, the
// first one first (ninja wants the first output of its build statement there and every one among
// its outputs); the rule itself when all go to standard output. Its files read, each once,
// absolute.
std::pair<std::vector<std::string>, std::vector<std::string>>
RuleFiles(const TConvertRequest& request) {
    std::vector<std::string> targets;
    for (const TFileRole& file : FilesWritten(request))
        if (file.Path != "-" && file.Role != CoreText::RoleDependencyFile &&
            std::find(targets.begin(), targets.end(), file.Path) == targets.end())
            targets.push_back(file.Path);
    if (targets.empty())
        targets.push_back(request.DepFile);
    std::vector<std::string> dependencies;
    for (const TFileRole& file : FilesRead(request)) {
        if (!file.Dependency)
            continue;
        const std::string path = Absolute(file.Path);
        if (std::find(dependencies.begin(), dependencies.end(), path) == dependencies.end())
            dependencies.push_back(path);
    }
    return {targets, dependencies};
}

// Throws TUsageError naming the first file of the dependency rule that make or ninja could not
// read back from it.
void CheckRuleNames(const TConvertRequest& request) {
    const auto [targets, dependencies] = RuleFiles(request);
    const auto check = [](const std::string& name) {
        if (const TMessage fault = MakeRuleFault(name); !fault.Empty())
            throw TUsageError(CoreText::DepFileCannotName, name, fault);
    };
    for (const std::string& target : targets)
        check(target);
    for (const std::string& dependency : dependencies)
        check(dependency);
}

} // namespace

std::string DependencyRule(const TConvertRequest& request) {
    const auto [targets, dependencies] = RuleFiles(request);
    return MakeRuleText(targets, dependencies);
}

void CheckFiles(const TConvertRequest& request) {
    struct TKnownFile {
        TFileRole File;
        TFileIdentity Identity;
        bool Written;
    };
    std::vector<TKnownFile> known;
    // A file read that cannot be identified might be any file written: it is refused. Standard
    // input is the file it has open, if any.
    for (const TFileRole& file : FilesRead(request)) {
        if (file.Path == "-") {
            known.push_back({file, IdentifyDescriptor(STDIN_FILENO), false});
            continue;
        }
        TFileIdentity identity = IdentifyFile(file.Path);
        if (identity.RealPath.empty())
            throw TFileError(CoreText::UnableToResolvePath, file.Path, identity.Error);
        known.push_back({file, std::move(identity), false});
    }
    for (const TFileRole& file : FilesWritten(request)) {
        const bool toStandardOutput = file.Path == "-";
        const std::string shown = toStandardOutput ? "standard output" : file.Path;
        TFileIdentity identity =
            toStandardOutput ? IdentifyDescriptor(STDOUT_FILENO) : IdentifyFile(file.Path);
        if (!toStandardOutput && identity.RealPath.empty())
            throw TFileError(CoreText::UnableToResolvePath, file.Path, identity.Error);
        for (const auto& [other, otherIdentity, otherWritten] : known) {
            // Saving a project over the one it was read from updates it (through a rename).
            if (file.Role == CoreText::RoleSavedProject &&
                other.Role == CoreText::RoleProjectFile && !toStandardOutput)
                continue;
            const bool bothToStandardOutput = toStandardOutput && otherWritten && other.Path == "-";
            if (bothToStandardOutput || SameFile(identity, otherIdentity))
                throw TSameFileError(
                    TMessage(other.Path == file.Path ? CoreText::SameFile
                             : other.Path == "-"     ? CoreText::SameFileOnStandardInput
                                                     : CoreText::SameFileNamed,
                             {{"role", file.Role}, {"other", other.Role}, {"path", other.Path}}),
                    shown, std::string());
        }
        known.push_back({file, std::move(identity), true});
    }
    if (!request.DepFile.empty() && request.SaveProject.empty())
        CheckRuleNames(request);
}

namespace {

// The symbol of the table the settings write: the one given, else the output's.
std::string TableSymbol(const TSettings& settings) {
    if (!settings.Symbol.empty())
        return settings.Symbol;
    if (settings.Output.empty() || settings.Output == "-")
        return {};
    return SymbolName(settings.Output);
}

// The header of the table and the strings.
THeaderContent HeaderContent(const std::vector<TFirmwareString>& strings, const TSettings& settings,
                             const std::string& symbol) {
    THeaderContent content{symbol, settings.Storage, {}, {}};
    const int first = settings.FirstChar;
    const int last = settings.LastChar;
    for (const TNeededChar& needed : NeededChars(strings)) {
        const int code = CodeOfChar(needed.Char, settings.Font.Charset, settings.Map, first, last);
        if (settings.Map.count(code))
            content.Codes.push_back({needed.Char, code});
    }
    for (const TFirmwareString& string : strings)
        content.Strings.push_back(
            {string.Name, EncodeString(string, settings.Font.Charset, settings.Map, first, last)});
    return content;
}

// "Pixel Sans is drawn on an 8-pixel grid: 8, 16, 24 px draw it exactly", a warning that names
// the next exact size when the font's em is not one.
TReportLine GridLine(const TFont& rendered, int grid) {
    const int em = -rendered.Height;
    TMessage exact(grid == 8 || grid == 11 || grid == 18 ? CoreText::GridExactAn
                                                         : CoreText::GridExactA,
                   {{"font", rendered.Name},
                    {"grid", std::to_string(grid)},
                    {"sizes", std::to_string(grid) + ", " + std::to_string(2 * grid) + ", " +
                                  std::to_string(3 * grid)}});
    if (em % grid == 0)
        return {false, std::move(exact)};
    const int next = (em / grid + 1) * grid;
    return {true, TMessage(CoreText::GridNotExact, {{"exact", std::move(exact)},
                                                    {"em", std::to_string(em)},
                                                    {"next", std::to_string(next)}})};
}

// Convert, saying in doing what it does at each step: "writing the table out.c".
TConvertReport ConvertSteps(const TConvertRequest& request, IGlyphCanvas& fontCanvas,
                            const TProgress& onProgress, TMessage& doing) {
    doing = CoreText::DoingCheckingFiles;
    CheckFiles(request);
    TConvertReport report;
    // The strings' characters placed in the range are map entries from here on.
    std::vector<TFirmwareString> strings;
    std::optional<TSettings> withStrings;
    if (!request.Settings.Strings.empty()) {
        doing = CoreText::DoingReadingStrings;
        strings = ReadStrings(request.Settings.Strings);
    }
    // Without strings, slots kept for them go too.
    if (!request.Settings.Strings.empty() || !request.Settings.Placed.empty())
        withStrings = PlacedSettings(request.Settings, strings);
    const TSettings& placed = withStrings ? *withStrings : request.Settings;
    if (!request.SaveProject.empty()) {
        doing = TMessage(CoreText::DoingWritingProject, {{"file", request.SaveProject}});
        SaveProject(request, placed, report);
        return report;
    }
    // Glyphs drawn in a stated cell are not eked out with a face nobody named.
    if (const std::vector<int> missing = CodesWithoutGlyph(placed); !missing.empty()) {
        std::vector<int> given;
        for (const auto& entry : placed.Glyphs)
            given.push_back(entry.first);
        throw TUsageError(TMessage(CoreText::CodesWithoutGlyph,
                                   {{"codes", CodeList(missing)},
                                    {"cell", std::to_string(placed.Cell.Width) + " x " +
                                                 std::to_string(placed.Cell.Height)},
                                    {"glyphs", CodeList(given)}},
                                   static_cast<long long>(missing.size())));
    }
    // Every glyph an edit in a stated cell: no font is opened.
    TBlankCanvas blank;
    const bool fontless = Fontless(placed);
    IGlyphCanvas& canvas = fontless ? blank : fontCanvas;
    doing = CoreText::DoingPixelGrid;
    const std::optional<TSettings> onGrid = SettingsOnPixelGrid(placed, canvas);
    const TSettings& settings = onGrid ? *onGrid : placed;
    const bool check = request.Check;
    std::string headerSymbol;
    if (!settings.Header.empty()) {
        headerSymbol = TableSymbol(settings);
        if (headerSymbol.empty())
            throw TUsageError(CoreText::HeaderNeedsSymbol);
    }
    auto* glyphCanvas = dynamic_cast<TGlyphCanvas*>(&canvas);
    if (glyphCanvas) {
        doing = TMessage(CoreText::DoingOpeningFont,
                         {{"font", settings.Font.FilePath.empty() ? settings.Font.Name
                                                                  : settings.Font.FilePath}});
        const TCharSources sources = CharSources(settings);
        if (!glyphCanvas->HasFont() || !(glyphCanvas->Font() == settings.Font) ||
            !(glyphCanvas->Sources() == sources) ||
            !(glyphCanvas->Rendering() == settings.Rendering))
            glyphCanvas->SetFont(settings.Font, sources, settings.Rendering);
        if (glyphCanvas->IgnoresRendering())
            report.Lines.push_back({true, RenderingIgnored(glyphCanvas->RenderedFont().Name)});
        if (glyphCanvas->ByteCoded() && settings.Font.Charset != TCharset::Western)
            report.Lines.push_back(
                {true, TMessage(CoreText::NoUnicodeMap,
                                {{"font", glyphCanvas->RenderedFont().Name},
                                 {"charset", CharsetInfo(settings.Font.Charset).Key}})});
        for (TMessage& line : glyphCanvas->StrikeWarnings())
            report.Lines.push_back({true, std::move(line)});
        if (const int grid = glyphCanvas->GridPixels(settings.FirstChar, settings.LastChar))
            report.Lines.push_back(GridLine(glyphCanvas->RenderedFont(), grid));
    }
    doing = CoreText::DoingCheckingGlyphs;
    CheckStringChars(strings, settings, canvas);
    TCancelPoint cancel(onProgress);
    const int first = settings.FirstChar;
    const int last = settings.LastChar;
    TGlyphSheet sheet(canvas, settings);

    // The header's and the dependency file's texts are known now, the table's size once its cell
    // is measured, and the picture's as it is encoded.
    std::optional<THeaderContent> headerContent;
    std::string headerText;
    if (!settings.Header.empty()) {
        headerContent = HeaderContent(strings, settings, headerSymbol);
        headerText = HeaderText(*headerContent);
    }
    std::string ruleText;
    if (!request.DepFile.empty() && !check)
        ruleText = DependencyRule(request);
    const std::uint64_t laterBytes = headerText.size() + ruleText.size();

    std::unique_ptr<TPendingFile> table;
    if (settings.Output.empty())
        cancel.Expect(laterBytes);
    else {
        const std::string symbol =
            settings.Symbol.empty() ? SymbolName(settings.Output) : settings.Symbol;
        if (const TMessage refusal = SymbolRefusal(symbol, symbol); !refusal.Empty())
            throw TUsageError(refusal);
        TConversion conversion(sheet.Drawn());
        conversion.MeasuredOn = &sheet.Measured();
        conversion.FirstChar = first;
        conversion.LastChar = last;
        conversion.Notes = CharNotes(canvas, settings);
        KeepComments(conversion.Notes, settings.Comments, canvas.RenderingNote());
        conversion.Cell = settings.Cell;
        conversion.Description = settings.Description;
        conversion.OnProgress = [&cancel](int, int) { return cancel.Proceed(); };
        conversion.OnTextBytes = [&cancel, laterBytes](std::uint64_t bytes) {
            cancel.Expect(bytes + laterBytes);
        };
        doing = settings.Output == "-"
                    ? TMessage(CoreText::DoingWritingTableOut)
                    : TMessage(CoreText::DoingWritingTable, {{"file", settings.Output}});
        table = OpenPending(settings.Output, check);
        TCountedOutput counted(table->Out(), cancel);
        report.Table = Generate(conversion, counted, settings.Mode, settings.Storage, symbol);
        const TSheetNumbers numbers = sheet.Numbers(settings.Mode);
        report.Table.CharWidth = numbers.Cell.Width;
        report.Table.CharHeight = numbers.Cell.Height;
        report.Table.Glyphs = numbers.Glyphs;
        report.Table.TableBytes = numbers.TableBytes;
        report.Lines.push_back({false, TableLine(table->File ? TMessage(table->Shown)
                                                             : CoreText::TableToStandardOutput,
                                                 report.Table)});
    }
    doing = CoreText::DoingMeasuring;
    const TExtent cell = sheet.RangeCell();
    cancel.Check();

    std::unique_ptr<TPendingFile> header;
    if (headerContent) {
        const THeaderContent& content = *headerContent;
        if (const std::string clash = HeaderNameClash(content); !clash.empty())
            throw TUsageError(TMessage(CoreText::HeaderDefinesTwice,
                                       {{"where", std::find_if(strings.begin(), strings.end(),
                                                               [&](const TFirmwareString& string) {
                                                                   return string.Name == clash;
                                                               })
                                                      ->Where()},
                                        {"name", clash}}));
        doing = TMessage(CoreText::DoingWritingHeader, {{"file", settings.Header}});
        header = OpenPending(settings.Header, check);
        TCountedOutput(header->Out(), cancel).Write(headerText);
        if (header->Shown != "standard output" && strings.empty())
            report.Lines.push_back(
                {false, TMessage(CoreText::WroteHeaderOnly,
                                 {{"file", header->Shown}, {"symbol", headerSymbol}})});
        else if (header->Shown != "standard output")
            report.Lines.push_back(
                {false,
                 TMessage(CoreText::WroteHeader,
                          {{"file", header->Shown},
                           {"strings", Counted(CoreText::StringsCount, content.Strings.size())},
                           {"placed", Counted(CoreText::PlacedCount, content.Codes.size())}})});
    }
    if (settings.DisplayWidth > 0)
        for (const TFirmwareString& string : strings)
            if (const int width = StringWidth(string, cell.Width); width > settings.DisplayWidth)
                report.Lines.push_back(
                    {true, TMessage(CoreText::StringTooWide,
                                    {{"where", string.Where()},
                                     {"width", std::to_string(width)},
                                     {"display",
                                      Pixels(settings.DisplayWidth, settings.DisplayHeight)}})});

    doing = CoreText::DoingCheckingGlyphs;
    const std::vector<TGlyphCheck> checks = sheet.Checks();
    cancel.Check();

    std::unique_ptr<TPendingFile> preview;
    if (!settings.Preview.empty()) {
        const std::string shown = settings.Preview == "-" ? "standard output" : settings.Preview;
        const TMessage named = settings.Preview == "-" ? TMessage(CoreText::PreviewToStandardOutput)
                                                       : TMessage(settings.Preview);
        const TMessage shownPreview = settings.Preview == "-"
                                          ? TMessage(CoreText::RoleStandardOutput)
                                          : TMessage(settings.Preview);
        if (!settings.Sample.empty()) {
            doing = TMessage(CoreText::DoingDrawingSample, {{"file", shownPreview}});
            const TBitRows bits = sheet.SampleBits(settings.Sample, shown, settings.Zoom);
            cancel.Check();
            preview = OpenPending(settings.Preview, check);
            TCountedOutput counted(preview->Out(), cancel, true);
            WriteSample(bits, settings.Zoom, counted, MemoryBudget, shown);
            report.Lines.push_back(
                {false, TMessage(CoreText::WroteSample,
                                 {{"file", named},
                                  {"size",
                                   Pixels(bits.Width * settings.Zoom, bits.Height * settings.Zoom)},
                                  {"cell", Pixels(cell.Width, cell.Height)},
                                  {"scale", Pixels(settings.Zoom, settings.Zoom)}})});
        } else {
            const TPreviewLayout planned = PreviewLayout(cell, static_cast<int>(checks.size()));
            doing = TMessage(
                CoreText::DoingDrawingPreview,
                {{"file", shownPreview}, {"size", Pixels(planned.Width(), planned.Height())}});
            preview = OpenPending(settings.Preview, check);
            TCountedOutput counted(preview->Out(), cancel, true);
            const TPreviewLayout layout =
                WritePreview(sheet.Drawn(), checks, cell, counted, MemoryBudget, shown);
            report.Lines.push_back(
                {false, TMessage(CoreText::WrotePreview,
                                 {{"file", named},
                                  {"size", Pixels(layout.Width(), layout.Height())},
                                  {"cell", Pixels(cell.Width, cell.Height)},
                                  {"scale", Pixels(layout.Scale, layout.Scale)}})});
        }
    }

    doing = CoreText::DoingCheckingGlyphs;
    for (TMessage& line : MapWarnings(settings.Map, first, last))
        report.Lines.push_back({true, std::move(line)});
    for (TMessage& line : sheet.Warnings())
        report.Lines.push_back({true, std::move(line)});

    if (check) {
        // Nothing is written: the report says only whether every file is as it would be.
        std::vector<TReportLine> warnings;
        for (const TReportLine& line : report.Lines)
            if (line.Warning)
                warnings.push_back(line);
        report.Lines = warnings;
        for (TPendingFile* pending : {table.get(), header.get(), preview.get()})
            if (pending && pending->Comparison && report.Mismatch.empty() &&
                !pending->Comparison->Same())
                report.Mismatch =
                    pending->Shown +
                    (!pending->Comparison->Exists() ? " is missing"
                     : pending->Comparison->LineFeedForCrLf()
                         ? " differs from what the conversion writes: its lines end in LF, the "
                           "conversion's in CR LF"
                         : " differs from what the conversion writes");
        return report;
    }

    std::unique_ptr<TPendingFile> depFile;
    if (!request.DepFile.empty()) {
        doing = TMessage(CoreText::DoingWritingDepFile, {{"file", request.DepFile}});
        depFile = OpenPending(request.DepFile);
        TCountedOutput(depFile->Out(), cancel).Write(ruleText);
    }

    // Every file is finished before the first is put in place, and a cancel up to then leaves
    // every target as it was. Only the syncing is left now, which has no count.
    cancel.Syncing();
    doing = CoreText::DoingPlacing;
    std::vector<TSafeFile*> files;
    for (TPendingFile* pending : {table.get(), header.get(), preview.get(), depFile.get()})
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
    TMessage doing;
    try {
        return ConvertSteps(request, canvas, onProgress, doing);
    } catch (const std::bad_alloc&) {
        throw TOutOfMemoryError(doing);
    }
}

TConvertReport Convert(const TConvertRequest& request, const TProgress& onProgress) {
    // Lives for this call only, so the fonts are opened anew each time; a caller that converts
    // repeatedly can pass its own canvas to the other overload.
    TGlyphCanvas canvas;
    return Convert(request, canvas, onProgress);
}

TProgress TCancelFlag::Progress(TProgress onProgress) const {
    return [this, onProgress = std::move(onProgress)](std::int64_t done, std::int64_t total) {
        if (Cancelled())
            return false;
        return !onProgress || onProgress(done, total);
    };
}

} // namespace Raskelt
