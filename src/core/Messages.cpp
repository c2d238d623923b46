#include "Messages.h"

#include <algorithm>
#include <regex>

namespace Raskelt {
namespace {

// One {...} of a template: its name and what follows the colon ("code|codes", "text" or "").
struct TField {
    size_t Begin = 0;
    size_t End = 0; // past the '}'
    std::string Name;
    std::string Kind;
};

std::vector<TField> Fields(const std::string& text) {
    std::vector<TField> fields;
    for (size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1)) {
        const size_t close = text.find('}', at);
        if (close == std::string::npos)
            break;
        const std::string inside = text.substr(at + 1, close - at - 1);
        const size_t colon = inside.find(':');
        fields.push_back({at, close + 1, inside.substr(0, colon),
                          colon == std::string::npos ? std::string() : inside.substr(colon + 1)});
        at = close;
    }
    return fields;
}

// The word for the count of a "one|many" kind.
std::string CountWord(const std::string& kind, long long count) {
    const size_t bar = kind.find('|');
    return count == 1 ? kind.substr(0, bar) : kind.substr(bar + 1);
}

std::string Escaped(const std::string& text) {
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    return std::regex_replace(text, special, R"(\$&)");
}

// A template as a pattern, each argument one group, and what each group is.
struct TPattern {
    const char* Template;
    bool Plural;
    std::regex Pattern;
    std::vector<TField> Groups;
    size_t Literal; // characters outside the fields: the more, the more particular
};

const std::vector<TPattern>& Patterns() {
    static const std::vector<TPattern> patterns = [] {
        std::string roles;
        for (const char* role : CoreText::Roles)
            roles += (roles.empty() ? "" : "|") + Escaped(role);
        std::string values;
        for (const char* value : CoreText::Values)
            values += (values.empty() ? "" : "|") + Escaped(value);
        std::vector<TPattern> made;
        for (const auto& [text, plural] : MessageTemplates()) {
            const std::string source = text;
            std::string pattern = "^";
            size_t literal = 0;
            size_t last = 0;
            std::vector<TField> groups;
            for (const TField& field : Fields(source)) {
                pattern += Escaped(source.substr(last, field.Begin - last));
                literal += field.Begin - last;
                if (field.Kind.find('|') != std::string::npos)
                    pattern += "(" + Escaped(field.Kind.substr(0, field.Kind.find('|'))) + "|" +
                               Escaped(field.Kind.substr(field.Kind.find('|') + 1)) + ")";
                else if (field.Kind == "text")
                    pattern += "(" + roles + ")";
                else if (field.Kind == "value")
                    pattern += "(" + values + ")";
                else
                    pattern += "(.+?)";
                groups.push_back(field);
                last = field.End;
            }
            pattern += Escaped(source.substr(last)) + "$";
            literal += source.size() - last;
            made.push_back({text, plural, std::regex(pattern), groups, literal});
        }
        std::stable_sort(made.begin(), made.end(), [](const TPattern& a, const TPattern& b) {
            return a.Literal > b.Literal;
        });
        return made;
    }();
    return patterns;
}

} // namespace

