/*
 * Turns the option tables into a manual page, a bash completion script and JSON arrays. The manual
 * and the completion walk CommandLineOptions(), where settings and actions have one shape; the
 * manual takes its prose from a template whose marked blocks must match that list one to one. The
 * JSON is built from SettingOptions() or ImportCommandOptions(), and both go through one struct so
 * that their objects carry the same keys.
 */
#include "OptionDocs.h"

#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "Options.h"

namespace Raskelt {
namespace {

// Text as roff prints it: backslashes and dashes escaped, no control word at a line's start.
std::string Roff(const std::string& text) {
    // In roff \e prints a backslash and \- a minus sign, so "--size" becomes "\-\-size" and is not
    // set with hyphens.
    std::string out;
    for (char c : text)
        out += c == '\\' ? std::string("\\e") : c == '-' ? std::string("\\-") : std::string(1, c);
    // The \& has no width; it only keeps the dot or quote from being the first character, where
    // roff would read a request.
    if (!out.empty() && (out[0] == '.' || out[0] == '\''))
        out.insert(0, "\\&");
    return out;
}

// True when the value's name is the option's words, "landscape|portrait".
bool ValueIsWords(const TCommandOption& option) {
    std::string words;
    for (const std::string& word : option.Allowed.Words)
        words += (words.empty() ? "" : "|") + word;
    // Without the first test an option with neither words nor a value would match, both texts
    // being empty.
    return !words.empty() && option.Value == words;
}

// The heading of an option's entry, as the help shows it: "-s, --size POINTS" as
// `.BI "\-s\fR, \fP\-\-size" " POINTS"`, "-m, --mode landscape|portrait" as
// `.BR "\-m\fR, \fP\-\-mode" " " "landscape" "|" "portrait"`.
std::string Heading(const TCommandOption& option) {
    // The names are one bold argument, so the comma between them switches to roman with \fR and
    // back with \fP.
    std::string names = option.Short ? Roff(std::string("-") + option.Short) + "\\fR, \\fP" : "";
    names += Roff((option.Negatable ? "--[no-]" : "--") + option.Name);
    if (option.Value.empty())
        return ".B \"" + names + "\"";
    if (!ValueIsWords(option))
        return ".BI \"" + names + "\" \" " + Roff(option.Value) + "\"";
    // .BR sets its arguments in bold and roman by turns: the names bold, the blank roman, then
    // each word bold and each bar roman. An argument more or less would swap the fonts of all that
    // follow.
    std::string line = ".BR \"" + names + "\" \" \"";
    for (size_t i = 0; i < option.Allowed.Words.size(); ++i)
        line += (i > 0 ? " \"|\" \"" : " \"") + Roff(option.Allowed.Words[i]) + "\"";
    return line;
}

// "It takes 1..1000. The default is 8.": the values and the default as the table gives them.
std::string Trailer(const TOption* setting, const TCommandOption& option) {
    std::string text;
    std::vector<std::string> words;
    // The words are left out of this call so that the range stands as one item, and the words
    // follow in bold as items of their own.
    if (option.Allowed.Bounded())
        words.push_back(AllowedText({{}, option.Allowed.Min, option.Allowed.Max}));
    for (const std::string& word : option.Allowed.Words)
        words.push_back("\\fB" + Roff(word) + "\\fR");
    // Three items read "It takes A, B or C". The first is tested before the last, so a single item
    // gives "It takes A" with no "or".
    for (size_t i = 0; i < words.size(); ++i)
        text += (i == 0 ? "It takes " : i + 1 == words.size() ? " or " : ", ") + words[i];
    if (!words.empty())
        text += option.Allowed.Words.empty() ? ".\n" : ", in any case.\n";
    // An action has no setting and so no default here; a flag's is left out, and an empty one
    // gives no sentence. Default itself must not be null.
    if (setting && setting->Kind != TValueKind::Flag && *setting->Default)
        text += "The default is " + Roff(setting->Default) + ".\n";
    return text;
}

} // namespace

// The page is cut in three: what precedes the first marker, the entries, and what follows the end
// marker. The outer parts are copied unchanged; the entries come out in the order of the table,
// whatever their order in the template.
std::string ManualPage(const std::string& manualTemplate) {
    const std::string marker = ".\\\" option ";
    const std::string endMarker = ".\\\" end of options\n";
    const size_t first = manualTemplate.find(marker);
    const size_t end = manualTemplate.find(endMarker);
    if (first == std::string::npos || end == std::string::npos || end < first)
        throw TManualError("the template has no option entries ending in `.\\\" end of options`");
    // Each option's text in the template.
    std::map<std::string, std::string> texts;
    // Each pass starts with at on a marker. The name runs to the end of that line, and a line
    // break is sure to be found because the end marker closes with one.
    for (size_t at = first; at < end;) {
        const size_t nameEnd = manualTemplate.find('\n', at);
        const std::string name =
            manualTemplate.substr(at + marker.size(), nameEnd - at - marker.size());
        // A marker beyond the end line belongs to the rest of the page, so the block is cut at
        // end, which also ends the loop.
        size_t next = manualTemplate.find(marker, nameEnd);
        if (next == std::string::npos || next > end)
            next = end;
        texts[name] = manualTemplate.substr(nameEnd + 1, next - nameEnd - 1);
        at = next;
    }
    std::string entries;
    for (const TCommandOption& option : CommandLineOptions()) {
        const auto text = texts.find(option.Name);
        if (text == texts.end())
            throw TManualError("the manual page has no entry for --" + option.Name);
        entries += ".TP\n" + Heading(option) + "\n" + text->second +
                   Trailer(FindOption(option.Name), option);
        // Used blocks are removed, so whatever is left after the loop names no option.
        texts.erase(text);
    }
    if (!texts.empty())
        throw TManualError("the manual page has an entry for --" + texts.begin()->first +
                           ", which is no option");
    return manualTemplate.substr(0, first) + entries +
           manualTemplate.substr(end + endMarker.size());
}

// Each option that takes a value lands in one branch of the script's case: words get a branch
// each, while files, families and free values share one pattern per group. The branches return
// before the script's last test, so option names are not offered where a value is due.
std::string BashCompletion() {
    std::vector<std::string> names;
    std::string words, files, families, values;
    // The option as a case pattern, "-s|--size", or only the long form when it has no letter.
    const auto spellings = [](const TCommandOption& option) {
        std::string text =
            (option.Short ? std::string("-") + option.Short + "|" : "") + "--" + option.Name;
        return text;
    };
    for (const TCommandOption& option : CommandLineOptions()) {
        names.push_back("--" + option.Name);
        if (option.Negatable)
            names.push_back("--no-" + option.Name);
        if (option.Value.empty())
            continue;
        // The order decides: words come before the kind, and families are known only by the
        // value's name FAMILY, so renaming that value in the table would move the option to the
        // branch that offers nothing.
        if (!option.Allowed.Words.empty()) {
            std::string list;
            for (const std::string& word : option.Allowed.Words)
                list += (list.empty() ? "" : " ") + word;
            words += "    " + spellings(option) + ")\n        _raskelt_cli_reply \"" + list +
                     "\"\n        return ;;\n";
        } else if (option.Kind == TValueKind::Path)
            files += (files.empty() ? "" : "|") + spellings(option);
        else if (option.Value == "FAMILY")
            families += (families.empty() ? "" : "|") + spellings(option);
        else
            values += (values.empty() ? "" : "|") + spellings(option);
    }
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : " ") + name;
    std::string cases = words;
    // An empty group is skipped because a case branch needs a pattern. The raw string begins with
    // the parenthesis that closes the pattern.
    if (!files.empty())
        cases += "    " + files + R"()
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        return ;;
)";
    // The names come from the command being completed and are read by the line, as a family's name
    // may hold blanks.
    if (!families.empty())
        cases += "    " + families + R"()
        local family
        compopt -o filenames 2>/dev/null
        while IFS= read -r family; do
            [[ $family == "$cur"* ]] && COMPREPLY+=("$family")
        done < <("${COMP_WORDS[0]}" --list-fonts 2>/dev/null)
        return ;;
)";
    if (!values.empty())
        cases += "    " + values + ")\n        return ;;\n";
    return R"(# bash completion for raskelt-cli, written from its option table.

