#include "CoreTexts.h"

#include <algorithm>

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>

namespace Raskelt {
namespace {

constexpr const char* Context = "Raskelt::CoreText";

// A decimal number with the locale's sign: "0.5" gives "0,5" in German.
QString LocaleNumbers(const QString& text) {
    static const QRegularExpression number(R"((?<![\w.])(\d+)\.(\d+)(?![\w.]))");
    const QString point = QLocale().decimalPoint();
    if (point == ".")
        return text;
    QString shown = text;
    shown.replace(number, "\\1" + point + "\\2");
    return shown;
}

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
        // A text of the core is worded in turn; a plain value keeps its words, its decimal
        // numbers take the locale's sign.
        const QString shown = arg.Value.Template()
                                  ? WindowText(arg.Value)
                                  : LocaleNumbers(QString::fromStdString(arg.Value.Text()));
        args.emplace_back(arg.Name, shown.toStdString());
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
