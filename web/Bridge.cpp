// The page's calls into the core beside raskelt-cli's main: the option tables and the glyph grid,
// each as JSON text that the caller frees.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BridgeJson.h"
#include "CharMap.h"
#include "ErrorText.h"
#include "OptionDocs.h"
#include "Options.h"
#include "Settings.h"
#include "SheetJson.h"

using namespace Raskelt;
using TJson = nlohmann::ordered_json;

namespace {

char* Handed(const TJson& json) {
    return HandedJson(json);
}

TJson GlyphGrid(const std::vector<std::string>& args) {
    TFontSheet sheet(ParseOptions(args));
    return SheetJson(sheet.Sheet());
}

} // namespace

extern "C" {

// Every setting of the command line, as OptionTableJson() gives it.
char* RaskeltOptionTable() {
    return Handed(TJson::parse(OptionTableJson()));
}

// What --import may be told beside the file, as ImportOptionTableJson() gives it.
char* RaskeltImportOptionTable() {
    return Handed(TJson::parse(ImportOptionTableJson()));
}

// The settings of the project file as raskelt-cli spells them: {"size": "9", "map":
// ["0x80=U+2192"], ...}, settings at their default left out; {"error": one line} when it cannot
// be read.
char* RaskeltProjectOptions(const char* path) {
    try {
        const TOptions options = ParseOptions({"--project", path, "--save-project", "-"});
        TJson values = TJson::object();
        for (const TOption& option : SettingOptions()) {
            if (option.GetAll) {
                if (auto all = option.GetAll(options); !all.empty())
                    values[option.Name] = all;
            } else if (auto value = option.Get(options))
                values[option.Name] = *value;
        }
        return Handed(values);
    } catch (const TUsageError& error) {
        return Handed({{"error", OneLine(std::string(error.what()))}});
    } catch (const TRaskeltError& error) {
        return Handed({{"error", ErrorText(error)}});
    } catch (const std::exception& error) {
        return Handed({{"error", OneLine(std::string(error.what()))}});
    }
}

// The glyphs of 0x20..0xFF as the arguments of raskelt-cli (a JSON list of strings) draw them in
// the cell of their range; {"error": one line} when they cannot.
char* RaskeltGlyphGrid(const char* argsJson) {
    try {
        return Handed(GlyphGrid(TJson::parse(argsJson).get<std::vector<std::string>>()));
    } catch (const TUsageError& error) {
        return Handed({{"error", OneLine(std::string(error.what()))}});
    } catch (const TRaskeltError& error) {
        return Handed({{"error", ErrorText(error)}});
    } catch (const std::exception& error) {
        return Handed({{"error", OneLine(std::string(error.what()))}});
    }
}
}
