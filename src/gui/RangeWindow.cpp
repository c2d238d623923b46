/*
 * Lets the user pick a range of codes on a glyph grid and, where the features allow it, map codes
 * to characters and edit glyphs. Changes from the grid, the keys and the menu go to the document's
 * commands, and the document's signals come back to bring the grid and the editor in line, so undo
 * and redo show up by the same path. Presses and keys on the grid and on OK pass BeginGesture
 * before they act, because the gesture number sent with a range change decides what merges into
 * one command.
 */
#include "RangeWindow.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

#include "CharChooser.h"
#include "CodePage.h"
#include "Document.h"
#include "Errors.h"
#include "WindowMemory.h"

namespace Raskelt {
namespace {

const QColor MappedMark(0, 150, 60);
const QColor FallbackMark(150, 40, 200);
constexpr int SourceMarkSize = 6; // legs of the corner marks of maps and fallbacks, in pixels
// One counter shared by the windows, so gestures begun in two of them get different numbers and
// their range changes do not merge.
int Gestures = 0;                 // gestures begun in every range window so far

} // namespace
} // namespace Raskelt

namespace Raskelt {

// FEditable is worked out from FMarked, so FMarked must stay declared before it in the class. With
// features 2 alone, 2 & 1 is 0: no marks and therefore no editor either; 3 gives both.
TRangeWindow::TRangeWindow(QWidget* owner, TDocument& document, int features,
                           std::shared_ptr<TGridGlyphs> glyphs)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      FDocument(document), FMarked(features & RangeMarks),
      FEditable(FMarked && (features & RangeEdits)) {
    const TSettings& settings = document.Settings();
    setWindowTitle(tr("Select Font Range"));
    setSizeGripEnabled(true);

    // Created first, the button is first in the focus chain.
    BtnOk = new QPushButton(tr("OK"), this);
    BtnOk->setDefault(true);
    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);

    BtnCompare = new QPushButton(tr("&Compare Rendering..."), this);
    connect(BtnCompare, &QPushButton::clicked, this, &TRangeWindow::CompareRequested);

    PBox = new TGlyphGrid(this, std::move(glyphs));
    PBox->SetFont(settings.Font);
    PBox->SetRange(settings.FirstChar, settings.LastChar);
    if (FMarked)
        PBox->SetSheet([this] { return FDocument.FontChosen() ? &FDocument.Sheet() : nullptr; });
    if (FEditable)
        PBox->AddTipLines(
            [](int) { return QStringList{"<i>" + tr("double-click or F2 to edit") + "</i>"}; });
    connect(PBox, &TGlyphGrid::FaceShown, this, [this](const QString& name) {
        setWindowTitle(tr("Select Font Range - %1").arg(name));
    });
    // EditRequested goes out even in a window without the editor; EditCode, connected after it,
    // then returns at once.
    connect(PBox, &TGlyphGrid::CodeActivated, this, &TRangeWindow::EditRequested);
    connect(PBox, &TGlyphGrid::CodeActivated, this, &TRangeWindow::EditCode);
    PBox->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(PBox, &QWidget::customContextMenuRequested, this, &TRangeWindow::ShowCodeMenu);
    // A mapped code: a green corner at the bottom left; one from a fallback: purple, bottom right.
    PBox->AddMarks([this](QPainter& painter, int code, const QRect& cell) {
        const TSheetCode* entry = SheetCode(code);
        if (!entry)
            return;
        // Each row is one pixel shorter than the row below it: y = 0 fills 6 pixels on the cell's
        // bottom line, y = 5 just one, which makes a triangle. QRect's right() is the last column
        // inside the cell, so the right mark begins at right() + 1 - 6 and ends on right().
        for (int y = 0; y < SourceMarkSize; ++y) {
            const int row = cell.bottom() - y;
            if (entry->Mapped)
                painter.fillRect(cell.left(), row, SourceMarkSize - y, 1, MappedMark);
            if (!entry->Fallback.empty())
                painter.fillRect(cell.right() + 1 - (SourceMarkSize - y), row, SourceMarkSize - y,
                                 1, FallbackMark);
        }
    });
    PBox->AddTipLines([this](int code) {
        QStringList lines;
        const TSheetCode* entry = SheetCode(code);
        if (!entry)
            return lines;
        // Tip lines are HTML, so text that holds names or characters is escaped; a font name with
        // "&" or "<" would otherwise be read as markup. The fallback's name takes the place of the
        // entry's own face, which is named just for mapped codes.
        if (entry->Mapped)
            lines << tr("mapped to %1").arg(CharCaption(entry->Char)).toHtmlEscaped();
        if (!entry->Fallback.empty())
            lines << tr("from the fallback %1")
                         .arg(QString::fromStdString(entry->Fallback))
                         .toHtmlEscaped();
        else if (entry->Mapped)
            lines << tr("from %1").arg(QString::fromStdString(entry->Face)).toHtmlEscaped();
        const auto& users = FDocument.StringsReport().Users;
        if (const auto found = users.find(code); found != users.end()) {
            QStringList names;
            for (const std::string& user : found->second)
                names << QString::fromStdString(user);
            lines << tr("placed for the strings %1").arg(names.join(", ")).toHtmlEscaped();
        }
        return lines;
    });

