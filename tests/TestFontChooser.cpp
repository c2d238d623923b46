/*
 * Drives the Qt dialogs through their own child widgets and checks what they hand back. The font
 * chooser tests set a TFont, act on the family, style, size or script control and compare the font
 * read back; the step from QFont to TFont is checked by itself too. Dialogs that block until
 * answered are worked from inside: a zero timer is queued before the blocking call, fires in that
 * call's event loop, finds the active modal widget and closes it. Many expected values name DejaVu
 * families, so those have to be installed.
 */
#include <gtest/gtest.h>

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "FontLookup.h"
#include "FontMapping.h"
#include "QtDialogs.h"
#include "ShownFaces.h"

using namespace Raskelt;

namespace {

// Underline and strikeout keep TFont's defaults. Bold and Italic are set as passed, not derived
// from the style name, so a caller that compares whole fonts has to pass flags that agree with the
// style.
TFont Font(const char* name, const char* style, int points, bool bold, bool italic,
           TCharset charset = TCharset::Western) {
    TFont font;
    font.Name = name;
    font.StyleName = style;
    font.SetSize(points);
    font.Bold = bold;
    font.Italic = italic;
    font.Charset = charset;
    return font;
}

} // namespace

// For every family and style the chooser lists, the core opens the very face Qt shows.
TEST(FontChooser, RendersTheFaceItShowsForEveryInstalledStyle) {
    // The result must exceed zero, since a walk over an empty font list would otherwise pass
    // without having compared anything.
    EXPECT_GT(ExpectTheCoreOpensEveryShownFace(), 0);
}

TEST(FontChooser, TakesSizeEffectsAndScript) {
    struct TCase {
        double Points;
        // Height is a negative pixel count at 96 dots per inch: 12 points give 12 * 96 / 72 = 16,
        // so -16.
        int Height;
        bool Underline;
        bool StrikeOut;
        TCharset Charset;
    };
    // The 10.5 row pins the rounding: -15 fits a size taken to 11 whole points first, as 11 * 96 /
    // 72 = 14.67. Scaling 10.5 directly would give 14.
    const TCase cases[] = {
        {8, -11, false, false, TCharset::Western}, {9, -12, true, false, TCharset::Cyrillic},
        {12, -16, false, true, TCharset::Greek},   {10.5, -15, true, true, TCharset::Thai},
        {72, -96, false, false, TCharset::Baltic},
    };
    for (const TCase& item : cases) {
        SCOPED_TRACE(item.Points);
        QFont shown = QFontDatabase::font("DejaVu Sans", "Bold", 12);
        // Overrides the 12 points asked of the database, so the same bold face is tried at each
        // size, the fractional one included.
        shown.setPointSizeF(item.Points);
        shown.setUnderline(item.Underline);
        shown.setStrikeOut(item.StrikeOut);
        // A QFont carries no script, so the charset travels beside it and has to come out as it
        // went in.
        const TFont font = FontOf(shown, item.Charset);
        EXPECT_EQ(font.Name, "DejaVu Sans");
        EXPECT_EQ(font.StyleName, "Bold");
        EXPECT_TRUE(font.Bold);
        EXPECT_FALSE(font.Italic);
        EXPECT_EQ(font.Height, item.Height);
        EXPECT_EQ(font.Underline, item.Underline);
        EXPECT_EQ(font.StrikeOut, item.StrikeOut);
        EXPECT_EQ(font.Charset, item.Charset);
    }
}

TEST(FontChooser, GenericFamiliesBecomeTheInstalledFace) {
    // This name is an alias and not an installed family. FontOf has to put in its place the family
    // that LocateFont finds for a default TFont, so that the stored name can be opened later.
    const QFont shown = QFontDatabase::font("Sans Serif", "Normal", 10);
    const TFont font = FontOf(shown, TCharset::Western);
    TFont plain;
    EXPECT_EQ(font.Name, LocateFont(plain).Family);
    // The alias's style name is dropped, as the family put in its place may have no style called
    // Normal.
    EXPECT_TRUE(font.StyleName.empty());
    EXPECT_NO_THROW(LocateFont(font));
    // Qt may write a foundry in brackets after a family; the plain name is what stands before it.
    EXPECT_EQ(PlainFamily("C059 [urw]"), "C059");
    EXPECT_EQ(PlainFamily("DejaVu Sans"), "DejaVu Sans");
}

