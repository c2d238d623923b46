/*
 * Carries a command line through to an exit status: the arguments become options, an action such
 * as the help prints and ends there, and a conversion has its files checked before anything is
 * reported or run. Messages go to stderr one line each, which leaves standard output to what was
 * asked for. Bad usage and a bad project end in 2, a check that finds a difference in 3, other
 * failures in 1. What the inner functions let through is caught in main.
 */
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "Convert.h"
#include "ErrorText.h"
#include "FontLookup.h"
#include "Options.h"
#include "Progress.h"
#include "Project.h"
#include "Signals.h"
#include "StandardOutput.h"

using namespace Raskelt;

namespace {

constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;
constexpr int ExitDiffers = 3;

// Prints "raskelt-cli: TEXT" as one line on stderr.
void Report(const std::string& text) {
    std::cerr << "raskelt-cli: " << OneLine(text) << "\n";
}

// Converts as the options say, or saves them as a project, and prints what was done.
int RunConversion(const TConvertRequest& request) {
    TConvertReport report;
    try {
        report = Raskelt::Convert(request, ConversionProgress());
    } catch (const TUsageError& error) {
        Report(ErrorText(error));
        return ExitUsage;
    } catch (const TProjectError& error) {
        Report(ErrorText(error));
        return ExitUsage;
    } catch (const TFileError& error) {
        Report(ErrorText(error));
        return ExitFailure;
    }
    for (const TReportLine& line : report.Lines)
        Report((line.Warning ? "warning: " : "") + line.Message.Text());
    if (!report.Mismatch.empty()) {
        Report(report.Mismatch);
        return ExitDiffers;
    }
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
    // Filled by position, so the order here has to follow the members of TConvertRequest.
    const TConvertRequest request{options,         options.Project, options.SaveProject,
                                  options.DepFile, options.Check,   options.Import};
    try {
        // Comes before the notes and warnings, so a request refused here prints its error alone.
        CheckFiles(request);
    } catch (const TUsageError& error) {
        Report(ErrorText(error));
        return ExitUsage;
    }
    // Printed before the conversion starts, so they are seen even when it fails.
    for (const auto& note : options.Notes)
        Report(note);
    for (const auto& warning : options.Warnings)
        Report("warning: " + warning);
    return RunConversion(request);
}

} // namespace

int main(int argc, char** argv) {
    InstallSignalHandlers();
    try {
        return Run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const TRaskeltError& error) {
        Report(ErrorText(error));
        return ExitFailure;
    } catch (const std::bad_alloc&) {
        // Has to be caught ahead of std::exception, its base, or the library's own wording would
        // be printed.
        Report("out of memory");
        return ExitFailure;
    } catch (const std::exception& error) {
        Report(error.what());
        return ExitFailure;
    }
}
