#include <iostream>
#include <string>
#include <vector>

#include "CodePage.h"
#include "ErrorText.h"
#include "FontLookup.h"
#include "Generate.h"
#include "GlyphCanvas.h"
#include "GlyphCheck.h"
#include "GlyphEdits.h"
#include "Options.h"
#include "Preview.h"
#include "Project.h"
#include "Rendering.h"
#include "SampleText.h"
#include "Signals.h"
#include "StandardOutput.h"

using namespace Raskelt;

namespace {

constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

// Prints "raskelt-cli: TEXT" as one line on stderr.
void Report(const std::string& text) {
    std::cerr << "raskelt-cli: " << OneLine(text) << "\n";
}

// The warnings for codes the font lacks and for ink the cell cuts, one line each.
void ReportChecks(const std::vector<TGlyphCheck>& checks, const std::string& fontName,
                  bool fallbacks) {
    for (const std::string& line : GlyphWarnings(checks, fontName, fallbacks))
        Report("warning: " + line);
}

int Convert(const TOptions& options) {
    TGlyphCanvas canvas;
    canvas.SetFont(options.Font, CharSources(options), options.Rendering);
    if (canvas.IgnoresRendering())
        Report("warning: " + RenderingIgnored(canvas.RenderedFont().Name));
    for (const std::string& line : canvas.StrikeWarnings())
        Report("warning: " + line);
    TExtent cell;
    if (!options.Output.empty()) {
        TGenerateResult result;
        const bool toStdout = options.Output == "-";
        try {
            result = Generate(canvas, options);
        } catch (const TFileError& error) {
            Report(ErrorText(error));
            return ExitFailure;
        }
        Report("wrote " + (toStdout ? "the table to standard output" : options.Output) + ": " +
               std::to_string(result.CharWidth) + " x " + std::to_string(result.CharHeight) +
               " pixel cell, " + std::to_string(result.Glyphs) +
               (result.Glyphs == 1 ? " glyph, " : " glyphs, ") + std::to_string(result.TableBytes) +
               " table bytes");
        cell = {result.CharWidth, result.CharHeight};
    } else
        cell = MeasureRange(canvas, options.FirstChar, options.LastChar);
    TEditedCanvas edited(canvas, options.Glyphs);
    std::vector<TGlyphCheck> checks =
        CheckGlyphs(edited, options.FirstChar, options.LastChar, cell);
    MarkEdited(checks, options.Glyphs);
    if (!options.Preview.empty() && !options.Sample.empty()) {
        const bool toStdout = options.Preview == "-";
        TBitRows bits;
        try {
            const auto lines = SampleLines(SampleCodes(options.Sample, options.Font.Charset),
                                           cell.Width, options.DisplayWidth);
            bits = DrawSample(edited, options.FirstChar, options.LastChar, cell, lines,
                              {options.DisplayWidth, options.DisplayHeight},
                              toStdout ? "standard output" : options.Preview, options.Zoom);
            TStdOutput out;
            if (toStdout)
                WriteSample(bits, options.Zoom, out);
            else
                WriteSample(bits, options.Zoom, options.Preview);
        } catch (const TFileError& error) {
            Report(ErrorText(error));
            return ExitFailure;
        }
        Report("wrote " + (toStdout ? "the preview to standard output" : options.Preview) + ": " +
               std::to_string(bits.Width * options.Zoom) + " x " +
               std::to_string(bits.Height * options.Zoom) + " picture of the sample text in " +
               std::to_string(cell.Width) + " x " + std::to_string(cell.Height) + " pixel cells, " +
               std::to_string(options.Zoom) + " x " + std::to_string(options.Zoom) +
               " screen pixels a bit");
    } else if (!options.Preview.empty()) {
        TPreviewLayout layout;
        const bool toStdout = options.Preview == "-";
        try {
            TStdOutput out;
            layout = toStdout ? WritePreview(edited, checks, cell, out)
                              : WritePreview(edited, checks, cell, options.Preview);
        } catch (const TFileError& error) {
            Report(ErrorText(error));
            return ExitFailure;
        }
        Report("wrote " + (toStdout ? "the preview to standard output" : options.Preview) + ": " +
               std::to_string(layout.Width()) + " x " + std::to_string(layout.Height()) +
               " picture of " + std::to_string(cell.Width) + " x " + std::to_string(cell.Height) +
               " pixel cells, " + std::to_string(layout.Scale) + " x " +
               std::to_string(layout.Scale) + " screen pixels a bit");
    }
    for (const std::string& line : MapWarnings(options.Map, options.FirstChar, options.LastChar))
        Report("warning: " + line);
    for (const std::string& line : FallbackLines(edited, options.FirstChar, options.LastChar))
        Report("warning: " + line);
    ReportChecks(checks, canvas.RenderedFont().Name, !options.Fallbacks.empty());
    if (const auto misfits = MisfitEdits(options.Glyphs, options.FirstChar, options.LastChar, cell);
        !misfits.empty())
        Report("warning: " + MisfitWarning(misfits, cell));
    return 0;
}

// Writes the settings as a project file, or to standard output for "-", and converts nothing.
int SaveProject(const TOptions& options) {
    const std::string& path = options.SaveProject;
    try {
        if (path == "-") {
            WriteStandardOutput(ProjectText(options, path));
            return 0;
        }
        WriteProject(options, path);
    } catch (const TProjectError& error) {
        Report(ErrorText(error));
        return ExitUsage;
    } catch (const TFileError& error) {
        Report(ErrorText(error));
        return ExitFailure;
    }
    Report("wrote the project " + path);
    return 0;
}

int Run(const std::vector<std::string>& args) {
    TOptions options;
    try {
        options = ParseOptions(args);
        if (options.Action == TOptions::TAction::Convert)
            CheckPaths(options);
    } catch (const TUsageError& error) {
        Report(std::string(error.what()) + " (see --help)");
        return ExitUsage;
    }
    switch (options.Action) {
    case TOptions::TAction::Help:
        WriteStandardOutput(UsageText());
        return 0;
    case TOptions::TAction::Version:
        WriteStandardOutput("raskelt-cli " RASKELT_VERSION "\n");
        return 0;
    case TOptions::TAction::ListFonts: {
        std::string families;
        for (const auto& family : InstalledFamilies())
            families += family + "\n";
        WriteStandardOutput(families);
        return 0;
    }
    case TOptions::TAction::Convert:
        break;
    }
    for (const auto& warning : options.Warnings)
        Report("warning: " + warning);
    if (!options.SaveProject.empty())
        return SaveProject(options);
    return Convert(options);
}

} // namespace

int main(int argc, char** argv) {
    InstallSignalHandlers();
    try {
        return Run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const TRaskeltError& error) {
        Report(ErrorText(error));
        return ExitFailure;
    } catch (const std::exception& error) {
        Report(error.what());
        return ExitFailure;
    }
}
