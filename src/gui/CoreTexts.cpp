#include "CoreTexts.h"

#include <algorithm>

#include <QCoreApplication>
#include <QLocale>

#include "ErrorText.h"

namespace Raskelt {
namespace {

constexpr const char* Context = "Raskelt::CoreText";

// "78271200" as the locale writes it ("78.271.200" in German); anything but digits as it stands.
std::string LocaleNumber(const std::string& digits) {
    bool whole = false;
    const qulonglong value = QString::fromStdString(digits).toULongLong(&whole);
    return whole ? QLocale().toString(value).toStdString() : digits;
}

std::string WindowWords(const TMessage& message) {
    return WindowText(message).toStdString();
}

} // namespace

QString WindowText(const TMessage& message) {
    if (!message.Template())
        return QString::fromStdString(message.Text());
    const QString translated =
        QCoreApplication::translate(Context, message.Template(), nullptr,
                                    static_cast<int>(std::min(message.Count(), 1LL << 30)));
    const std::vector<std::string> numbers = NumberArguments(message.Template());
    std::vector<std::pair<std::string, std::string>> args;
    for (const TMessageArg& arg : message.Args()) {
        // A text of the core is worded in turn; a whole number as the locale writes it; any
        // other plain value (a path, what the user typed) keeps its words to the letter.
        if (arg.Value.Template())
            args.emplace_back(arg.Name, WindowText(arg.Value).toStdString());
        else if (std::find(numbers.begin(), numbers.end(), arg.Name) != numbers.end())
            args.emplace_back(arg.Name, LocaleNumber(arg.Value.Text()));
        else
            args.emplace_back(arg.Name, arg.Value.Text());
    }
    return QString::fromStdString(FillTemplate(translated.toStdString(), args, message.Count()));
}

std::string TranslatedWhat(const TRaskeltError& error) {
    return WindowWords(error.WhatMessage());
}

std::string TranslatedDetail(const TRaskeltError& error) {
    return ErrorDetail(error, WindowWords);
}

std::string TranslatedErrorText(const TRaskeltError& error) {
    return ErrorText(error, WindowWords);
}

} // namespace Raskelt
