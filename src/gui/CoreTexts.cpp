#include "CoreTexts.h"

#include <algorithm>

#include <QCoreApplication>

namespace Raskelt {
namespace {

constexpr const char* Context = "Raskelt::CoreText";

QString Joined(std::initializer_list<QString> parts) {
    QStringList shown;
    for (const QString& part : parts)
        if (!part.isEmpty())
            shown.append(part);
    return shown.join(": ");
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
    return WindowText(error.WhatMessage()).toStdString();
}

std::string TranslatedDetail(const TRaskeltError& error) {
    return Joined({QString::fromStdString(error.Path()), WindowText(error.ReasonMessage())})
        .toStdString();
}

std::string TranslatedErrorText(const TRaskeltError& error) {
    return Joined({QString::fromStdString(error.Path()), WindowText(error.WhatMessage()),
                   WindowText(error.ReasonMessage())})
        .toStdString();
}

} // namespace Raskelt