TEST(FontChooser, OpensOnTheCurrentFont) {
    const TFont cases[] = {
        Font("DejaVu Sans", "Book", 8, false, false),
        Font("DejaVu Sans", "Bold", 12, true, false, TCharset::CentralEuropean),
        Font("DejaVu Sans Mono", "Bold", 20, true, false, TCharset::Vietnamese),
        Font("DejaVu Serif", "Book", 9, false, false, TCharset::Hebrew),
    };
    // One chooser serves all cases, so each call also has to undo what the case before it left:
    // the struck-out 20 point font is followed by one without effects.
    TFontChooser chooser(nullptr);
    // Taken by value because the effects are laid on here: underline at 12 points, strikeout at
    // 20, neither at the other sizes.
    for (TFont font : cases) {
        SCOPED_TRACE(font.Name + " " + font.StyleName);
        font.Underline = font.Size() == 12;
        font.StrikeOut = font.Size() == 20;
        chooser.SetSelectedFont(font);
        EXPECT_EQ(chooser.SelectedFont(), font);
    }
    // A font without a style name is shown on a real row of the style list, so it reads back with
    // that row's name and with nothing else changed.
    TFont unstyled = Font("DejaVu Sans", "", 8, false, false);
    chooser.SetSelectedFont(unstyled);
    unstyled.StyleName = "Book";
    EXPECT_EQ(chooser.SelectedFont(), unstyled);
}

TEST(FontChooser, OffersEveryScript) {
    TFontChooser chooser(nullptr);
    ASSERT_EQ(chooser.Script->count(), static_cast<int>(Charsets().size()));
    // Compared row by row, so the order of the captions counts as well as their number.
    for (int i = 0; i < chooser.Script->count(); ++i)
        EXPECT_EQ(chooser.Script->itemText(i).toStdString(), Charsets()[i].Caption);
    EXPECT_EQ(chooser.Script->itemText(0), "Western");
    // A native dialog would have no Qt lists and fields inside, and the other tests find and drive
    // exactly those.
    EXPECT_TRUE(chooser.Chooser->testOption(QFontDialog::DontUseNativeDialog));
}

// Enter in the family list, the style list or on Script confirms the whole chooser, by OK.
TEST(FontChooser, EnterConfirmsTheWholeChooser) {
    const TFont font = Font("DejaVu Sans", "Bold", 12, true, false, TCharset::Greek);
    const char* const places[] = {"family", "style", "script"};
    for (const char* place : places) {
        SCOPED_TRACE(place);
        TFontChooser chooser(nullptr);
        chooser.SetSelectedFont(font);
        chooser.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser));
        // Starts on the script box and moves to a list when place asks for one. A list is known by
        // the text of its current row, which SetSelectedFont has just set. The == on place
        // compares pointers, which works because place is copied out of places.
        QWidget* target = chooser.Script;
        for (QListView* list : chooser.Chooser->findChildren<QListView*>()) {
            const QString current = list->currentIndex().data().toString();
            if ((current == "DejaVu Sans" && place == places[0]) ||
                (current == "Bold" && place == places[1]))
                target = list;
        }
        // Stops when the wanted list was not found; Enter would otherwise go to the script box,
        // and the family or style case would pass untested.
        ASSERT_TRUE(target != chooser.Script || place == places[2]);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Return);
        EXPECT_EQ(chooser.result(), QDialog::Accepted);
        EXPECT_FALSE(chooser.isVisible());
        // Asks whether the child would show if its parent did, as isVisible is false for a child
        // of a hidden window. An embedded dialog that took the Enter for itself would have hidden
        // itself and made this false.
        EXPECT_TRUE(chooser.Chooser->isVisibleTo(&chooser)) << "the embedded chooser stays whole";
        EXPECT_EQ(chooser.SelectedFont(), font);
    }
    TFontChooser chooser(nullptr);
    auto* buttons = chooser.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_TRUE(buttons->button(QDialogButtonBox::Ok)->isDefault());
}

