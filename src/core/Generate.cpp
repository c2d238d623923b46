/*
 * Produces a font source file from a conversion, or from settings by way of Convert, and reports
 * the figures of the table. The path overload settles the symbol, opens the file and hands over to
 * the IOutput overload, which does the writing. CharNotes builds the comment lines for the
 * character map and the fallbacks.
 */
#include "Generate.h"

#include "Convert.h"
#include "GlyphCanvas.h"
#include "SafeFile.h"
#include "StandardOutput.h"
#include "SymbolName.h"

namespace Raskelt {

TGenerateResult Generate(TConversion& conversion, const std::string& path, TMode mode,
                         TStorage storage, const std::string& symbol) {
    const std::string name = symbol.empty() ? SymbolName(path) : symbol;
    // Checked here as well as in the overload below, so that a refused symbol throws before the
    // file is opened.
    if (const TMessage refusal = SymbolRefusal(name, name); !refusal.Empty())
        throw TSettingsError(refusal);
    TSafeFile file(path);
    TGenerateResult result = Generate(conversion, file, mode, storage, name);
    // Reached only when the writing did not throw, so a half-written table is never committed.
    file.Commit();
    return result;
}

TGenerateResult Generate(TConversion& conversion, IOutput& out, TMode mode, TStorage storage,
                         const std::string& symbol) {
    if (const TMessage refusal = SymbolRefusal(symbol, symbol); !refusal.Empty())
        throw TSettingsError(refusal);
    TGenerateResult result;
    result.Symbol = symbol;
    conversion.Write(out, symbol, mode, storage);
    result.CharWidth = conversion.CharWidth;
    result.CharHeight = conversion.CharHeight;
    result.Glyphs = conversion.GlyphCount();
    result.TableBytes = conversion.TableBytes();
    return result;
}

std::vector<std::string> CharNotes(const IGlyphCanvas& canvas, const TSettings& settings) {
    std::vector<std::string> notes;
    if (const std::string map = MapComment(settings.Map, settings.FirstChar, settings.LastChar);
        !map.empty())
        notes.push_back("// Map    : " + map);
    std::string fallbacks;
    for (const std::string& name : canvas.FallbackNames())
        fallbacks += (fallbacks.empty() ? "" : ", ") + name;
    if (!fallbacks.empty())
        notes.push_back("// Fallback: " + CommentText(fallbacks));
    return notes;
}

TGenerateResult Generate(TGlyphCanvas& canvas, const TSettings& settings,
                         const TProgress& onProgress) {
    // Only the settings are filled in; the rest of the request stays empty, and of the result only
    // the table's part is returned.
    return Convert({settings, {}, {}, {}, {}}, canvas, onProgress).Table;
}

TGenerateResult Generate(const TSettings& settings, const TProgress& onProgress) {
    return Convert({settings, {}, {}, {}, {}}, onProgress).Table;
}

} // namespace Raskelt