const std::vector<std::pair<const char*, bool>>& MessageTemplates() {
    static const std::vector<std::pair<const char*, bool>> templates = [] {
        std::vector<std::pair<const char*, bool>> all = {
            {CoreText::UnableToCreateFile, false},
            {CoreText::UnableToWriteFile, false},
            {CoreText::FolderMissing, false},
            {CoreText::FolderTakesNoFile, false},
            {CoreText::FolderNotWritable, false},
            {CoreText::Lacks, true},
            {CoreText::FallbacksLack, true},
            {CoreText::CutLeft, true},
            {CoreText::CutRight, true},
            {CoreText::CutTop, true},
            {CoreText::CutBottom, true},
            {CoreText::FromFallback, false},
            {CoreText::SameFile, false},
            {CoreText::FamilyMissing, false},
            {CoreText::FamilyMissingNearest, false},
            {CoreText::FamilyMissingFile, false},
            {CoreText::StyleMissing, false},
            {CoreText::StyleNone, false},
            {CoreText::UnableToReadFont, false},
            {CoreText::UnableToSizeFont, false},
            {CoreText::UnableToConvertRange, false},
            {CoreText::WrotePreview, false},
            {CoreText::WroteSample, false},
            {CoreText::SameFileNamed, false},
            {CoreText::SameFileOnStandardInput, false},
            {CoreText::RangeHoldsNoCode, false},
            {CoreText::CellLeavesNoTable, false},
            {CoreText::FontHasNoGlyphs, false},
            {CoreText::FontHasNoSizes, false},
            {CoreText::UnableToReadFile, false},
            {CoreText::NoFontSelected, false},
            {CoreText::UnableToStartFreeType, false},
            {CoreText::FamilyMissingNoFonts, false},
            {CoreText::BitmapIgnoresRendering, false},
            {CoreText::NoUnicodeMap, false},
            {CoreText::StringTooWide, false},
            {CoreText::HeaderDefinesTwice, false},
            {CoreText::WroteTable, true},
            {CoreText::WroteProject, false},
            {CoreText::HeaderNeedsSymbol, false},
            {CoreText::DepFileCannotName, false},
            {CoreText::GlyphEditInvalid, false},
            {CoreText::GlyphTwice, false},
            {CoreText::GlyphRowHolds, false},
            {CoreText::FamilyMissingSplit, false},
            {CoreText::FamilyMissingStarting, false},
            {CoreText::FamilyMissingSubstitute, false},
            {CoreText::FontconfigNotLoaded, false},
            {CoreText::OutOfMemoryLookingUp, false},
            {CoreText::OutOfMemoryListing, false},
            {CoreText::UnableToDrawPicture, false},
            {CoreText::PngEncoderFailed, false},
            {CoreText::PngEncoderMemory, false},
            {CoreText::PictureIncomplete, false},
            {CoreText::NoUtf8CodePage, false},
            {CoreText::UnableToImport, false},
            {CoreText::AtLine, false},
            {CoreText::ImportUnknownFormat, false},
            {CoreText::ImportUnknownLayout, false},
            {CoreText::ImportNoKind, false},
            {CoreText::ArrayNoCell, false},
            {CoreText::ArrayNoInitializer, false},
            {CoreText::ArrayNoGlyph, false},
            {CoreText::NoneInRange, false},
            {CoreText::GfxNoFont, false},
            {CoreText::GfxNoGlyphs, false},
            {CoreText::GfxNoneInRange, false},
            {CoreText::PngNoDecoder, false},
            {CoreText::PngPalette, false},
            {CoreText::PictureNoCell, false},
            {CoreText::TableNoLine, false},
            {CoreText::TableNoOpening, false},
            {CoreText::TableNoSemicolon, false},
            {CoreText::TableCommaFirst, false},
            {CoreText::StringsFault, false},
            {CoreText::UnableToReadStrings, false},
            {CoreText::LargerThan, false},
            {CoreText::StringsNotStandardInput, false},
            {CoreText::StringsUnknownEscape, false},
            {CoreText::StringsBadName, false},
            {CoreText::StringsExpectedEquals, false},
            {CoreText::StringsBadContext, false},
            {CoreText::StringsGivenTwice, false},
            {CoreText::StringsNotInFont, false},
            {CoreText::StringsNotInFallbacks, false},
            {CoreText::StringsBackslashEnds, false},
            {CoreText::StringsHexDigits, false},
            {CoreText::StringsHexZero, false},
            {CoreText::StringsNulInString, false},
            {CoreText::NotUtf8, false},
            {CoreText::StringsNulInFile, false},
            {CoreText::StringsNameMissing, false},
            {CoreText::StringsNeedsContext, false},
            {CoreText::StringsExpectedKeyword, false},
            {CoreText::StringsMustFollow, false},
            {CoreText::StringsExpectedQuoted, false},
            {CoreText::StringsNotClosed, false},
            {CoreText::StringsAfterClosing, false},
            {CoreText::FileNameEmpty, false},
            {CoreText::NamesADirectory, false},
            {CoreText::NoNameBeforeDot, false},
            {CoreText::SymbolRefusedRule, false},
            {CoreText::SymbolRefusedIdentifier, false},
            {CoreText::SymbolRule, false},
            {CoreText::SymbolEmpty, false},
            {CoreText::SymbolDigit, false},
            {CoreText::SymbolCharacter, false},
            {CoreText::SymbolStorageWord, false},
            {CoreText::SymbolKeyword, false},
            {CoreText::SymbolReserved, false},
            {CoreText::SymbolMacro, false},
            {CoreText::InvalidWhole, false},
            {CoreText::WholeOutside, false},
            {CoreText::UnknownChoice, false},
            {CoreText::EmptyValue, false},
            {CoreText::UnableToResolvePath, false},
            {CoreText::CannotReadProject, false},
            {CoreText::NotARegularFile, false},
            {CoreText::ProjectTooLarge, false},
            {CoreText::ProjectNulByte, false},
            {CoreText::ProjectSyntaxError, false},
            {CoreText::ProjectNumberTooLarge, false},
            {CoreText::ProjectNotAnObject, false},
            {CoreText::ProjectTooManyItems, false},
            {CoreText::ProjectTooManyValues, false},
            {CoreText::ProjectTooDeep, false},
            {CoreText::UnknownKey, false},
            {CoreText::UnknownKeyNearest, false},
            {CoreText::KeyGivenTwice, false},
            {CoreText::EitherKey, false},
            {CoreText::KeyTakes, false},
            {CoreText::SettingNotUtf8, false},
            {CoreText::GlyphsKeyFault, false},
            {CoreText::GlyphTakesRows, false},
            {CoreText::GlyphGivenTwice, false},
            {CoreText::TooManyFallbacks, false},
            {CoreText::InvalidFlag, false},
            {CoreText::UnknownHinting, false},
            {CoreText::InvalidCode, false},
            {CoreText::CodeOutside, false},
            {CoreText::InvalidRange, false},
            {CoreText::InvalidRangeBecause, false},
            {CoreText::RangeReversed, false},
            {CoreText::InvalidEmbolden, false},
            {CoreText::EmboldenOutside, false},
            {CoreText::InvalidDisplay, false},
            {CoreText::InvalidDisplayBecause, false},
            {CoreText::InvalidCell, false},
            {CoreText::InvalidCellBecause, false},
            {CoreText::InvalidMap, false},
            {CoreText::InvalidMapBecause, false},
            {CoreText::InvalidMapCharacter, false},
            {CoreText::MapNoCharacter, false},
            {CoreText::NoCommentLine, false},
        };
        for (const char* role : CoreText::Roles)
            all.emplace_back(role, false);
        for (const char* value : CoreText::Values)
            all.emplace_back(value, false);
        for (const char* takes : CoreText::Takes)
            all.emplace_back(takes, false);
        return all;
    }();
    return templates;
}

