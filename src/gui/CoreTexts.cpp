#include "CoreTexts.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>

#include "Messages.h"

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

QString WindowText(const std::string& text) {
    const std::optional<TMessageMatch> match = MatchMessage(text);
    if (!match)
        return QString::fromStdString(text);
    const QString translated = QCoreApplication::translate(
        Context, match->Template, nullptr, match->Plural ? static_cast<int>(match->Count) : -1);
    const std::string source = match->Template;
    const bool nested = source.find(":text}") != std::string::npos ||
                        source.find(":value}") != std::string::npos ||
                        source.find(":core}") != std::string::npos;
    if (translated == QString::fromUtf8(match->Template) && !nested)
        return QString::fromStdString(text); // English: the core's own words
    TMessageArgs args = match->Args;
    for (auto& [name, value] : args) {
        // {role:text}, {what:value} and {cause:core} are texts of the core themselves; a number
        // follows the locale.
        const bool inner = source.find("{" + name + ":text}") != std::string::npos ||
                           source.find("{" + name + ":value}") != std::string::npos ||
                           source.find("{" + name + ":core}") != std::string::npos;
        value = (inner ? WindowText(value) : LocaleNumbers(QString::fromStdString(value)))
                    .toStdString();
    }
    return QString::fromStdString(FillMessage(translated.toStdString(), args, match->Count));
}

std::string TranslatedWhat(const TRaskeltError& error) {
    return WindowText(error.what()).toStdString();
}

std::string TranslatedDetail(const TRaskeltError& error) {
    return Joined({QString::fromStdString(error.Path()), WindowText(error.Reason())}).toStdString();
}

std::string TranslatedErrorText(const TRaskeltError& error) {
    return Joined({QString::fromStdString(error.Path()), WindowText(error.what()),
                   WindowText(error.Reason())})
        .toStdString();
}

} // namespace Raskelt