// Another family keeps the style when it has one of that name, else it takes its regular style.
TEST(FontChooser, AnotherFamilyKeepsTheStyleOrTakesTheNearestOne) {
    const struct {
        const char* Family;
        const char* Style;
        const char* Next;
        const char* Expected;
    } cases[] = {
        {"DejaVu Sans", "Book", "DejaVu Serif", "Book"},
        {"DejaVu Sans", "Bold", "DejaVu Serif", "Bold"},
        {"DejaVu Serif", "Bold Italic", "DejaVu Sans Mono", "Bold Oblique"},
        {"DejaVu Sans", "Oblique", "DejaVu Sans Mono", "Oblique"},
        {"DejaVu Sans", "Oblique", "DejaVu Serif", "Italic"}, // italic and oblique are one slant
        {"DejaVu Serif", "Italic", "DejaVu Sans", "Oblique"},
        {"DejaVu Sans Mono", "Book", "DejaVu Math TeX Gyre", "Regular"},
        {"DejaVu Math TeX Gyre", "Regular", "DejaVu Sans", "Book"},
    };
    TFontChooser chooser(nullptr);
    // The lists of Qt's font dialog come in the order family, style, size and are used by position
    // below, so their number is asserted first.
    const QList<QListView*> lists = chooser.Chooser->findChildren<QListView*>();
    ASSERT_EQ(lists.size(), 3);
    QListView* families = lists[0];
    for (const auto& item : cases) {
        SCOPED_TRACE(std::string(item.Family) + " " + item.Style + " -> " + item.Next);
        // A case whose next family lists no styles on this system is passed over.
        if (QFontDatabase::styles(item.Next).isEmpty())
            continue;
        // Both flags are false even for a style such as Bold Italic, so the assertion below also
        // shows that the style name decides the row.
        chooser.SetSelectedFont(Font(item.Family, item.Style, 12, false, false));
        ASSERT_EQ(chooser.SelectedFont().StyleName, item.Style);
        // Exact matching is needed because DejaVu Sans is also the start of DejaVu Sans Mono. One
        // hit at most is asked for, so any other size means that the family is not listed.
        const QModelIndexList found = families->model()->match(
            families->model()->index(0, 0), Qt::DisplayRole, item.Next, 1, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        // Changing the current row stands for the user's choice. Going from DejaVu Serif in Bold
        // Italic to DejaVu Sans Mono finds no style of that name, so Bold Oblique is expected: the
        // same weight and slant.
        families->setCurrentIndex(found.front());
        EXPECT_EQ(chooser.SelectedFont().Name, item.Next);
        EXPECT_EQ(chooser.SelectedFont().StyleName, item.Expected)
            << lists[1]->currentIndex().data().toString().toStdString();
        EXPECT_EQ(chooser.SelectedFont().Size(), 12);
    }
}

// Sizes up to 1000 points can be typed into the size field.
TEST(FontChooser, SizeFieldTakesUpToAThousandPoints) {
    TFontChooser chooser(nullptr);
    chooser.SetSelectedFont(Font("DejaVu Sans", "Book", 12, false, false));
    // The size field is told from the other line edits by its validator.
    QLineEdit* size = nullptr;
    for (QLineEdit* field : chooser.Chooser->findChildren<QLineEdit*>())
        if (field->validator())
            size = field;
    ASSERT_NE(size, nullptr);
    // Typing 10000 has to leave 1000, the top of the range; 700 after it shows that the field
    // still takes smaller values.
    for (const auto& [typed, points] :
         {std::pair{"1000", 1000}, std::pair{"10000", 1000}, std::pair{"700", 700}}) {
        SCOPED_TRACE(typed);
        // Selecting the old text makes the first key replace it; otherwise the digits would be
        // added to the size already there.
        size->selectAll();
        QTest::keyClicks(size, typed);
        EXPECT_EQ(chooser.SelectedFont().Size(), points);
    }
}

// The save chooser offers C source first and gives a name typed without a suffix ".c".
TEST(QtSaveDialog, OffersCSourceAndAddsItsSuffix) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::pair<QString, QString> cases[] = {
        {"font", "font.c"}, {"font.h", "font.h"}, {"Arial12.Lib", "Arial12.Lib"}};
    for (const auto& [typed, saved] : cases) {
        SCOPED_TRACE(typed.toStdString());
        QStringList filters;
        // Queued before ExecuteSave because that call blocks until the dialog closes. The captured
        // locals outlive the call, so references are enough.
        QTimer::singleShot(0, [&filters, &typed] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            filters = dialog->nameFilters();
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            name->setText(typed);
            QTest::keyClick(name, Qt::Key_Return);
            // A dialog that did not take the name is closed here, or ExecuteSave would go on
            // waiting; the assertion on its result then fails.
            if (dialog->isVisible())
                dialog->reject();
        });
        TQtDialogs dialogs;
        // The name goes in as the suggestion and comes back as the answer. The typed name must end
        // up in its directory: font becomes font.c there, while font.h and Arial12.Lib keep their
        // suffixes.
        std::string fileName = (dir.path() + "/old.c").toStdString();
        ASSERT_TRUE(dialogs.ExecuteSave(nullptr, fileName));
        EXPECT_EQ(filters, (QStringList{"C source (*.c)", "All files (*)"}));
        EXPECT_EQ(fileName, (dir.path() + "/" + saved).toStdString());
    }
}

