#include "MakeRule.h"

#include <cstdio>
#include <string_view>

namespace Raskelt {
namespace {

// "'x'", or "a tab", "a line break", "\x01" for characters a message cannot show as they are.
TMessage Shown(char c) {
    if (c == '\t')
        return CoreText::ATab;
    if (c == '\n')
        return CoreText::ALineBreak;
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
        char text[8];
        std::snprintf(text, sizeof text, "\\x%02X", byte);
        return std::string(text);
    }
    return c == '"' ? std::string("'\"'") : "\"" + std::string(1, c) + "\"";
}

} // namespace

std::string MakeRuleName(const std::string& name) {
    std::string text;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '$')
            text += '$';
        else if (c == '#' || c == ':')
            text += '\\';
        else if (c == ' ') {
            // Backslashes just before a blank are doubled so that they stay backslashes.
            for (size_t j = i; j > 0 && name[j - 1] == '\\'; --j)
                text += '\\';
            text += '\\';
        }
        text += c;
    }
    return text;
}

TMessage MakeRuleFault(const std::string& name) {
    // make: "=" makes an assignment of the line, ";" a recipe, "|" the order-only part; a line
    // break ends the rule.
    constexpr std::string_view MakeEnds = "=;|\n";
    // ninja: any of these, or any control character, ends a name.
    constexpr std::string_view NinjaEnds = "'\"&*;<>?^`|\t\n";
    for (const char c : name) {
        const bool make = MakeEnds.find(c) != std::string_view::npos;
        const bool ninja = NinjaEnds.find(c) != std::string_view::npos ||
                           static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
        if (make && ninja)
            return TMessage(CoreText::RuleNeitherReads, {{"character", Shown(c)}});
        if (c == '=')
            return CoreText::RuleMakeAssignment;
        if (ninja)
            return TMessage(CoreText::RuleNinjaEnds, {{"character", Shown(c)}});
    }
    // Escapes that ninja reads otherwise: "\#", "\:", "\$" and a colon or backslash last.
    for (size_t i = 0; i + 1 < name.size(); ++i)
        if (name[i] == '\\' && (name[i + 1] == '#' || name[i + 1] == ':' || name[i + 1] == '$'))
            return TMessage(CoreText::RuleNinjaEscape, {{"character", Shown(name[i + 1])}});
    if (!name.empty() && name.back() == '\\')
        return CoreText::RuleBackslashLast;
    if (!name.empty() && name.back() == ':')
        return CoreText::RuleColonLast;
    return {};
}

std::string MakeRuleText(const std::vector<std::string>& targets,
                         const std::vector<std::string>& dependencies) {
    std::string rule;
    for (const std::string& target : targets)
        rule += (rule.empty() ? "" : " ") + MakeRuleName(target);
    rule += ":";
    for (const std::string& dependency : dependencies)
        rule += " \\\n " + MakeRuleName(dependency);
    return rule + "\n";
}

} // namespace Raskelt