# The words of $1 (one blank apart) that begin with $cur.
_raskelt_cli_reply() {
    local word
    COMPREPLY=()
    for word in $1; do
        [[ $word == "$cur"* ]] && COMPREPLY+=("$word")
    done
}

_raskelt_cli() {
    local cur=${COMP_WORDS[COMP_CWORD]} option=
    ((COMP_CWORD > 0)) && option=${COMP_WORDS[COMP_CWORD - 1]}
    # "--mode=po" comes as "--mode" "=" "po".
    if [[ $cur == = ]]; then
        cur=
    elif [[ $option == = ]] && ((COMP_CWORD > 1)); then
        option=${COMP_WORDS[COMP_CWORD - 2]}
    fi
    COMPREPLY=()
    case $option in
)" + cases +
           R"(    esac
    if [[ $cur == -* ]]; then
        _raskelt_cli_reply ")" +
           list + R"("
    fi
}
complete -F _raskelt_cli raskelt-cli
)";
}

namespace {

// There is no default label, so a compiler can warn of a kind that is not handled; the last return
// serves values outside the enumeration.
const char* KindName(TValueKind value) {
    switch (value) {
    case TValueKind::Flag:
        return "flag";
    case TValueKind::Whole:
        return "whole";
    case TValueKind::Real:
        return "real";
    case TValueKind::Text:
        return "text";
    case TValueKind::Path:
        return "path";
    case TValueKind::Glyphs:
        return "glyphs";
    }
    return "text";
}

// One option of the tables as data; null texts are empty.
struct TOptionData {
    std::string Name;
    char Short;
    TValueKind Kind;
    std::string Value;
    const char* Default;
    std::string Help;
    const char* Takes;
    const char* Excludes;
    TRepeat Repeat;
    // A reference, so the table's entry has to outlive this object; both callers use it up while
    // their loop still holds the entry.
    const TAllowed& Allowed;
};

nlohmann::ordered_json OptionJson(const TOptionData& option) {
    const TAllowed& allowed = option.Allowed;
    const char* repeat = option.Repeat == TRepeat::List  ? "list"
                         : option.Repeat == TRepeat::Map ? "map"
                                                         : "once";
    // An ordered object keeps the keys as written here. Absent texts go out as "" and absent
    // bounds as null, so no key is ever missing.
    return {{"name", option.Name},
            {"short", option.Short ? std::string(1, option.Short) : ""},
            {"kind", KindName(option.Kind)},
            {"value", option.Value},
            {"default", option.Default ? option.Default : ""},
            {"help", option.Help},
            {"takes", option.Takes ? option.Takes : ""},
            {"excludes", option.Excludes ? option.Excludes : ""},
            {"repeat", repeat},
            {"words", allowed.Words},
            {"min", allowed.Bounded() ? nlohmann::ordered_json(allowed.Min) : nullptr},
            {"max", allowed.Bounded() ? nlohmann::ordered_json(allowed.Max) : nullptr}};
}

// One blank of indent, characters beyond ASCII kept as they are, and invalid UTF-8 replaced, where
// the default would throw.
std::string TableText(const nlohmann::ordered_json& table) {
    return table.dump(1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

} // namespace

// Uses the help as the table has it, without the range and default that CommandLineOptions()
// appends, since those have keys of their own.
std::string OptionTableJson() {
    nlohmann::ordered_json table = nlohmann::ordered_json::array();
    for (const TOption& option : SettingOptions())
        table.push_back(
            OptionJson({option.Name, option.Short, option.Kind, ValueName(option), option.Default,
                        option.Help ? option.Help : "", option.Takes.Text, option.Excludes,
                        option.Repeat, option.Allowed}));
    return TableText(table);
}

std::string ImportOptionTableJson() {
    nlohmann::ordered_json table = nlohmann::ordered_json::array();
    for (const TCommandOption& option : ImportCommandOptions())
        table.push_back(OptionJson({option.Name, option.Short, option.Kind, option.Value, nullptr,
                                    option.Help, nullptr, nullptr, TRepeat::Once, option.Allowed}));
    return TableText(table);
}

} // namespace Raskelt
