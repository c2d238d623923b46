#include "StatusLine.h"

#include <filesystem>
#include <limits>

#include <QFontMetrics>
#include <QLocale>

#include "CharMap.h"
#include "CoreTexts.h"
#include "Document.h"
#include "GlyphEdits.h"
#include "GlyphSheet.h"
#include "Rendering.h"

namespace Raskelt {
namespace {

// "Cell 21 x 19, 224 glyphs, 12768 bytes", shortened to "21x19, ..." when it would not fit width.
QString CellText(const QFontMetrics& metrics, int width, TExtent cell, int glyphs,
                 std::uint64_t bytes) {
    const QString rest = (glyphs == 1 ? TStatusLine::tr(", %1 glyph, %2 bytes")
                                      : TStatusLine::tr(", %1 glyphs, %2 bytes"))
                             .arg(QLocale().toString(glyphs))
                             .arg(QLocale().toString(static_cast<qulonglong>(bytes)));
    const QString texts[] = {
        TStatusLine::tr("Cell %1 x %2").arg(cell.Width).arg(cell.Height) + rest,
        QString("%1 x %2").arg(cell.Width).arg(cell.Height) + rest,
        QString("%1x%2").arg(cell.Width).arg(cell.Height) + rest,
    };
    for (const QString& text : texts)
        if (metrics.horizontalAdvance(text) <= width)
            return text;
    return metrics.elidedText(texts[2], Qt::ElideRight, width);
}

// The core's text in the window's language with its first letter in upper case: "ink of ..."
// gives "Ink of ...".
QString Sentence(const TMessage& text) {
    QString sentence = WindowText(text);
    if (!sentence.isEmpty())
        sentence[0] = sentence[0].toUpper();
    return sentence;
}

// "Edited by hand: codes 0x41, 0x43" for the edited codes of first..last, and the warning for
// those of another size than the cell; none without edits there.
QStringList EditLines(const TGlyphEdits& edits, int first, int last, TExtent cell,
                      const std::vector<int>& misfits) {
    std::vector<int> codes;
    for (auto it = edits.lower_bound(first); it != edits.end() && it->first <= last; ++it)
        codes.push_back(it->first);
    if (codes.empty())
        return {};
    const QString list = QString::fromStdString(CodeList(codes));
    QStringList lines = {(codes.size() == 1 ? TStatusLine::tr("Edited by hand: code %1")
                                            : TStatusLine::tr("Edited by hand: codes %1"))
                             .arg(list)};
    if (!misfits.empty())
        lines.append((misfits.size() == 1
                          ? TStatusLine::tr("The edited glyph of code %1 is not %2 x %3 like the "
                                            "cell: placed at its top-left corner, cut or padded "
                                            "with blank")
                          : TStatusLine::tr("The edited glyphs of codes %1 are not %2 x %3 like "
                                            "the cell: placed at its top-left corner, cut or "
                                            "padded with blank"))
                         .arg(QString::fromStdString(CodeList(misfits)))
                         .arg(cell.Width)
                         .arg(cell.Height));
    return lines;
}

} // namespace

TStatusLine::TStatusLine(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    // The lines are fitted to the width the layout gives, not the other way round.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    hide();
}

void TStatusLine::ShowDocument(TDocument& document) {
    if (!document.FontChosen()) {
        const QString start = tr("Start with \"1. Select a Font\", then choose the characters and "
                                 "generate the file.");
        Show({{start, false}}, start);
        return;
    }
    const TSettings& settings = document.Settings();
    TGlyphCanvas& canvas = document.Canvas();
    const int first = settings.FirstChar;
    const int last = settings.LastChar;
    // The numbers and the edits of another size than the cell are the sheet's.
    TSheetNumbers numbers;
    std::vector<int> misfits;
    try {
        TGlyphSheet& sheet = document.Sheet();
        numbers = sheet.Numbers(settings.Mode);
        for (auto it = settings.Glyphs.lower_bound(first);
             it != settings.Glyphs.end() && it->first <= last; ++it)
            if (sheet.Code(it->first).Misfit)
                misfits.push_back(it->first);
    } catch (const TRaskeltError& error) {
        Show({{WindowText(error.Reason().empty() ? error.WhatMessage() : error.ReasonMessage())}},
             QString::fromStdString(TranslatedErrorText(error)));
        return;
    } catch (const std::exception& error) {
        Show({{QString::fromStdString(error.what())}}, QString::fromStdString(error.what()));
        return;
    }
    FCell = numbers.Cell;
    FGlyphs = numbers.Glyphs;
    FBytes = numbers.TableBytes;
    std::vector<TLine> lines = {{{}, true, Qt::ElideRight, true}};
    QStringList full = {
        CellText(fontMetrics(), std::numeric_limits<int>::max(), FCell, FGlyphs, FBytes)};
    for (const QString& line : EditLines(settings.Glyphs, first, last, FCell, misfits)) {
        lines.push_back({line});
        full.append(line);
    }
    // A bitmap font given rendering choices says that it ignores them.
    if (canvas.IgnoresRendering()) {
        const QString ignored = Sentence(RenderingIgnored(canvas.RenderedFont().Name));
        lines.push_back({ignored, false});
        full.append(ignored);
    }
    // The strings that the table cannot hold, in the converter's words.
    if (const auto& error = document.StringsReport().Error) {
        const QString text = QString::fromStdString(TranslatedErrorText(*error));
        lines.push_back({text, false});
        full.append(text);
    }
    Show(std::move(lines), full.join('\n'));
}

void TStatusLine::ShowWritten(const std::string& path, const TConvertReport& report) {
    const TGenerateResult& result = report.Table;
    FCell = {result.CharWidth, result.CharHeight};
    FGlyphs = result.Glyphs;
    FBytes = result.TableBytes;
    const QString name = QString::fromStdString(std::filesystem::path(path).filename().string());
    std::vector<TLine> lines = {{tr("Wrote %1").arg(name), false},
                                {{}, true, Qt::ElideRight, true}};
    QStringList full = {
        tr("Wrote %1").arg(QString::fromStdString(path)),
        CellText(fontMetrics(), std::numeric_limits<int>::max(), FCell, FGlyphs, FBytes)};
    // The table's own line comes first (shown above); a preview's follows it, then the warnings.
    size_t summaries = 0;
    for (const bool warnings : {false, true})
        for (const TReportLine& line : report.Lines)
            if (line.Warning == warnings && (warnings || summaries++ > 0)) {
                lines.push_back({Sentence(line.Message), false});
                full.append(Sentence(line.Message));
            }
    Show(std::move(lines), full.join('\n'));
}

void TStatusLine::ShowCancelled(const std::string& path) {
    const QString name = QString::fromStdString(std::filesystem::path(path).filename().string());
    Show({{tr("Cancelled: nothing was written to %1").arg(name), false}},
         tr("Cancelled: nothing was written to %1").arg(QString::fromStdString(path)));
}

void TStatusLine::Show(std::vector<TLine> lines, const QString& toolTip) {
    FLines = std::move(lines);
    setToolTip(toolTip);
    // The text is fitted before the signal goes out, so a receiver asking for the height gets that
    // of the new lines.
    Refit();
    show();
    emit TextChanged();
}

void TStatusLine::Refit() {
    const QFontMetrics metrics = fontMetrics();
    const int room = contentsRect().width();
    QStringList texts;
    for (const TLine& line : FLines) {
        if (line.Cell)
            texts.append(CellText(metrics, room, FCell, FGlyphs, FBytes));
        else if (line.Elide)
            texts.append(metrics.elidedText(line.Text, line.Mode, room));
        else
            texts.append(line.Text);
    }
    // The lines that fit in the most height, the last one cut short with an ellipsis.
    const int room1 = std::max(room, 1);
    if (FMostHeight > 0 && testAttribute(Qt::WA_WState_Visible)) {
        setMinimumHeight(0);
        setText(texts.join('\n'));
        while (texts.size() > 1 && heightForWidth(room1) > FMostHeight) {
            texts.removeLast();
            texts.last() += QString(" \u2026");
            setText(texts.join('\n'));
        }
    }
    setText(texts.join('\n'));
    // Every line in full: the layout around gives the height the wrapped text takes, once the
    // line has the width it is shown at.
    // QLabel's heightForWidth() never gives less than the minimum height: the one set for a
    // longer text would stay.
    if (testAttribute(Qt::WA_WState_Visible)) {
        setMinimumHeight(0);
        setMinimumHeight(heightForWidth(std::max(room, 1)));
    }
}

void TStatusLine::SetMostHeight(int height) {
    if (height == FMostHeight)
        return;
    FMostHeight = std::max(height, 1);
    const QString before = text();
    const int least = minimumHeight();
    Refit();
    if (text() != before || minimumHeight() != least)
        emit TextChanged();
}

QSize TStatusLine::sizeHint() const {
    const int width = testAttribute(Qt::WA_WState_Visible) ? contentsRect().width()
                                                           : 60 * fontMetrics().averageCharWidth();
    return {QLabel::sizeHint().width(), heightForWidth(std::max(width, 1))};
}

QSize TStatusLine::minimumSizeHint() const {
    return {0, fontMetrics().height()};
}

void TStatusLine::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    const QString before = text();
    const int least = minimumHeight();
    Refit();
    if (text() != before || minimumHeight() != least)
        emit TextChanged();
}

} // namespace Raskelt
