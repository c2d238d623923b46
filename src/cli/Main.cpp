#include <csignal>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "CodePage.h"
#include "Errors.h"
#include "FontLookup.h"
#include "Generate.h"
#include "GlyphCanvas.h"
#include "GlyphCheck.h"
#include "Options.h"
#include "Preview.h"
#include "SafeFile.h"

using namespace Raskelt;

namespace {

constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

// Prints "raskelt-cli: TEXT" as one line on stderr.
void Report(const std::string& text) {
    std::cerr << "raskelt-cli: " << OneLine(text) << "\n";
}

std::string ErrorText(const TRaskeltError& error) {
    return error.Reason().empty() ? error.what()
                                  : std::string(error.what()) + ": " + error.Reason();
}

// The warnings for codes the font lacks and for ink the cell cuts, one line each.
void ReportChecks(const std::vector<TGlyphCheck>& checks, const std::string& fontName) {
    for (const std::string& line : GlyphWarnings(checks, fontName))
        Report("warning: " + line);
}

int Convert(const TOptions& options) {
    TGlyphCanvas canvas;
    canvas.SetFont(options.Font);
    TConversion conversion(canvas);
    conversion.FirstChar = options.FirstChar;
    conversion.LastChar = options.LastChar;
    TExtent cell;
    if (!options.Output.empty()) {
        TGenerateResult result;
        try {
            result =
                Generate(conversion, options.Output, options.Mode, options.Storage, options.Symbol);
        } catch (const TFileError& error) {
            Report(options.Output + ": " + ErrorText(error));
            return ExitFailure;
        }
        Report("wrote " + options.Output + ": " + std::to_string(result.CharWidth) + " x " +
               std::to_string(result.CharHeight) + " pixel cell, " + std::to_string(result.Glyphs) +
               (result.Glyphs == 1 ? " glyph, " : " glyphs, ") + std::to_string(result.TableBytes) +
               " table bytes");
        cell = {result.CharWidth, result.CharHeight};
    } else
        cell = MeasureRange(canvas, options.FirstChar, options.LastChar);
    const std::vector<TGlyphCheck> checks =
        CheckGlyphs(canvas, options.FirstChar, options.LastChar, cell);
    if (!options.Preview.empty()) {
        TPreviewLayout layout;
        try {
            layout = WritePreview(canvas, checks, cell, options.Preview);
        } catch (const TFileError& error) {
            Report(options.Preview + ": " + ErrorText(error));
            return ExitFailure;
        }
        Report("wrote " + options.Preview + ": " + std::to_string(layout.Width()) + " x " +
               std::to_string(layout.Height()) + " picture of " + std::to_string(cell.Width) +
               " x " + std::to_string(cell.Height) + " pixel cells, " +
               std::to_string(layout.Scale) + " x " + std::to_string(layout.Scale) +
               " screen pixels a bit");
    }
    ReportChecks(checks, canvas.RenderedFont().Name);
    return 0;
}

// True when writing the preview would replace the font source file.
bool PreviewOverwritesOutput(const TOptions& options) {
    if (options.Output.empty() || options.Preview.empty())
        return false;
    std::error_code outputError;
    std::error_code previewError;
    const auto output = std::filesystem::weakly_canonical(options.Output, outputError);
    const auto preview = std::filesystem::weakly_canonical(options.Preview, previewError);
    return !outputError && !previewError && output == preview;
}

int Run(const std::vector<std::string>& args) {
    TOptions options;
    try {
        options = ParseOptions(args);
    } catch (const TUsageError& error) {
        Report(std::string(error.what()) + " (see --help)");
        return ExitUsage;
    }
    switch (options.Action) {
    case TOptions::TAction::Help:
        std::cout << UsageText();
        return 0;
    case TOptions::TAction::Version:
        std::cout << "raskelt-cli " RASKELT_VERSION "\n";
        return 0;
    case TOptions::TAction::ListFonts:
        for (const auto& family : InstalledFamilies())
            std::cout << family << "\n";
        std::cout.flush();
        return std::cout ? 0 : ExitFailure;
    case TOptions::TAction::Convert:
        break;
    }
    if (PreviewOverwritesOutput(options)) {
        Report("the preview '" + options.Preview + "' would overwrite the output (see --help)");
        return ExitUsage;
    }
    return Convert(options);
}

} // namespace

// An interrupted conversion removes its temporary file; the target stays as it was.
extern "C" void OnInterrupt(int signal) {
    TSafeFile::RemovePending();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

int main(int argc, char** argv) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        std::signal(signal, OnInterrupt);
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
