#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "CodePage.h"
#include "Errors.h"
#include "FontLookup.h"
#include "Generate.h"
#include "GlyphCanvas.h"
#include "Options.h"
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

// "0x7F, 0x81-0x8D" from a sorted list of codes.
std::string CodeList(const std::vector<int>& codes) {
    std::string text;
    for (size_t i = 0; i < codes.size();) {
        size_t j = i;
        while (j + 1 < codes.size() && codes[j + 1] == codes[j] + 1)
            ++j;
        if (!text.empty())
            text += ", ";
        text += CodeText(codes[i]);
        if (j > i)
            text += "-" + CodeText(codes[j]);
        i = j + 1;
    }
    return text;
}

int Convert(const TOptions& options) {
    TGlyphCanvas canvas;
    canvas.SetFont(options.Font);
    TConversion conversion(canvas);
    conversion.FirstChar = options.FirstChar;
    conversion.LastChar = options.LastChar;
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
    std::vector<int> missing = canvas.MissingCodes(options.FirstChar, options.LastChar);
    if (!missing.empty())
        Report("warning: " + canvas.RenderedFont().Name + " lacks codes " + CodeList(missing) +
               " (drawn as its missing glyph)");
    return 0;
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
