#include "Generate.h"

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

} // namespace Raskelt
