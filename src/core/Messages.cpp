/*
 * Words a message in English. Text() words the arguments first, down through nested messages, and
 * passes the finished strings to FillTemplate, which sets them into the template. One scan,
 * Fields, finds the {...} parts both for the filling and for the functions that list argument
 * names, so they agree on what a field is.
 */
#include "Messages.h"

#include <algorithm>
#include <cstring>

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
        // An opening brace without a closing one ends the scan, so the rest of the text stays
        // literal, as in "('= {') in the file".
        if (close == std::string::npos)
            break;
        const std::string inside = text.substr(at + 1, close - at - 1);
        // Only the first colon parts name from kind: "n:number" gives "n" and "number", "font"
        // gives "font" and an empty kind.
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
    // Any count but 1 takes the second word, so 0 and the default -1 give "codes" from
    // "code|codes".
    return count == 1 ? kind.substr(0, bar) : kind.substr(bar + 1);
}

} // namespace

TMessage::TMessage() = default;

TMessage::TMessage(TCoreText text) : FTemplate(text.Text) {}

TMessage::TMessage(TCoreText text, TMessageArgs args, long long count)
    : FTemplate(text.Text), FArgs(std::move(args)), FCount(count) {}

TMessage::TMessage(std::string plain) : FPlain(std::move(plain)) {}

TMessage::TMessage(const char* plain) : FPlain(plain) {}

bool operator==(TCoreText a, TCoreText b) {
    return std::strcmp(a.Text, b.Text) == 0;
}

std::string TMessage::Text() const {
    if (!FTemplate)
        return FPlain;
    std::vector<std::pair<std::string, std::string>> args;
    args.reserve(FArgs.size());
    for (const TMessageArg& arg : FArgs)
        args.emplace_back(arg.Name, arg.Value.Text());
    return FillTemplate(FTemplate, args, FCount);
}

bool TMessage::Empty() const {
    return FTemplate ? *FTemplate == '\0' : FPlain.empty();
}

bool operator==(const TMessage& a, const TMessage& b) {
    // A plain message and a template never match, even when both read the same in English.
    if (!a.FTemplate || !b.FTemplate)
        return !a.FTemplate && !b.FTemplate && a.FPlain == b.FPlain;
    return std::strcmp(a.FTemplate, b.FTemplate) == 0 && a.FArgs == b.FArgs && a.FCount == b.FCount;
}

std::string FillTemplate(const std::string& text,
                         const std::vector<std::pair<std::string, std::string>>& args,
                         long long count) {
    std::string filled;
    size_t last = 0;
    for (const TField& field : Fields(text)) {
        // Copies the literal words since the last field. Values put in are not scanned again, so
        // braces in a path or a font name stay as they are.
        filled += text.substr(last, field.Begin - last);
        last = field.End;
        if (field.Kind.find('|') != std::string::npos) {
            // The count alone settles such a field; its name is not looked up among the arguments.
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

std::vector<std::string> NumberArguments(const std::string& text) {
    std::vector<std::string> names;
    for (const TField& field : Fields(text))
        if (field.Kind == "number")
            names.push_back(field.Name);
    return names;
}

TMessage Counted(TCoreText text, std::size_t count) {
    // The count goes in twice: as the argument n that is printed, and as the number that picks the
    // words.
    return TMessage(text, {{"n", std::to_string(count)}}, static_cast<long long>(count));
}

std::vector<std::string> MessageTexts(const std::vector<TMessage>& messages) {
    std::vector<std::string> texts;
    texts.reserve(messages.size());
    for (const TMessage& message : messages)
        texts.push_back(message.Text());
    return texts;
}

std::vector<std::string> MessageArguments(const std::string& text) {
    std::vector<std::string> names;
    for (const TField& field : Fields(text))
        if (std::find(names.begin(), names.end(), field.Name) == names.end())
            names.push_back(field.Name);
    return names;
}

} // namespace Raskelt
