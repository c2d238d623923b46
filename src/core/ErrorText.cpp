/*
 * Joins an error's path, message and reason into text for the user, and spells control characters
 * out. ErrorText and ErrorDetail word the messages first, so a part that comes out empty is
 * dropped with its separator.
 */
#include "ErrorText.h"

#include <initializer_list>

namespace Raskelt {
namespace {

// The parts that are not empty, joined by ": ".
std::string Joined(std::initializer_list<std::string> parts) {
    std::string text;
    for (const std::string& part : parts) {
        if (part.empty())
            continue;
        if (!text.empty())
            text += ": ";
        text += part;
    }
    return text;
}

// An empty word, the default, gives the English text; calling an empty std::function would throw.
std::string Worded(const TMessage& message, const TWording& word) {
    return word ? word(message) : message.Text();
}

} // namespace

std::string ErrorText(const TRaskeltError& error, const TWording& word) {
    return Joined(
        {error.Path(), Worded(error.WhatMessage(), word), Worded(error.ReasonMessage(), word)});
}

std::string OneLine(const std::string& text) {
    std::string line;
    // Unsigned, so bytes from 0x80 up, as in UTF-8, pass unchanged instead of counting as negative
    // and below 0x20.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7F) {
            const char* hex = "0123456789ABCDEF";
            line += "\\x";
            // A line feed, 0x0A, has the halves 0 and 10 and becomes \x0A.
            line += hex[c >> 4];
            line += hex[c & 15];
        } else
            line += static_cast<char>(c);
    }
    return line;
}

// Without a template the whole text is escaped; otherwise only the argument values are, and the
// template and count stay so that the message can still be worded.
TMessage OneLine(const TMessage& message) {
    if (!message.Template())
        return OneLine(message.Text());
    TMessageArgs args;
    for (const TMessageArg& arg : message.Args())
        args.emplace_back(arg.Name, OneLine(arg.Value));
    return TMessage(TCoreText{message.Template()}, std::move(args), message.Count());
}

std::string ErrorDetail(const TRaskeltError& error, const TWording& word) {
    return Joined({error.Path(), Worded(error.ReasonMessage(), word)});
}

} // namespace Raskelt
