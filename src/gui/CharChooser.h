#pragma once

#include <vector>

#include <QDialog>
#include <QString>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace Raskelt {

class TGlyphSheet;

// The Unicode name of a character, "RIGHTWARDS ARROW"; empty when it has none.
QString CharName(char32_t ch);
// The Unicode block of a character, "Miscellaneous Symbols".
QString BlockName(char32_t ch);
// "U+2192 RIGHTWARDS ARROW".
QString CharCaption(char32_t ch);

// The "Map to Character" chooser: the characters of the sheet's font and its fallbacks in a
// grid, one Unicode block at a time, each drawn as the sheet says a code mapped to it is written,
// with a field for any code point.
class TCharChooser final : public QDialog {
    Q_OBJECT
public:
    // The chooser for the code, opening on the character it draws now; the sheet is not owned.
    TCharChooser(QWidget* parent, TGlyphSheet& sheet, int code);

    QComboBox* CBBlock;
    QListWidget* LBChars;
    QLineEdit* EdCodePoint;
    QLabel* LblChar;
    QDialogButtonBox* Buttons;

    // The character chosen, 0 while the field holds none.
    char32_t Selected() const { return FSelected; }
    // Shows the character's block with it selected and its code point in the field.
    void SelectChar(char32_t ch);

private:
    // Fills the grid with the characters of the block at the index.
    void ShowBlock(int index);
    // Takes the code point the field holds.
    void CodePointEdited(const QString& text);
    void SetSelected(char32_t ch);
    // Leaves no character of the grid highlighted.
    void ClearHighlight();

    TGlyphSheet& FSheet;
    std::vector<char32_t> FCharacters; // of every face, ascending
    std::vector<int> FBlockStarts;     // index into FCharacters where each block begins
    char32_t FSelected = 0;
    bool FFilling = false;
};

} // namespace Raskelt