// Every file chooser tells a file's type by its name: reading a file to tell it by its
// content blocks the window for good on one that never ends (/proc/kmsg).
TEST(QtFileDialogs, TellAFilesTypeByItsNameWithoutReadingIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The length is passed because the zero bytes would end the string early: 8 bytes of
    // signature, 4 of chunk length and 4 of chunk type make 16.
    const QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    // Both files hold the same bytes, so a difference in the type reported for them can come only
    // from the name.
    for (const char* name : {"picture.png", "picture"}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(png);
    }
    const QMimeDatabase mimes;
    const QString pngType = mimes.mimeTypeForName("image/png").comment();
    // Checks the premise: matched by content, the file without a suffix does count as PNG. Without
    // this the inequality at the end would prove nothing about reading.
    ASSERT_EQ(mimes.mimeTypeForFile(dir.filePath("picture")).comment(), pngType)
        << "Qt tells the file by its content";

    using TChooser = bool (TQtDialogs::*)(QWidget*, std::string&);
    // The choosers share one signature, so a member pointer lets the same check run on each.
    const std::pair<const char*, TChooser> choosers[] = {
        {"save", &TQtDialogs::ExecuteSave},
        {"open project", &TQtDialogs::ExecuteOpenProject},
        {"open strings", &TQtDialogs::ExecuteOpenStrings},
        {"import table", &TQtDialogs::ExecuteImportTable},
        {"save header", &TQtDialogs::ExecuteSaveHeader},
        {"save project", &TQtDialogs::ExecuteSaveProject},
    };
    for (const auto& [what, chooser] : choosers) {
        SCOPED_TRACE(what);
        QString named, unnamed;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            ASSERT_NE(dialog->iconProvider(), nullptr);
            // The types are read while the dialog is open, as its icon provider is reached through
            // it. The strings live outside the lambda and outlast the dialog.
            named = dialog->iconProvider()->type(QFileInfo(dir.filePath("picture.png")));
            unnamed = dialog->iconProvider()->type(QFileInfo(dir.filePath("picture")));
            dialog->reject();
        });
        TQtDialogs dialogs;
        std::string fileName = dir.filePath("font.c").toStdString();
        EXPECT_FALSE((dialogs.*chooser)(nullptr, fileName));
        EXPECT_EQ(named.toStdString(), pngType.toStdString());
        // The file without a suffix must get some description, but not the one that reading its
        // content would give.
        EXPECT_NE(unnamed.toStdString(), pngType.toStdString());
        EXPECT_FALSE(unnamed.isEmpty());
    }
}

