#pragma once

#include <QDialog>
#include <QPushButton>
#include <map>
#include <memory>
#include <utility>

#include "Font.h"
#include "GlyphEditor.h"
#include "GlyphGrid.h"

class QKeyEvent;

namespace Raskelt {

class TGlyphCanvas;

// The character range window: the codes 0x20..0xFF of the selected font in a 16 x 14 grid, in
// which the user drags out the range to convert; the grid grows with the window.
class TRangeWindow final : public QDialog {
    Q_OBJECT
public:
    // The window over the font's characters with first..last selected; canvas, not owned, is
    // the writer's, whose checks the grid marks (none without it); glyphs, when given, are the
    // characters an earlier window drew; edits, not owned, are the glyph edits the grid shows
    // and the editor changes (none and no editor without them or the canvas).
    TRangeWindow(QWidget* owner, const TFont& font, TGlyphCanvas* canvas, int firstChar,
                 int lastChar, std::shared_ptr<TGridGlyphs> glyphs = {},
                 TGlyphEdits* edits = nullptr);

    TGlyphGrid* PBox;
    QPushButton* BtnOk;
    QPushButton* BtnCompare; // asks for the Compare window on the range as it stands

    // The range as the user left it: first and last code, inclusive.
    std::pair<int, int> Range() const { return {PBox->FirstChar(), PBox->LastChar()}; }
    // The glyph editor, once it has been opened.
    TFGlyphEditor* Editor() const { return FEditor; }

public slots:
    // Opens the editor on the code's glyph, when there are edits to change.
    void EditCode(int code);

    // Runs the "Map to Character" chooser for the code and maps it to the character chosen.
    void ChooseCharacter(int code);
    // Draws the code with the character instead of the charset's, on the writer's canvas.
    void MapCode(int code, char32_t ch);
    // Gives the code its charset's character again.
    void RemoveMapping(int code);

signals:
    // The user asked to compare the rendering choices.
    void CompareRequested();
    // The user asked to edit the code's glyph.
    void EditRequested(int code);
    // A glyph edit was made, changed or removed.
    void EditsChanged();
    // The map of the writer's canvas changed.
    void MapChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The window opens with the focus on OK.
    void showEvent(QShowEvent* event) override;

private:
    // Grid keys go to the grid, Enter presses OK, M maps the range's first code and Delete
    // removes the range's maps; false for other keys.
    bool FormKeyDown(const QKeyEvent& event);
    // Whether there are edits and a canvas for the editor.
    bool CanEdit() const;
    // Sets the canvas to the map, keeping its font and fallbacks.
    void SetMap(const std::map<int, char32_t>& map);
    void ShowCodeMenu(QPoint at);

    TGlyphCanvas* FCanvas;

    TGlyphEdits* FEdits;
    TFGlyphEditor* FEditor = nullptr;
};

} // namespace Raskelt