std::string FillMessage(const std::string& text, const TMessageArgs& args, long long count) {
    std::string filled;
    size_t last = 0;
    for (const TField& field : Fields(text)) {
        filled += text.substr(last, field.Begin - last);
        last = field.End;
        if (field.Kind.find('|') != std::string::npos) {
            filled += CountWord(field.Kind, count);
            continue;
        }
        const auto found = std::find_if(args.begin(), args.end(),
                                        [&](const auto& arg) { return arg.first == field.Name; });
        filled +=
            found != args.end() ? found->second : text.substr(field.Begin, field.End - field.Begin);
    }
    return filled + text.substr(last);
}

std::vector<std::string> MessageArguments(const std::string& text) {
    std::vector<std::string> names;
    for (const TField& field : Fields(text))
        if (std::find(names.begin(), names.end(), field.Name) == names.end())
            names.push_back(field.Name);
    return names;
}

std::optional<TMessageMatch> MatchMessage(const std::string& text) {
    for (const TPattern& pattern : Patterns()) {
        std::smatch found;
        if (!std::regex_match(text, found, pattern.Pattern))
            continue;
        TMessageMatch match{pattern.Template, {}, -1, pattern.Plural};
        bool agree = true;
        for (size_t i = 0; i < pattern.Groups.size(); ++i) {
            const TField& field = pattern.Groups[i];
            const std::string value = found[static_cast<int>(i) + 1].str();
            if (field.Kind.find('|') != std::string::npos) {
                const long long count = value == CountWord(field.Kind, 1) ? 1 : 2;
                agree = agree && (match.Count == -1 || match.Count == count);
                match.Count = count;
            } else
                match.Args.emplace_back(field.Name, value);
        }
        if (agree)
            return match;
    }
    return std::nullopt;
}

} // namespace Raskelt
