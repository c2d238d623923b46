#include "Generate.h"

#include "GlyphCanvas.h"
#include "SafeFile.h"
#include "SymbolName.h"

namespace Raskelt {

TGenerateResult Generate(TConversion& conversion, const std::string& path, TMode mode,
                         TStorage storage, const std::string& symbol) {
    TGenerateResult result;
    result.Symbol = symbol.empty() ? SymbolName(path) : symbol;
    TSafeFile file(path);
    conversion.Write(file, result.Symbol, mode, storage);
    file.Commit();
    result.CharWidth = conversion.CharWidth;
    result.CharHeight = conversion.CharHeight;
    result.Glyphs = conversion.GlyphCount();
    result.TableBytes = conversion.TableBytes();
    return result;
}

TGenerateResult Generate(TGlyphCanvas& canvas, const TSettings& settings,
                         const TProgress& onProgress) {
    if (!canvas.HasFont() || !(canvas.Font() == settings.Font))
        canvas.SetFont(settings.Font);
    TConversion conversion(canvas);
    conversion.FirstChar = settings.FirstChar;
    conversion.LastChar = settings.LastChar;
    conversion.OnProgress = onProgress;
    return Generate(conversion, settings.Output, settings.Mode, settings.Storage, settings.Symbol);
}

TGenerateResult Generate(const TSettings& settings, const TProgress& onProgress) {
    TGlyphCanvas canvas;
    return Generate(canvas, settings, onProgress);
}

} // namespace Raskelt