TEST(QtProgress, AppearsAfterItsDelayAndTellsOfCancel) {
    QWidget window;
    window.show();
    TQtDialogs dialogs;
    // An hour in milliseconds, so the dialog does not come due during the test.
    dialogs.ProgressDelay = 60 * 60 * 1000;
    std::unique_ptr<IProgress> slow = dialogs.ShowProgress(&window, "Writing slow.c", {});
    EXPECT_TRUE(slow->Update(1, 4));
    // Gives a timer that is due the chance to show the dialog, which already exists as a hidden
    // child.
    QCoreApplication::processEvents();
    ASSERT_NE(window.findChild<QProgressDialog*>(), nullptr);
    EXPECT_FALSE(window.findChild<QProgressDialog*>()->isVisible()) << "a short task shows nothing";
    // Dropping the IProgress has to delete the dialog at once, since no events are processed
    // before the next lookup.
    slow.reset();
    EXPECT_EQ(window.findChild<QProgressDialog*>(), nullptr);

    dialogs.ProgressDelay = 0;
    // Declared before progress, whose callback holds a reference to it.
    int cancels = 0;
    std::unique_ptr<IProgress> progress =
        dialogs.ShowProgress(&window, "Writing font.c", [&cancels] { ++cancels; });
    EXPECT_TRUE(progress->Update(1, 4));
    auto* dialog = window.findChild<QProgressDialog*>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([dialog] { return dialog->isVisible(); }));
    EXPECT_EQ(dialog->labelText(), "Writing font.c");
    EXPECT_EQ(dialog->windowModality(), Qt::NonModal) << "a modal one blocks the parent's close";
    auto* bar = dialog->findChild<QProgressBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(std::make_pair(bar->value(), bar->maximum()), std::make_pair(1, 4));
    EXPECT_TRUE(progress->Update(3, 4));
    EXPECT_EQ(bar->value(), 3);

    auto* cancel = dialog->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), "Cancel");
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_EQ(cancels, 1) << "the task hears of it at once, not at its next step";
    // Asked twice, to show that the first call does not use up the cancel: Update goes on
    // returning false.
    EXPECT_FALSE(progress->Update(4, 4));
    EXPECT_FALSE(progress->Update(4, 4));
    progress.reset();
    EXPECT_EQ(window.findChild<QProgressDialog*>(), nullptr);
}

// Alt with the underlined letter answers the question about unsaved changes.
TEST(QtSaveChanges, MnemonicsAnswerTheQuestion) {
    TQtDialogs dialogs;
    const std::pair<Qt::Key, TSaveChanges> cases[] = {{Qt::Key_S, TSaveChanges::Save},
                                                      {Qt::Key_D, TSaveChanges::Discard},
                                                      {Qt::Key_C, TSaveChanges::Cancel}};
    for (const auto& [key, answer] : cases) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        bool closed = false;
        QTimer::singleShot(0, [key = key, &closed] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            // A window's shortcuts are matched while it is active, so the key has to wait for
            // that.
            ASSERT_TRUE(QTest::qWaitForWindowActive(box));
            // Sent to the window and not to a widget, so the press passes through the shortcut
            // handling that matches Alt and a letter to a button.
            QTest::keyClick(box->windowHandle(), key, Qt::AltModifier);
            // A mnemonic clicks its button as a click is shown: soon, not at once.
            closed = QTest::qWaitFor([box] { return !box->isVisible(); });
            // Ends the blocking call when the key had no effect. For Key_C this forced answer
            // equals the expected one, so closed is checked too, to tell them apart.
            if (!closed)
                box->done(QMessageBox::Cancel);
        });
        EXPECT_EQ(dialogs.AskSaveChanges(nullptr, "font.json"), answer);
        EXPECT_TRUE(closed) << "the key did not answer";
    }
}

// A face chosen in the chooser opens it again on that face, and OK gives it back unchanged; the
// named instances of Inter's variable fonts too where they are installed.
TEST(FontChooser, ReopensOnTheFaceItGave) {
    // A family that is not installed lists no styles, so its inner loop does not run and nothing
    // is asked of it.
    for (const char* family : {"DejaVu Sans Condensed", "DejaVu Serif Condensed", "DejaVu Sans",
                               "Inter", "Inter Display"})
        for (const QString& style : QFontDatabase::styles(family)) {
            SCOPED_TRACE(std::string(family) + " / " + style.toStdString());
            TFontChooser chooser(nullptr);
            chooser.SetSelectedFont(Font(family, style.toUtf8().constData(), 12, false, false));
            // The style may come back under another name than the one asked for, so the second
            // round starts from this font. It uses a new chooser, so no state left in the first
            // can make the two agree.
            const TFont given = chooser.SelectedFont();
            TFontChooser again(nullptr);
            again.SetSelectedFont(given);
            const TFont reopened = again.SelectedFont();
            // Compared as text first for a readable message; the comparison below covers the
            // remaining fields.
            EXPECT_EQ(reopened.Name + " / " + reopened.StyleName,
                      given.Name + " / " + given.StyleName);
            EXPECT_EQ(reopened, given);
        }
}

