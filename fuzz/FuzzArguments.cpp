// Arbitrary command lines (arguments separated by NUL bytes) through the converter's parsers.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Errors.h"
#include "Options.h"
#include "SymbolName.h"

using namespace Raskelt;

namespace {

// Splits the input into arguments, gives each one to the single-value parsers, then gives the
// whole list to ParseOptions. A parser may refuse its input with the exception caught around it; a
// value it accepts must pass the Require checks. A broken check aborts, and other exceptions
// escape, so the fuzzer sees both as crashes.
constexpr size_t MaxArgs = 64;

// Aborts instead of throwing, so that the catch blocks around the checks cannot swallow a failure.
void Require(bool condition) {
    if (!condition)
        std::abort();
}

bool ValidRange(int first, int last) {
    return 0x20 <= first && first <= last && last <= 0xFF;
}

// Each parser on one argument alone: it either refuses it or gives a value in its domain.
void ParseAlone(const std::string& arg) {
    try {
        auto [first, last] = ParseRange(arg);
        Require(ValidRange(first, last));
    } catch (const TSettingsError&) {
    }
    try {
        int size = ParseSize(arg);
        Require(size >= 1 && size <= 1000);
    } catch (const TSettingsError&) {
    }
    try {
        int pixels = ParsePixels(arg);
        Require(pixels >= 1 && pixels <= 1333);
    } catch (const TSettingsError&) {
    }
    try {
        std::string symbol = SymbolName(arg);
        Require(SymbolFault(symbol).Empty());
        for (char c : symbol)
            Require(c < 'A' || c > 'Z');
    } catch (const TSymbolError&) {
    }
    try {
        for (const auto& [code, ch] : ParseMap(arg))
            Require(0x20 <= code && code <= 0xFF && ch != 0 && ch <= 0x10FFFF &&
                    (ch < 0xD800 || ch > 0xDFFF));
    } catch (const TSettingsError&) {
    }
    if (auto charset = FindCharset(arg))
        Require(arg == CharsetInfo(*charset).Key);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            if (args.size() == MaxArgs)
                break;
            args.emplace_back();
        } else
            args.back() += static_cast<char>(data[i]);
    }
    for (const std::string& arg : args)
        ParseAlone(arg);
    // A project or an imported file is read from the file system, which could block on a
    // device; fuzz_project and fuzz_import cover what is read.
    for (const std::string& arg : args)
        if (arg.rfind("--project", 0) == 0 || arg == "--import" || arg.rfind("--import=", 0) == 0)
            return 0;
    try {
        TOptions options = ParseOptions(args);
        if (options.Action == TOptions::TAction::Convert && options.SaveProject.empty()) {
            Require(!options.Output.empty() || !options.Preview.empty());
            Require(options.Output.empty() || SymbolFault(options.Symbol).Empty());
            Require(ValidRange(options.FirstChar, options.LastChar));
            const int points = options.Font.Size();
            Require(options.Font.Height == 0 || (points >= 1 && points <= 1000));
            Require(options.Font.FilePath.empty() || options.Font.Name.empty());
        }
    } catch (const TUsageError&) {
    }
    return 0;
}
