#include "MakeRule.h"

#include <cstdio>
#include <string_view>

namespace Raskelt {
namespace {

// "'x'", or "a tab", "a line break", "\x01" for characters a message cannot show as they are.
std::string Shown(char c) {
    if (c == '\t')
        return "a tab";
    if (c == '\n')
        return "a line break";
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
        char text[8];
        std::snprintf(text, sizeof text, "\\x%02X", byte);
        return text;
    }
    return c == '"' ? "'\"'" : "\"" + std::string(1, c) + "\"";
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

std::string MakeRuleFault(const std::string& name) {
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
            return "neither make nor ninja can read " + Shown(c) + " in a dependency";
        if (c == '=')
            return "make reads \"=\" in a dependency as an assignment";
        if (ninja)
            return "ninja ends a dependency's name at " + Shown(c);
    }
    // Escapes that ninja reads otherwise: "\#", "\:", "\$" and a colon or backslash last.
    for (size_t i = 0; i + 1 < name.size(); ++i)
        if (name[i] == '\\' && (name[i + 1] == '#' || name[i + 1] == ':' || name[i + 1] == '$'))
            return "ninja reads a backslash before " + Shown(name[i + 1]) + " as an escape";
    if (!name.empty() && name.back() == '\\')
        return "neither make nor ninja can read a backslash at the end of a dependency";
    if (!name.empty() && name.back() == ':')
        return "ninja cannot read \":\" at the end of a dependency";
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