// The window names a chosen face's style as the chooser listed it, though the font keeps it as its
// face names it ("DejaVu Sans Condensed" keeps "Book" as "Condensed").
TEST(FontChooser, NamesAStyleAsItListsIt) {
    // Notes whether some style came back under another name. If none did, ListedStyle had nothing
    // to translate, and the test fails unless the condensed family is absent.
    bool renamed = false;
    for (const char* family : {"DejaVu Sans Condensed", "DejaVu Serif Condensed", "DejaVu Sans"})
        for (const QString& style : QFontDatabase::styles(family)) {
            SCOPED_TRACE(std::string(family) + " / " + style.toStdString());
            TFontChooser chooser(nullptr);
            chooser.SetSelectedFont(Font(family, style.toUtf8().constData(), 12, false, false));
            const TFont given = chooser.SelectedFont();
            renamed = renamed || given.StyleName != style.toStdString();
            // Closes the circle: a listed style goes into the chooser, comes out under the name
            // the font keeps, and has to be led back to the listed one.
            EXPECT_EQ(ListedStyle(QString::fromStdString(given.Name),
                                  QString::fromStdString(given.StyleName))
                          .toStdString(),
                      style.toStdString());
        }
    EXPECT_TRUE(renamed || QFontDatabase::styles("DejaVu Sans Condensed").isEmpty())
        << "no face kept under another name";
    // An empty or unknown style has no listed counterpart and comes back as it was given.
    EXPECT_EQ(ListedStyle("DejaVu Sans", "").toStdString(), "");
    EXPECT_EQ(ListedStyle("DejaVu Sans", "No Such Style").toStdString(), "No Such Style");
}

// The styles are listed lightest first, each upright face before its slanted one.
TEST(FontChooser, ListsTheStylesInWeightOrder) {
    TFontChooser chooser(nullptr);
    chooser.SetSelectedFont(Font("DejaVu Sans", "Bold", 12, false, false));
    const QList<QListView*> lists = chooser.Chooser->findChildren<QListView*>();
    ASSERT_EQ(lists.size(), 3);
    QStringList shown;
    for (int row = 0; row < lists[1]->model()->rowCount(); ++row)
        shown << lists[1]->model()->index(row, 0).data().toString();
    ASSERT_GT(shown.size(), 3);
    // Neighbours are compared by weight alone. Equal weights pass, as an upright face and its
    // slanted one share theirs.
    for (qsizetype i = 1; i < shown.size(); ++i) {
        const QFont before = QFontDatabase::font("DejaVu Sans", shown[i - 1], 12);
        const QFont after = QFontDatabase::font("DejaVu Sans", shown[i], 12);
        EXPECT_LE(before.weight(), after.weight()) << shown.join(", ").toStdString();
    }
    // Ordering the list must leave the selection on the style itself, not on whatever stands in
    // its former row.
    EXPECT_EQ(lists[1]->currentIndex().data().toString(), "Bold") << "the style shown kept";
    EXPECT_EQ(chooser.SelectedFont().StyleName, "Bold");
}

// A fallback asks only for a family: typing narrows the list, the arrows choose in it, Enter takes
// the family.
TEST(FamilyChooser, TypingNarrowsTheFamiliesAndEnterTakesOne) {
    TFamilyChooser chooser(nullptr);
    chooser.SetFamily("DejaVu Serif");
    EXPECT_EQ(chooser.Family(), "DejaVu Serif");
    chooser.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser));
    chooser.EdSearch->setFocus();
    // Typed in lower case, so the match has to ignore case. DejaVu Serif, chosen above, drops out,
    // and DejaVu Sans has to take its place.
    QTest::keyClicks(chooser.EdSearch, "dejavu sans");
    int shown = 0;
    // Families that do not match are hidden but stay in the list, so the count skips them.
    for (int row = 0; row < chooser.LBFamilies->count(); ++row)
        if (!chooser.LBFamilies->item(row)->isHidden()) {
            ++shown;
            EXPECT_TRUE(chooser.LBFamilies->item(row)->text().startsWith("DejaVu Sans"));
        }
    EXPECT_GE(shown, 2) << "DejaVu Sans and DejaVu Sans Mono";
    EXPECT_EQ(chooser.Family(), "DejaVu Sans");
    // The key goes to the search field, which has to pass it on to the list.
    QTest::keyClick(chooser.EdSearch, Qt::Key_Down);
    // The trailing space rules out DejaVu Sans itself, so the selection must really have moved.
    EXPECT_TRUE(chooser.Family().startsWith("DejaVu Sans "));
    QTest::keyClick(chooser.EdSearch, Qt::Key_Return);
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
}
