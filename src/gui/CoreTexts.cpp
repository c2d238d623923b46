#include "CoreTexts.h"

#include <algorithm>

#include <QCoreApplication>

#include "ErrorText.h"

namespace Raskelt {
namespace {

constexpr const char* Context = "Raskelt::CoreText";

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
    std::vector<std::pair<std::string, std::string>> args;
    for (const TMessageArg& arg : message.Args()) {
        // A text of the core is worded in turn; a plain value (a path, what the user typed)
        // keeps its words to the letter.
        args.emplace_back(arg.Name, arg.Value.Template() ? WindowText(arg.Value).toStdString()
                                                         : arg.Value.Text());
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
