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

class TDocument;
class TGlyphCanvas;

// What the range window offers beyond the range: the writer's checks and maps on the document's
// canvas, and the glyph editor on its edits (which needs the marks).
enum TRangeFeature : int { RangeMarks = 1, RangeEdits = 2 };

// The character range window: the codes 0x20..0xFF of the selected font in a 16 x 14 grid, in
// which the user drags out the range to convert; the grid grows with the window.
class TRangeWindow final : public QDialog {
    Q_OBJECT
public:
    // The window over the document's font with its range selected, which it changes through the
    // document's commands as the user drags, as it does the map and the glyph edits; features
    // (TRangeFeature) say what it offers besides; glyphs, when given, are the characters an
    // earlier window drew.
    TRangeWindow(QWidget* owner, TDocument& document, int features = 0,
                 std::shared_ptr<TGridGlyphs> glyphs = {});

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
    // The document's map changed.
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
    // Gives the document the map, under the undo text.
    void SetMap(const std::map<int, char32_t>& map, const QString& text);
    void ShowCodeMenu(QPoint at);
    // Shows what of the document changed (TDocumentChange).
    void ShowDocument(int changes);

    TDocument& FDocument;
    // The sheet's entry of a code; null without marks or for a font that cannot be drawn.
    const TSheetCode* SheetCode(int code);

    bool FMarked; // the grid shows the sheet's marks
    bool FEditable;
    TFGlyphEditor* FEditor = nullptr;
    int FGesture = 0;         // range changes of one press or key merge into one command
    bool FStretching = false; // the last key was Shift with an arrow: the next one merges
    // Starts a new gesture for a press or a key, except for Shift+arrow after Shift+arrow.
    void BeginGesture(const QEvent& event);
};

} // namespace Raskelt
