#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QLabel>
#include <QStringList>

#include "CharMap.h"
#include "Convert.h"

namespace Raskelt {

class TDocument;

// The status line of the main window: what to do first, the cell, glyphs and table bytes of the
// document's font, range and mode, or the whole report of the last write, wrapped to the width;
// the tooltip says it all in full.
class TStatusLine final : public QLabel {
    Q_OBJECT
public:
    explicit TStatusLine(QWidget* parent = nullptr);

    // Shows what the document's conversion would write; what to do first until a font is chosen.
    void ShowDocument(TDocument& document);
    // Shows what the conversion put into the file at path, the other files it wrote and the
    // warnings for its glyphs.
    void ShowWritten(const std::string& path, const TConvertReport& report);
    // Tells that a cancelled write left the file at path, and every other, as it was.
    void ShowCancelled(const std::string& path);

    // The most height the window can give the line (none below 1): the lines that do not fit are
    // left out, the last one shown ending in an ellipsis; the tooltip keeps them all.
    void SetMostHeight(int height);

    // The height of the lines wrapped at the width the line has, or at sixty characters before
    // it is shown.
    QSize sizeHint() const override;
    // One line at least: the layout is not to wrap the text at its narrowest.
    QSize minimumSizeHint() const override;
    // The height is the minimum set for the width the line has, not one the layout asks for at
    // any width.
    bool hasHeightForWidth() const override { return false; }

signals:
    // The text changed, and so may the height it needs.
    void TextChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // One line: elided to the width when Elide, else wrapped.
    struct TLine {
        QString Text;
        bool Elide = true;
        Qt::TextElideMode Mode = Qt::ElideRight;
        bool Cell = false; // a "Cell W x H, ..." line, shortened rather than elided
    };
    void Show(std::vector<TLine> lines, const QString& toolTip);
    void Refit();

    // The cell measured for one font and range, or why it could not be measured.
    std::vector<TLine> FLines;
    TExtent FCell;
    int FGlyphs = 0;
    std::uint64_t FBytes = 0;
    int FMostHeight = 0; // 0: no most height
};

} // namespace Raskelt