    // The document's one history, reached from here as from the main window's Edit menu.
    QAction* undo = document.UndoStack().createUndoAction(this, tr("Undo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = document.UndoStack().createRedoAction(this, tr("Redo"));
    redo->setShortcuts({QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")});
    addActions({undo, redo});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PBox, 1);
    layout->addWidget(BtnOk);
    layout->addWidget(BtnCompare);
    // Laid out at once, so that the grid has its cells before the window is first shown.
    resize(sizeHint());
    RememberPlacement(*this, "range/geometry");

    BtnOk->setFocus();
    // A filter sees a press or key before the widget does, so FGesture is already new when the
    // grid reports the range that this event changed.
    BtnOk->installEventFilter(this);
    PBox->installEventFilter(this);
    // Connected after the grid was given the document's range above, so opening the window makes
    // no range command. FGesture is read at each change, not fixed here.
    connect(PBox, &TGlyphGrid::RangeChanged, this,
            [this](int first, int last) { FDocument.SetRange(first, last, FGesture); });
    connect(&document, &TDocument::Changed, this, &TRangeWindow::ShowDocument);
    connect(&document, &TDocument::GlyphChanged, this, [this] {
        PBox->Recheck();
        emit EditsChanged();
    });
}

void TRangeWindow::ShowDocument(int changes) {
    const TSettings& settings = FDocument.Settings();
    if (changes & ChangedFont)
        PBox->SetFont(settings.Font);
    // After a drag the document reports a range the grid already shows; the comparison keeps it
    // from being set again in the middle of the drag. After an undo the two differ and the grid
    // follows.
    if ((changes & ChangedRange) &&
        (PBox->FirstChar() != settings.FirstChar || PBox->LastChar() != settings.LastChar))
        PBox->SetRange(settings.FirstChar, settings.LastChar);
    if ((changes & ChangedRange) && FEditor)
        FEditor->SetCode(FEditor->Code());
    // Every change of the settings makes another sheet.
    if (changes & (ChangedFont | ChangedRange | ChangedMap | ChangedFallbacks | ChangedRendering |
                   ChangedGlyphs | ChangedStrings)) {
        PBox->Recheck();
        PBox->update();
    }
    if (changes & ChangedMap)
        emit MapChanged();
}

void TRangeWindow::EditCode(int code) {
    if (!FEditable)
        return;
    // The editor is made at the first call and kept, so its connection to the grid's range is made
    // once; later calls give the same editor another code.
    if (!FEditor) {
        FEditor = new TFGlyphEditor(this, *PBox, FDocument);
        // Another range may give the code another cell.
        connect(PBox, &TGlyphGrid::RangeChanged, FEditor,
                [this] { FEditor->SetCode(FEditor->Code()); });
    }
    FEditor->SetCode(code);
    FEditor->show();
    FEditor->raise();
    FEditor->activateWindow();
}

// The keypad flag is masked out, so Enter on the keypad counts as plain Enter. M and Delete are
// taken before the grid is asked, but only with marks; without them they reach HandleKey like
// other keys.
bool TRangeWindow::FormKeyDown(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
        if (modifiers != Qt::NoModifier)
            return false;
        BtnOk->click();
        return true;
    }
    if (modifiers == Qt::NoModifier && FMarked) {
        if (event.key() == Qt::Key_M) {
            ChooseCharacter(PBox->FirstChar());
            return true;
        }
        if (event.key() == Qt::Key_Delete) {
            // Works on a copy and hands it over once, so removing the mappings of 0x41 to 0x43 is
            // one command and not three. Erasing a code that has no mapping does nothing.
            std::map<int, char32_t> map = FDocument.Settings().Map;
            for (int code = PBox->FirstChar(); code <= PBox->LastChar(); ++code)
                map.erase(code);
            SetMap(map, tr("Remove Mappings"));
            return true;
        }
    }
    return PBox->HandleKey(event);
}

void TRangeWindow::ShowCodeMenu(QPoint at) {
    if (!FMarked)
        return;
    const int code = PBox->CodeAt(at);
    QMenu menu(this);
    QAction* map = menu.addAction(tr("&Map to Character..."));
    map->setShortcut(Qt::Key_M);
    QAction* remove = menu.addAction(tr("&Remove Mapping"));
    remove->setShortcut(Qt::Key_Delete);
    const TSheetCode* entry = SheetCode(code);
    remove->setEnabled(entry && entry->Mapped);
    // A dismissed menu returns null, which matches neither action, so nothing happens.
    QAction* chosen = menu.exec(PBox->mapToGlobal(at));
    if (chosen == map)
        ChooseCharacter(code);
    else if (chosen == remove)
        RemoveMapping(code);
}

void TRangeWindow::ChooseCharacter(int code) {
    if (!FMarked)
        return;
    TCharChooser chooser(this, FDocument.Sheet(), code);
    // A character of 0 stands for no choice and leaves the map as it was, even when the dialog was
    // accepted.
    if (chooser.exec() == QDialog::Accepted && chooser.Selected() != 0)
        MapCode(code, chooser.Selected());
}

// Drawing marks and tips comes through here, so a sheet that cannot be made gives null instead of
// letting the exception escape into Qt's event handling. The pointer leads into the document's
// current sheet, which a change of the settings replaces: use it at once and don't keep it.
const TSheetCode* TRangeWindow::SheetCode(int code) {
    if (!FMarked)
        return nullptr;
    try {
        return &FDocument.Sheet().Code(code);
    } catch (const TRaskeltError&) {
        return nullptr;
    }
}

// The whole map is copied, changed and given back, since the document takes maps only as commands
// with an undo text. An earlier mapping of the code is overwritten.
void TRangeWindow::MapCode(int code, char32_t ch) {
    std::map<int, char32_t> map = FDocument.Settings().Map;
    map[code] = ch;
    SetMap(map, tr("Map to Character"));
}

void TRangeWindow::RemoveMapping(int code) {
    std::map<int, char32_t> map = FDocument.Settings().Map;
    map.erase(code);
    SetMap(map, tr("Remove Mapping"));
}

void TRangeWindow::SetMap(const std::map<int, char32_t>& map, const QString& text) {
    FDocument.SetMap(map, text);
}

void TRangeWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Done at each showing, so a window opened again does not keep the focus where it was left.
    BtnOk->setFocus();
}

// Shift+Right twice: the first finds FStretching false and takes a new number, say 7; the second
// keeps 7, so both merge. A plain Right then takes 8 and clears FStretching, and the next
// Shift+Right starts 9.
void TRangeWindow::BeginGesture(const QEvent& event) {
    if (event.type() != QEvent::MouseButtonPress && event.type() != QEvent::KeyPress)
        return;
    // Shift with the arrows, one after another, stretches one selection: one gesture.
    bool stretch = false;
    if (event.type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(event);
        const auto modifiers = key.modifiers() & ~Qt::KeypadModifier;
        stretch =
            modifiers == Qt::ShiftModifier &&
            (key.key() == Qt::Key_Left || key.key() == Qt::Key_Right || key.key() == Qt::Key_Up ||
             key.key() == Qt::Key_Down || key.key() == Qt::Key_Home || key.key() == Qt::Key_End);
        // Shift pressed by itself changes neither field. If it cleared FStretching, letting go of
        // Shift and pressing it again between two arrows would split the selection into two
        // commands.
        if (key.key() == Qt::Key_Shift)
            return;
    }
    if (!(stretch && FStretching))
        FGesture = ++Gestures;
    FStretching = stretch;
}

bool TRangeWindow::eventFilter(QObject* watched, QEvent* event) {
    // Each press and key begins a gesture of its own.
    BeginGesture(*event);
    // OK has the focus when the window opens, so the grid's keys are taken here before the button
    // can use them; returning true keeps the event from the button.
    if (watched == BtnOk && event->type() == QEvent::KeyPress &&
        FormKeyDown(*static_cast<QKeyEvent*>(event)))
        return true;
    // Enter on the grid edits the code the keys are at; without an editor it is OK's.
    if (watched == PBox && event->type() == QEvent::KeyPress && !FEditable) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            BtnOk->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Gets the keys that the focused child left unhandled, such as those on the Compare button. What
// FormKeyDown declines goes on to QDialog, which closes the window on Escape.
void TRangeWindow::keyPressEvent(QKeyEvent* event) {
    BeginGesture(*event);
    if (!FormKeyDown(*event))
        QDialog::keyPressEvent(event);
}

} // namespace Raskelt
