/*
 * Drives a real main window through its buttons, menus, keys and undo stack, with scripted dialogs
 * answering in place of a user, and checks the outcome in the widgets, the document's settings and
 * the files written. A shared fixture owns the fake dialogs, the window, a temporary folder and a
 * gate that can hold a write. Conversions run on their own thread, so a test clicks, lets events
 * run until the write is over and then looks at the results. Tables are compared byte for byte
 * with those of the core or of the command line converter, and start-up settings pass between
 * windows through QSettings.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <sys/resource.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFocusFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QProcess>
#include <QProgressBar>
#include <QProgressDialog>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include "BlockingCanvas.h"
#include "CompareWindow.h"
#include "Document.h"
#include "DocumentSettings.h"
#include "FakeDialogs.h"
#include "FallbackList.h"
#include "FixtureFont.h"
#include "FsyncGate.h"
#include "Generate.h"
#include "GlyphEdits.h"
#include "GridFont.h"
#include "ImportDialog.h"
#include "MainWindow.h"
#include "Project.h"
#include "QtDialogs.h"
#include "RangeWindow.h"
#include "RenderingGroup.h"
#include "SampleText.h"
#include "StringsBox.h"
#include "TableText.h"

using namespace Raskelt;
namespace fs = std::filesystem;

namespace {

// The binary mode keeps the "\r\n" line ends that the tests search for. A file that cannot be
// opened gives an empty string and no error, so a test that must tell a missing file from an empty
// one has to look at the folder.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces what the file held. The stream is a temporary, so it is flushed and closed at the end
// of the statement and the bytes are there for whatever the test runs next, another process
// included. Its folder must exist already.
void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Sorted, because a directory iterator gives its entries in no set order. Subfolders count as
// entries but are not entered. Tests compare a listing with one taken before, or with the one name
// they expect, which also catches a temporary file left behind.
std::vector<std::string> Listing(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The file the core writes for the same font, range, mode and storage.
std::string CoreBytes(const TFont& font, int first, int last, TMode mode, TStorage storage,
                      const fs::path& path) {
    // Uses a canvas of its own, so nothing the window has set can leak into the expected bytes.
    // The table's symbol comes from the file name, as "Arial12.Lib" gives "arial12", so the path
    // must have the file name of the table it is compared with and lie in another folder.
    TGlyphCanvas canvas;
    canvas.SetFont(font);
    TConversion conversion(canvas);
    conversion.FirstChar = first;
    conversion.LastChar = last;
    Generate(conversion, path.string(), mode, storage);
    return ReadFile(path);
}

// The number after a header line's label, e.g. 12 in "// Width  : 12 Pixels".
int HeaderNumber(const std::string& file, const std::string& label) {
    // std::stoi skips leading blanks and stops at the first character that is no digit, so "
    // Pixels" after the number does no harm. A label that is missing gives -1, which no cell can
    // have, so a comparison with it fails.
    const size_t at = file.find(label);
    return at == std::string::npos ? -1 : std::stoi(file.substr(at + label.size()));
}

// What the status line says of a generated file: its cell, its glyphs and its table's bytes
// (grouped as the locale writes them).
std::string StatusOf(const std::string& file) {
    // Each byte of the table is written as a character constant that begins with '\x, so counting
    // that beginning counts the bytes. The search goes on one character after the last hit, which
    // is enough since a hit cannot overlap the next.
    size_t items = 0;
    for (size_t at = file.find("'\\x"); at != std::string::npos; at = file.find("'\\x", at + 1))
        ++items;
    // Each glyph has one "// Char = " comment, whatever the size of its cell. For a 7 x 12 cell,
    // two such comments and 24 constants the result is "Cell 7 x 12, 2 glyphs, 24 bytes"; a single
    // one makes it "1 glyph".
    size_t glyphs = 0;
    for (size_t at = file.find("// Char = "); at != std::string::npos;
         at = file.find("// Char = ", at + 1))
        ++glyphs;
    return "Cell " + std::to_string(HeaderNumber(file, "// Width  : ")) + " x " +
           std::to_string(HeaderNumber(file, "// Height : ")) + ", " + std::to_string(glyphs) +
           (glyphs == 1 ? " glyph, " : " glyphs, ") +
           QLocale().toString(static_cast<qulonglong>(items)).toStdString() + " bytes";
}

// DejaVu Sans so large that its cell takes thousands of pixels.
TFont LargeFont() {
    TFont font;
    font.Name = "DejaVu Sans";
    font.SetSize(600);
    return font;
}

// A shown main window whose dialogs the test answers.
class MainWindow : public testing::Test {
protected:
    // The remembered settings are cleared before the window is built, since its constructor takes
    // them over; the other way round a test would start with the font and range of the one before.
    // Waiting for the exposure matters because layouts and mouse positions are real only once the
    // window is on the screen.
    void SetUp() override {
        ASSERT_TRUE(TempDir.isValid());
        QSettings().clear(); // what an earlier test's window remembered
        Window = std::make_unique<TMainWindow>(Dialogs);
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    }
    // A failed ASSERT leaves a test early, perhaps with a write still held at one of the two
    // gates. Both are opened here, before the window is destroyed, so that the thread of that
    // write can run on.
    void TearDown() override {
        FsyncGate::Release();
        if (Gate)
            Gate->Release();
    }

    // Makes the next write wait before it draws the code, until the test releases Gate.
    void BlockWriteAt(int code) {
        // The window's factory is replaced by one that wraps the usual canvas, so the glyphs stay
        // the same and only the moment of drawing changes. The lambda holds its own share of the
        // gate, which therefore outlives a later call that puts a new one in Gate. The factory
        // stays in place for the writes that follow.
        Gate = std::make_shared<TCanvasGate>(code);
        Window->CanvasFactory =
            [gate = Gate](const TFont& font,
                          const TRendering& rendering) -> std::unique_ptr<IGlyphCanvas> {
            return std::make_unique<TBlockingCanvas>(MakeGlyphCanvas(font, rendering), gate);
        };
    }
    // Waits until the write under way is over.
    void WaitForTheWrite() {
        // Sleeps in the event loop until something happens instead of spinning, and looks again
        // after each round. The end of a write reaches the window through this loop, so a test
        // that only slept would not see it. Returns at once when no write is running, as after a
        // cancelled save dialog.
        while (Window->Converting())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    // Lets every layout take the sizes its widgets ask for: each level's request posts the
    // next one up.
    void Settle() {
        // One pass is not enough: a label that changes its height asks its parent for a new
        // layout, which may ask the next parent in turn, and each request is an event handled in a
        // later pass. Five passes cover the nesting here without waiting on a clock.
        for (int round = 0; round < 5; ++round)
            QCoreApplication::processEvents();
    }
    // The click goes through the widget as a user's would, so a disabled button does not react. A
    // radio button picks the overload below by its more exact type; through a QAbstractButton
    // pointer it would be clicked in its middle.
    void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Clicks a radio button on its indicator, where a user would.
    void Click(QRadioButton* button) {
        // A radio button stretched across its group does not take a click on the empty space
        // beside its text, so the middle may miss. Six pixels from the left at half the height is
        // on the indicator. The assertion ends only this helper, yet still marks the test as
        // failed.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
        ASSERT_TRUE(button->isChecked());
    }
    // The answer stays set, so each later click on a button that asks for a font gets the same one
    // until a test replaces it or resets it, which stands for Cancel.
    void ChooseFont(const TFont& font) {
        Dialogs.FontAnswer = font;
        Click(Window->BtnFont);
    }
    // Runs "2. Select Characters", in which the user drags from one code to another.
    void DragRange(int from, int to) {
        // The handler runs inside the click on BtnAlpha further down, when the window shows its
        // dialog, and plays the user in it. It holds copies of the two codes and closes the dialog
        // with OK, which lets that click return.
        Dialogs.OnShowModal = [from, to](QDialog& dialog) {
            auto& alpha = dynamic_cast<TRangeWindow&>(dialog);
            alpha.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&alpha));
            // The grid has 16 columns of 30 pixels and rows of 25, beginning with code 32, and the
            // point is near the middle of a cell. For 0x5A, 90 - 32 is 58: column 10 and row 3, so
            // (315, 87). Codes below 32 have no cell. The point is then turned into the
            // coordinates of the dialog, whose window gets the events.
            auto at = [&alpha](int code) {
                return alpha.PBox->mapTo(
                    &alpha, QPoint((code - 32) % 16 * 30 + 15, (code - 32) / 16 * 25 + 12));
            };
            // The events go to the native window, not to the grid widget, so Qt finds the widget
            // under the mouse itself and keeps sending it the move and the release of the same
            // drag, as it does with a real mouse.
            QTest::mousePress(alpha.windowHandle(), Qt::LeftButton, {}, at(from));
            QTest::mouseMove(alpha.windowHandle(), at(to));
            QTest::mouseRelease(alpha.windowHandle(), Qt::LeftButton, {}, at(to));
            QTest::mouseClick(alpha.BtnOk, Qt::LeftButton);
        };
        // Returns once the dialog is closed. The handler is taken away afterwards so that the next
        // dialog a test opens is not dragged in as well.
        Click(Window->BtnAlpha);
        Dialogs.OnShowModal = nullptr;
    }
    // Runs "3. Generate File" for the path and waits until the write is over.
    void Generate(const fs::path& path) {
        // Replaces answers left from before, so the save dialog gets exactly this path. A project
        // that has an output already asks for none, and then the path goes unused. Inside the
        // tests this name hides the core's function, which they therefore call as
        // Raskelt::Generate.
        Dialogs.SaveAnswers = {path.string()};
        Click(Window->BtnGen);
        WaitForTheWrite();
    }
    // Both ends belong to the range: dragging from 0x41 to 0x5A gives that very pair.
    std::pair<int, int> Range() const {
        return {Window->Document().Settings().FirstChar, Window->Document().Settings().LastChar};
    }
    fs::path Dir() const { return fs::path(TempDir.path().toStdString()); }

    // Declared before Window, which is built with it and works with it to the end: members are
    // destroyed in reverse order, so the window goes first. Tests change its answers while the
    // window lives.
    TFakeDialogs Dialogs;
    std::unique_ptr<TMainWindow> Window;
    QTemporaryDir TempDir;
    // Null until BlockWriteAt is called, hence the check in TearDown.
    std::shared_ptr<TCanvasGate> Gate;
};

// What a control must show at the start. Name only labels a failure; Caption is compared as it is
// set, with the & that marks the mnemonic.
struct TControlCase {
    const char* Name;
    const char* Caption;
    bool Enabled;
};

} // namespace

// Checks the window as it first appears, before any font is chosen. The controls are listed from
// top to bottom, and that order is itself part of the test, since each is compared with the one
// before it.
TEST_F(MainWindow, OpensWithItsControlsInOrderCaptionedAndOnlyStepOneEnabled) {
    EXPECT_EQ(Window->windowTitle(), "Raskelt");
    EXPECT_TRUE(Window->windowIcon().availableSizes().contains(QSize(32, 32)));
    EXPECT_TRUE(Window->windowIcon().availableSizes().contains(QSize(256, 256)))
        << "sharp at a scale of 2 and in the task switcher";

    // One column from top to bottom, the Rendering group beside it.
    const std::pair<QWidget*, TControlCase> controls[] = {
        {Window->RGMode, {"RGMode", "Mode", true}},
        {Window->RGMem, {"RGMem", "Storage Memory", true}},
        // The digit of each step is its mnemonic: Alt+1 "1. Select a Font" and so on.
        {Window->BtnFont, {"BtnFont", "&1. Select a Font", true}},
        {Window->BtnAlpha, {"BtnAlpha", "&2. Select Characters", false}},
        {Window->BtnGen, {"BtnGen", "&3. Generate File", false}},
        {Window->GBFallback, {"GBFallback", "Fallback Fonts", true}},
    };
    // Below them, the status bar says what to do first, and names no font yet.
    EXPECT_EQ(Window->statusBar()->findChild<TStatusLine*>(), Window->LblStatus);
    EXPECT_EQ(Window->LblStatus->text(), "Start with \"1. Select a Font\", then choose the "
                                         "characters and generate the file.");
    EXPECT_FALSE(Window->LblFont->isVisible());
    // The widget checked last; null for the first, which has nothing above it. Each one must start
    // no higher than the last pixel row of the one before and share its left edge, which makes the
    // list one column.
    const QWidget* above = nullptr;
    for (const auto& [widget, expected] : controls) {
        SCOPED_TRACE(expected.Name);
        EXPECT_EQ(widget->isEnabled(), expected.Enabled);
        // The cast tells the push buttons from the group boxes. Whatever is no button is taken for
        // a QGroupBox without a check, so a control of another kind may not be put into the list
        // above.
        if (auto* button = qobject_cast<QPushButton*>(widget))
            EXPECT_EQ(button->text(), expected.Caption);
        else
            EXPECT_EQ(static_cast<QGroupBox*>(widget)->title(), expected.Caption);
        EXPECT_TRUE(Window->rect().contains(widget->geometry()));
        if (above) {
            EXPECT_GE(widget->y(), above->geometry().bottom());
            EXPECT_EQ(widget->x(), above->x());
        }
        above = widget;
    }
    EXPECT_GT(Window->GrpRendering->x(), Window->RGMode->geometry().right());
    EXPECT_EQ(Window->BtnCompare->y(), Window->BtnGen->y()) << "Compare beside Generate";

    const std::pair<TRadioGroup*, QStringList> groups[] = {
        {Window->RGMode, {"&Landscape", "&Portrait"}},
        {Window->RGMem, {"&Xmem", "&Root"}},
    };
    for (const auto& [group, items] : groups) {
        SCOPED_TRACE(group->title().toStdString());
        ASSERT_EQ(group->Count(), items.size());
        EXPECT_EQ(group->ItemIndex(), 0);
        for (int i = 0; i < items.size(); ++i) {
            QRadioButton* item = group->Item(i);
            EXPECT_EQ(item->text(), items[i]);
            // Nothing of the item is cut off: its indicator and its text fit inside the group.
            EXPECT_TRUE(group->contentsRect().contains(item->geometry())) << "item " << i;
            // The height an item needs is the larger of its indicator and its line of text. The
            // style is asked for the indicator, since that size differs between desktops.
            const int indicator =
                item->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, item);
            EXPECT_GE(item->height(), std::max(indicator, item->fontMetrics().height()))
                << "item " << i;
            EXPECT_GE(item->width(), item->sizeHint().width()) << "item " << i;
        }
    }

    // The defaults of a first start: all codes from the blank to 0xFF, and a font the canvas can
    // draw already although the user has chosen none. That its name equals the rendered font's
    // shows that it is not quietly drawn with another.
    EXPECT_EQ(Range(), std::make_pair(0x20, 0xFF));
    ASSERT_TRUE(Window->Document().Canvas().HasFont());
    EXPECT_EQ(Window->Document().Canvas().Font().Size(), 8);
    EXPECT_FALSE(Window->Document().Canvas().Font().Name.empty());
    EXPECT_EQ(Window->Document().Canvas().Font().Name,
              Window->Document().Canvas().RenderedFont().Name);
    EXPECT_EQ(Window->font(), QApplication::font()) << "the desktop's font";
}

// Growing the window grows the fallback list; at its smallest nothing is cut off.
TEST_F(MainWindow, GrowsWhatShouldGrowAndNeverClips) {
    // The sizes at the start are kept because growth is judged against them, not against fixed
    // pixels, which change with the style and the desktop's font.
    const QSize start = Window->size();
    const int list = Window->GBFallback->LBFallbacks->height();
    Window->resize(start + QSize(200, 150));
    // A window system may carry out a resize later, so the new size is waited for before the
    // widgets in the window are measured.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Window->size() == start + QSize(200, 150); }));
    EXPECT_GT(Window->GBFallback->LBFallbacks->height(), list);
    EXPECT_GT(Window->BtnGen->width(), Window->BtnGen->sizeHint().width());

    // A size no layout can have: the window must stop at its minimum. The wait of 0 ms only lets
    // pending events run, so that the geometry below is that of the shrunken window.
    Window->resize(1, 1);
    QTest::qWait(0);
    EXPECT_GE(Window->width(), Window->minimumSizeHint().width());
    EXPECT_GE(Window->height(), Window->minimumSizeHint().height());
    for (QWidget* widget : std::initializer_list<QWidget*>{
             Window->RGMode, Window->RGMem, Window->BtnFont, Window->BtnAlpha, Window->BtnGen,
             Window->GBFallback, Window->GrpRendering, Window->BtnCompare, Window->GBStrings}) {
        SCOPED_TRACE(widget->metaObject()->className());
        EXPECT_TRUE(Window->rect().contains(widget->geometry()));
        EXPECT_GE(widget->height(), widget->minimumSizeHint().height());
        EXPECT_GE(widget->width(), widget->minimumSizeHint().width());
    }
}

// Checks the order twice: first the chain Qt keeps, which also holds widgets that cannot take
// focus now, then real Tab presses, which skip what is disabled or not the checked item of its
// group.
TEST_F(MainWindow, TabOrderFollowsTheFormTopToBottom) {
    const std::vector<QWidget*> expected = {
        Window->RGMode->Item(0),
        Window->RGMode->Item(1),
        Window->RGMem->Item(0),
        Window->RGMem->Item(1),
        Window->BtnFont,
        Window->BtnAlpha,
        Window->BtnGen,
        Window->GrpRendering->CbHinting,
        Window->GrpRendering->ChkThreshold,
        Window->GrpRendering->SldThreshold,
        Window->GrpRendering->SldEmbolden,
        Window->GrpRendering->SpnEmbolden,
        Window->GrpRendering->ChkPixelGrid,
        Window->BtnCompare,
    };
    std::vector<QWidget*> chain;
    QWidget* widget = expected.front();
    // The focus chain is a ring through every widget of the window, labels and containers too. The
    // walk goes once round and keeps only the expected widgets, so what is compared is their order
    // and not what lies between them. It starts at the first expected one, so both lists begin
    // alike.
    do {
        if (std::find(expected.begin(), expected.end(), widget) != expected.end())
            chain.push_back(widget);
        widget = widget->nextInFocusChain();
    } while (widget != expected.front());
    EXPECT_EQ(chain, expected);

    // Tab from the first step goes down the form and wraps to the top.
    ChooseFont(FixtureFont());
    Window->activateWindow();
    Window->BtnFont->setFocus();
    std::vector<QWidget*> visited;
    // The focus is noted before each press, so the first entry is BtnFont itself, and 17 rounds
    // match the 17 widgets listed below. The last press wraps back to where the walk began. The
    // font was chosen first because steps 2 and 3 are disabled without one and Tab would pass
    // them.
    for (int i = 0; i < 17; ++i) {
        visited.push_back(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // The fallback list below the steps and the strings box beside it have nothing yet: only
    // their lists and Add buttons take focus, and the header's field and chooser; the threshold's
    // slider is skipped while the threshold is off.
    const std::vector<QWidget*> tabbed = {Window->BtnFont,
                                          Window->BtnAlpha,
                                          Window->BtnGen,
                                          Window->GBFallback->LBFallbacks,
                                          Window->GBFallback->BtnAdd,
                                          Window->GrpRendering->CbHinting,
                                          Window->GrpRendering->ChkThreshold,
                                          Window->GrpRendering->SldEmbolden,
                                          Window->GrpRendering->SpnEmbolden,
                                          Window->GrpRendering->ChkPixelGrid,
                                          Window->BtnCompare,
                                          Window->GBStrings->LBStrings,
                                          Window->GBStrings->BtnAdd,
                                          Window->GBStrings->EdtHeader,
                                          Window->GBStrings->BtnHeader,
                                          Window->RGMode->Item(0),
                                          Window->RGMem->Item(0)};
    EXPECT_EQ(visited, tabbed);

    // Tab enters a radio group at its checked item, forwards and backwards.
    Window->RGMode->SetItemIndex(1);
    // With the second item checked in both groups, a Tab that always went to the first item would
    // now be noticed. BtnHeader is the last stop before the groups, so one press from it enters
    // RGMode.
    Window->RGMem->SetItemIndex(1);
    Window->GBStrings->BtnHeader->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Window->RGMode->Item(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Window->RGMem->Item(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Window->BtnFont);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), Window->RGMem->Item(1));
    // The arrows move within the group.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), Window->RGMem->Item(0));
    EXPECT_EQ(Window->RGMem->ItemIndex(), 0);
}

// A mnemonic presses its button as a click of the mouse would, a moment later.
TEST_F(MainWindow, AltAndTheDigitRunsTheStep) {
    // Mnemonics work only in the active window, so the test waits until it is. The steps are tried
    // in turn: the font is confirmed in between, since Alt+2 and Alt+3 would find disabled buttons
    // without one.
    Window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    QTest::keyClick(Window.get(), Qt::Key_1, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return Dialogs.FontsShown.size() == 1; }));
    ChooseFont(FixtureFont());
    QTest::keyClick(Window.get(), Qt::Key_2, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return Dialogs.ModalRuns == 1; }));
    QTest::keyClick(Window.get(), Qt::Key_3, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return Dialogs.SavesOffered.size() == 1; }));
}

// The window names a style as the chooser lists it: DejaVu Sans Condensed's "Book" is kept as its
// face names it, "Condensed".
TEST_F(MainWindow, NamesTheFontsStyleAsTheChooserListsIt) {
    TFont condensed;
    condensed.Name = "DejaVu Sans Condensed";
    condensed.StyleName = "Condensed";
    condensed.SetSize(12);
    ChooseFont(condensed);
    EXPECT_EQ(Window->LblFont->text().toStdString(), "DejaVu Sans Condensed, Book, 12 pt");
}

// FontsShown records the font each dialog was opened with. The first one shows the start font and
// the second the font confirmed before it, so the dialog opens on the current choice each time.
TEST_F(MainWindow, ConfirmedFontEnablesTheOtherSteps) {
    const TFont initial = Window->Document().Canvas().Font();
    ChooseFont(FixtureFont());
    ASSERT_EQ(Dialogs.FontsShown.size(), 1u);
    EXPECT_EQ(Dialogs.FontsShown[0], initial);
    EXPECT_EQ(Window->Document().Canvas().Font(), FixtureFont());
    EXPECT_TRUE(Window->BtnAlpha->isEnabled());
    EXPECT_TRUE(Window->BtnGen->isEnabled());
    EXPECT_TRUE(Dialogs.Messages.empty());
    EXPECT_TRUE(Window->LblFont->isVisible());
    EXPECT_EQ(Window->LblFont->text(), "raskelt-test-12.bdf, 8 pt")
        << "the font named on the window";

    // An empty answer is a cancelled dialog. After a confirmed font, cancelling must leave that
    // font and the enabled steps alone.
    Dialogs.FontAnswer.reset();
    Click(Window->BtnFont);
    ASSERT_EQ(Dialogs.FontsShown.size(), 2u);
    EXPECT_EQ(Dialogs.FontsShown[1], FixtureFont());
    EXPECT_EQ(Window->Document().Canvas().Font(), FixtureFont());
    EXPECT_TRUE(Window->BtnGen->isEnabled());
}

// The canvas has a font from the start, so having one is not what enables the steps: only a
// confirmed choice does, and a cancelled dialog must not count as one.
TEST_F(MainWindow, CancelledFontChangesNothing) {
    const TFont initial = Window->Document().Canvas().Font();
    Click(Window->BtnFont);
    EXPECT_EQ(Dialogs.FontsShown.size(), 1u);
    EXPECT_EQ(Window->Document().Canvas().Font(), initial);
    EXPECT_FALSE(Window->BtnAlpha->isEnabled());
    EXPECT_FALSE(Window->BtnGen->isEnabled());
}

// A font that fails is refused as a whole: the message comes up, the canvas keeps the font it had
// and steps 2 and 3 stay disabled. A good choice afterwards adds no second message and enables
// them.
TEST_F(MainWindow, FontThatCannotBeLoadedIsReportedAndTheWindowGoesOn) {
    const TFont initial = Window->Document().Canvas().Font();
    TFont missing;
    missing.Name = "Raskelt No Such Family";
    ChooseFont(missing);
    ASSERT_EQ(Dialogs.Messages.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this tests a prefix
    // and leaves open what the message says after it. The same form is used for the other texts
    // whose end may vary.
    EXPECT_EQ(
        Dialogs.Messages[0].Text.rfind("Font family not installed: Raskelt No Such Family", 0), 0u)
        << Dialogs.Messages[0].Text;
    EXPECT_EQ(Dialogs.Messages[0].Caption, "Raskelt");
    EXPECT_EQ(Window->Document().Canvas().Font(), initial);
    EXPECT_FALSE(Window->BtnGen->isEnabled());

    ChooseFont(FixtureFont());
    EXPECT_EQ(Dialogs.Messages.size(), 1u);
    EXPECT_TRUE(Window->BtnGen->isEnabled());
}

// Follows the range into the dialog and back out, for a drag, for a new font and for a dialog
// closed with Escape.
TEST_F(MainWindow, RangeWindowShowsTheSelectionAndHandsItBack) {
    ChooseFont(FixtureFont());
    Dialogs.OnShowModal = [this](QDialog& dialog) {
        auto& alpha = dynamic_cast<TRangeWindow&>(dialog);
        EXPECT_EQ(alpha.PBox->SelFont(), Window->Document().Canvas().Font());
        // The addresses are compared: the dialog works on the document's own sheet and not on a
        // copy, so what changes in one shows in the other.
        EXPECT_EQ(alpha.PBox->Sheet(), &Window->Document().Sheet());
        EXPECT_EQ(alpha.Range(), std::make_pair(0x20, 0xFF));
    };
    Click(Window->BtnAlpha);
    EXPECT_EQ(Dialogs.ModalRuns, 1);

    // Dragged from the higher code to the lower; the range comes back in order, 0x41 to 0x5A. A
    // new font then keeps it.
    DragRange(0x5A, 0x41);
    EXPECT_EQ(Range(), std::make_pair(0x41, 0x5A));

    ChooseFont(FixtureFont("raskelt-tall-17.bdf"));
    EXPECT_EQ(Range(), std::make_pair(0x41, 0x5A));

    // Closed without "OK": the range is taken back all the same.
    Dialogs.OnShowModal = [this](QDialog& dialog) {
        auto& alpha = dynamic_cast<TRangeWindow&>(dialog);
        EXPECT_EQ(alpha.PBox->SelFont(), Window->Document().Canvas().Font());
        EXPECT_EQ(alpha.Range(), std::make_pair(0x41, 0x5A));
        alpha.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&alpha));
        // Column 45 / 30 = 1 and row 26 / 25 = 1, so the code is 32 + 16 + 1 = 49, which is 0x31.
        // A press and release on one cell selects that single code, which is what the last check
        // expects.
        const QPoint at = alpha.PBox->mapTo(&alpha, QPoint(45, 26));
        QTest::mousePress(alpha.windowHandle(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(alpha.windowHandle(), Qt::LeftButton, {}, at);
        QTest::keyClick(&alpha, Qt::Key_Escape);
        EXPECT_FALSE(alpha.isVisible());
    };
    Click(Window->BtnAlpha);
    EXPECT_EQ(Range(), std::make_pair(0x31, 0x31));
}

// Goes through the four pairs of mode and storage. The item index of each radio group is also the
// value of the enumeration, which is what the casts below rely on.
TEST_F(MainWindow, GeneratesTheCoresBytesForEachModeAndStorage) {
    const TFont font = FixtureFont();
    ChooseFont(font);
    DragRange(0x41, 0x5C);
    for (int mode : {0, 1})
        for (int storage : {0, 1}) {
            SCOPED_TRACE("mode " + std::to_string(mode) + ", storage " + std::to_string(storage));
            Click(Window->RGMode->Item(mode));
            Click(Window->RGMem->Item(storage));
            // Mode and storage make the numbers 0 to 3, for instance 1 * 2 + 0 = 2 for portrait in
            // the first storage, so each pair has a file of its own and no question about
            // replacing one gets in the way.
            const fs::path path = Dir() / ("font" + std::to_string(mode * 2 + storage) + ".c");
            Generate(path);
            EXPECT_TRUE(Dialogs.Messages.empty());
            // The same file name in a folder of its own, since the name decides the symbol inside
            // the table and another name would make the bytes differ.
            const fs::path expected = Dir() / "expected" / path.filename();
            fs::create_directories(expected.parent_path());
            EXPECT_EQ(ReadFile(path), CoreBytes(font, 0x41, 0x5C, static_cast<TMode>(mode),
                                                static_cast<TStorage>(storage), expected));
        }
}

// The same choices made in the window and as options of raskelt-cli must give identical files: -b
// stands for the bold style, and -s, -r, -m and -t for the size, the range, the mode and the
// storage.
TEST_F(MainWindow, WritesTheBytesOfTheConverter) {
    TFont font;
    font.Name = "DejaVu Sans";
    font.StyleName = "Bold";
    font.Bold = true;
    font.SetSize(10);
    ChooseFont(font);
    DragRange(0x30, 0x39);
    Click(Window->RGMode->Item(1));
    Click(Window->RGMem->Item(1));
    // One folder for each writer, so that both can name their file digits.c and derive the same
    // symbol from it.
    fs::create_directories(Dir() / "window");
    fs::create_directories(Dir() / "cli");
    Generate(Dir() / "window" / "digits.c");
    ASSERT_TRUE(Dialogs.Messages.empty());

    const QString cliOutput = QString::fromStdString((Dir() / "cli" / "digits.c").string());
    ASSERT_EQ(
        QProcess::execute(RASKELT_CLI, {"-f", "DejaVu Sans", "-s", "10", "-b", "-r", "0x30-0x39",
                                        "-m", "portrait", "-t", "root", "-o", cliOutput}),
        0);
    const std::string bytes = ReadFile(Dir() / "window" / "digits.c");
    EXPECT_NE(bytes.find("// Font   : DejaVu Sans (10pt,Bold)\r\n"), std::string::npos);
    EXPECT_EQ(bytes, ReadFile(Dir() / "cli" / "digits.c"));
}

// SavesOffered gets one entry for each save dialog, so its size counts the dialogs: a cancelled
// one, one that wrote Arial12.Lib, and a third that must offer this path.
TEST_F(MainWindow, SaveDialogOffersTheLastPath) {
    ChooseFont(FixtureFont());
    Click(Window->BtnGen);
    ASSERT_EQ(Dialogs.SavesOffered, std::vector<std::string>{""});
    EXPECT_TRUE(Listing(Dir()).empty());
    EXPECT_TRUE(Dialogs.Messages.empty());

    const fs::path path = Dir() / "Arial12.Lib";
    Generate(path);
    // The symbol is the file name up to its first full stop in lower case: "Arial12.Lib" becomes
    // "arial12".
    EXPECT_NE(ReadFile(path).find("\r\nxdata arial12 {\r\n"), std::string::npos);
    Click(Window->BtnGen);
    // The second entry is empty as well, because the cancelled first dialog left no path to offer.
    // Only the third follows a write that worked.
    ASSERT_EQ(Dialogs.SavesOffered.size(), 3u);
    EXPECT_EQ(Dialogs.SavesOffered[1], "");
    EXPECT_EQ(Dialogs.SavesOffered[2], path.string());

    // A folder that took no file is not offered again: the last path that worked is.
    Generate("/proc/test.c");
    ASSERT_EQ(Dialogs.Messages.size(), 1u);
    Click(Window->BtnGen);
    ASSERT_EQ(Dialogs.SavesOffered.size(), 5u);
    EXPECT_EQ(Dialogs.SavesOffered[4], path.string());
}

// With no answer given, the fake says No to replacing the file and then cancels the save dialog
// that comes up again. The answers are given for one question at a time, so the second write needs
// its own.
TEST_F(MainWindow, AsksBeforeReplacingAFile) {
    ChooseFont(FixtureFont());
    const fs::path path = Dir() / "font.c";
    WriteFile(path, "old");

    // "No" reopens the save dialog on the same path; cancelling it keeps the old file.
    Generate(path);
    EXPECT_EQ(Dialogs.OverwritesAsked, std::vector<std::string>{path.string()});
    EXPECT_EQ(Dialogs.SavesOffered.back(), path.string());
    EXPECT_EQ(ReadFile(path), "old");

    Dialogs.OverwriteAnswers = {true};
    Generate(path);
    EXPECT_EQ(Dialogs.OverwritesAsked.size(), 2u);
    EXPECT_EQ(ReadFile(path).rfind("/*** BeginHeader font */\r\n", 0), 0u);

    // A name that is not taken raises no question, so the count of questions stays at 2.
    Generate(Dir() / "new.c");
    EXPECT_EQ(Dialogs.OverwritesAsked.size(), 2u);
    EXPECT_TRUE(fs::exists(Dir() / "new.c"));
    EXPECT_TRUE(Dialogs.Messages.empty());
}

TEST_F(MainWindow, FileErrorsShowTheirBoxAndLeaveTheFilesAlone) {
    // One failing write. Existing is put there with the content "old" before the window runs, and
    // must still hold it afterwards. With LimitFileSize the system itself refuses the bytes, which
    // gives an error in the middle of a write rather than at its start.
    struct TCase {
        const char* Name;
        const char* Existing; // a file that is there before, or nullptr
        const char* Target;
        const char* Message;
        const char* Problem; // said of the quoted path beneath; nullptr: not looked at
        bool LimitFileSize;
    };
    const char* const noSymbol = "Unable to derive a symbol name from the file name";
    const TCase cases[] = {
        {"missing directory", nullptr, "missing/font.c", "Unable to Create File", nullptr, false},
        {"no symbol", ".font.c", ".font.c", noSymbol, "has no name before its first full stop",
         false},
        {"only a suffix", nullptr, ".c", noSymbol, "has no name before its first full stop", false},
        {"write fails", "font.c", "font.c", "Unable to Write File", nullptr, true},
    };
    ChooseFont(FixtureFont());
    // A write past the file size limit raises SIGXFSZ, which by default ends the process. Ignored,
    // it lets the write fail with an error the program can report. The default is put back at the
    // end of the test.
    std::signal(SIGXFSZ, SIG_IGN);
    for (const TCase& item : cases) {
        SCOPED_TRACE(item.Name);
        Dialogs.Messages.clear();
        if (item.Existing)
            WriteFile(Dir() / item.Existing, "old");
        // Taken after the existing file was made and before the write, so that an equal listing
        // afterwards shows that neither the target nor a temporary file was left behind.
        const std::vector<std::string> before = Listing(Dir());
        Dialogs.OverwriteAnswers = {true};
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        if (item.LimitFileSize) {
            rlimit small = saved;
            // Only the soft limit is lowered: a process may raise that again up to its hard limit,
            // while a lowered hard limit could not be undone without privilege. 512 bytes are less
            // than the table takes, so the write breaks off part of the way.
            small.rlim_cur = 512;
            setrlimit(RLIMIT_FSIZE, &small);
        }
        Generate(Dir() / item.Target);
        // Put back before the checks, because the limit holds for the whole process: anything the
        // test program writes to a file meanwhile, such as its own report, would fall under it
        // too.
        setrlimit(RLIMIT_FSIZE, &saved);
        ASSERT_EQ(Dialogs.Messages.size(), 1u);
        EXPECT_EQ(Dialogs.Messages[0].Text, item.Message);
        EXPECT_EQ(Dialogs.Messages[0].Caption, "Error");
        if (item.Problem) {
            EXPECT_EQ(Dialogs.Messages[0].Detail,
                      "'" + (Dir() / item.Target).string() + "' " + item.Problem);
        }
        EXPECT_EQ(Listing(Dir()), before);
        if (item.Existing) {
            EXPECT_EQ(ReadFile(Dir() / item.Existing), "old");
        }
    }
    std::signal(SIGXFSZ, SIG_DFL);
}

// The box beneath "Unable to Create File" names the file and the reason: here the missing folder.
TEST_F(MainWindow, FileErrorBoxNamesTheFileAndTheReason) {
    ChooseFont(FixtureFont());
    Generate(Dir() / "missing" / "font.c");
    ASSERT_EQ(Dialogs.Messages.size(), 1u);
    EXPECT_EQ(Dialogs.Messages[0].Text, "Unable to Create File");
    EXPECT_EQ(Dialogs.Messages[0].Detail, (Dir() / "missing" / "font.c").string() +
                                              ": its folder '" + (Dir() / "missing").string() +
                                              "' does not exist");
}

// The line is read before the file is written and then compared with one counted from the file, so
// it has to foretell the cell, the glyphs and the bytes and not merely repeat them.
TEST_F(MainWindow, StatusLineTellsWhatTheFileHolds) {
    struct TCase {
        const char* Font;
        int From, To; // codes dragged in the range window; 0 keeps the range
        int Mode;
    };
    // Each case changes one of font, range and mode.
    const TCase cases[] = {
        {"raskelt-test-12.bdf", 0, 0, 0},       {"raskelt-test-12.bdf", 0, 0, 1},
        {"raskelt-test-12.bdf", 0x41, 0x5A, 1}, {"raskelt-test-12.bdf", 0x41, 0x41, 1},
        {"raskelt-test-12.bdf", 0, 0, 0},       {"raskelt-tall-17.bdf", 0, 0, 0},
        {"raskelt-tall-17.bdf", 0, 0, 1},
    };
    std::set<std::string> texts;
    for (const TCase& item : cases) {
        SCOPED_TRACE(std::string(item.Font) + " " + std::to_string(item.From) + ".." +
                     std::to_string(item.To) + " mode " + std::to_string(item.Mode));
        ChooseFont(FixtureFont(item.Font));
        if (item.From)
            DragRange(item.From, item.To);
        Click(Window->RGMode->Item(item.Mode));
        ASSERT_TRUE(Window->LblStatus->isVisible());
        const std::string text = Window->LblStatus->text().toStdString();
        const fs::path path = Dir() / "font.c";
        Dialogs.OverwriteAnswers = {true};
        Generate(path);
        ASSERT_TRUE(Dialogs.Messages.empty());
        EXPECT_EQ(text, StatusOf(ReadFile(path)));
        // After a write the line naming the file comes first and the text from before it second.
        // Warnings may follow, so only a minimum of two lines is asked for.
        const QStringList written = Window->LblStatus->text().split('\n');
        ASSERT_GE(written.size(), 2);
        EXPECT_EQ(written[0], "Wrote font.c");
        EXPECT_EQ(written[1].toStdString(), text);
        texts.insert(text);
    }
    EXPECT_EQ(texts.size(), std::size(cases)) << "each font, range and mode gives its own line";

    // A cell of thousands of pixels still shows the whole byte count; the tooltip says it in full.
    ChooseFont(LargeFont());
    // The label has to fit its width, so it may shorten what stands before the first comma, the
    // cell. From that comma on, the glyphs and bytes must read exactly as in the tooltip, which is
    // not shortened.
    const QString text = Window->LblStatus->text();
    const QString full = Window->LblStatus->toolTip();
    EXPECT_LE(Window->LblStatus->fontMetrics().horizontalAdvance(text), Window->LblStatus->width());
    EXPECT_TRUE(full.startsWith("Cell ")) << full.toStdString();
    EXPECT_TRUE(full.endsWith(text.mid(text.indexOf(',')))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(" bytes")) << text.toStdString();
}

// The converter's warnings for the same font and range are the measure here: the window has to
// show the same five, in the same order, beneath its own two lines.
TEST_F(MainWindow, StatusLineAfterAWriteNamesTheCodesTheCliWarnsOf) {
    TFont clip = FixtureFont("raskelt-clip-8.bdf");
    clip.Height = -8; // its strike, as the converter takes it by default
    ChooseFont(clip);
    DragRange(0x41, 0x46);
    // The height with a line of one row, against which the shrinking at the end is checked.
    const int initialHeight = Window->height();
    Generate(Dir() / "clip.c");
    ASSERT_TRUE(Dialogs.Messages.empty());

    QProcess cli;
    cli.setWorkingDirectory(QString::fromStdString(Dir().string()));
    cli.start(RASKELT_CLI, {"--font-file", RASKELT_FIXTURES "/raskelt-clip-8.bdf", "-r",
                            "0x41-0x46", "-o", "cli.c"});
    ASSERT_TRUE(cli.waitForFinished());
    QStringList warnings;
    // The converter's other output is passed over by its prefix. It writes a warning after that
    // prefix in lower case, while the window starts a line with it, so the first letter is made a
    // capital before the two are compared.
    for (const QString& line : QString::fromUtf8(cli.readAllStandardError()).split('\n'))
        if (line.startsWith("raskelt-cli: warning: ")) {
            QString warning = line.mid(QString("raskelt-cli: warning: ").size());
            warning[0] = warning[0].toUpper();
            warnings.append(warning);
        }
    ASSERT_EQ(warnings.size(), 5) << "one missing code, one cut at each edge";
    EXPECT_EQ(warnings[0], "Raskelt Clip lacks code 0x46 (drawn as its missing glyph)");
    EXPECT_EQ(warnings[1], "Ink of code 0x42 is cut at the left edge of the cell");
    // Landscape stores rows: 5 pixels fit into one byte, so a glyph takes 8 bytes and six take 48.
    // Portrait, chosen further down, stores columns: 8 pixels in one byte and 5 bytes a glyph,
    // which makes 30.
    EXPECT_EQ(
        Window->LblStatus->text(),
        (QStringList{"Wrote clip.c", "Cell 5 x 8, 6 glyphs, 48 bytes"} + warnings).join('\n'));
    EXPECT_TRUE(Window->LblStatus->toolTip().startsWith(
        "Wrote " + QString::fromStdString((Dir() / "clip.c").string()) + "\n"));

    // The line grows to show all of it, and the window with it; a change shrinks them back.
    EXPECT_GE(Window->LblStatus->height(),
              Window->LblStatus->heightForWidth(Window->LblStatus->width()));
    // Seven rows: the file, the cell and the five warnings.
    EXPECT_GE(Window->LblStatus->height(), 7 * Window->LblStatus->fontMetrics().height());
    EXPECT_LE(Window->LblStatus->geometry().bottom(), Window->height() - 1);
    Click(Window->RGMode->Item(1));
    EXPECT_EQ(Window->LblStatus->text(), "Cell 5 x 8, 6 glyphs, 30 bytes");
    EXPECT_EQ(Window->height(), initialHeight);
}

// The long report must take its room from the fallback list, not from the window's height, when
// the window is tall enough, and must give back every pixel of it afterwards.
TEST_F(MainWindow, AShorterStatusLineGivesItsRoomBackToTheWindow) {
    TFont clip = FixtureFont("raskelt-clip-8.bdf");
    clip.Height = -8;
    ChooseFont(clip);
    DragRange(0x41, 0x46);
    // A window made taller by the user holds the whole report without growing.
    Window->resize(Window->width(), Window->height() + 300);
    Settle();
    // Measured only after the layouts have settled; heights taken too early would belong to a
    // layout still on its way, and the comparisons at the end would fail for no fault of the
    // window.
    const int height = Window->height();
    const int bar = Window->statusBar()->height();
    const int lists = Window->GBFallback->height();
    const int font = Window->LblFont->geometry().top();
    const int line = Window->LblStatus->geometry().top();

    Generate(Dir() / "clip.c");
    // Six line breaks make seven rows, the same report as in the test before. Without this check a
    // shorter text would let the rest pass without testing anything.
    ASSERT_EQ(Window->LblStatus->text().count('\n'), 6);
    Settle();
    EXPECT_EQ(Window->height(), height);
    EXPECT_GT(Window->statusBar()->height(), bar);

    // One line again: the bar as it was, the room back in the fallback list, and the line
    // beside the font's name.
    Click(Window->RGMode->Item(1));
    ASSERT_EQ(Window->LblStatus->text(), "Cell 5 x 8, 6 glyphs, 30 bytes");
    Settle();
    EXPECT_EQ(Window->height(), height);
    EXPECT_EQ(Window->statusBar()->height(), bar);
    EXPECT_EQ(Window->GBFallback->height(), lists);
    EXPECT_EQ(Window->LblFont->geometry().top(), font);
    EXPECT_EQ(Window->LblStatus->geometry().top(), line);
}

// The glyph of 'A' cannot be drawn at this size. Choosing the font is not refused for that: the
// failure shows in the status line while the user works, and in a box only when a file is asked
// for.
TEST_F(MainWindow, StatusLineShowsAFontThatCannotBeMeasured) {
    TFont font = FixtureFont("dejavu-a-outline-14em.ttf");
    font.SetSize(1000);
    ChooseFont(font);
    EXPECT_TRUE(Dialogs.Messages.empty());
    EXPECT_NE(Window->LblStatus->toolTip().toStdString().find("code 0x41"), std::string::npos)
        << Window->LblStatus->toolTip().toStdString();

    // The conversion fails on its own thread and says so in the font's error box.
    Generate(Dir() / "font.c");
    ASSERT_EQ(Dialogs.Messages.size(), 1u);
    EXPECT_EQ(Dialogs.Messages[0].Caption, "Raskelt");
    EXPECT_EQ(Dialogs.Messages[0].Text, "Unable to read font file");
    EXPECT_EQ(Dialogs.Messages[0].Detail.rfind(font.FilePath + ": glyph of code 0x41", 0), 0u)
        << Dialogs.Messages[0].Detail;
    // The failed conversion leaves nothing in the folder, closes its progress and enables the
    // button again, so the window can be used as before.
    EXPECT_TRUE(Listing(Dir()).empty());
    EXPECT_EQ(Dialogs.ProgressOpen, 0);
    EXPECT_TRUE(Window->BtnGen->isEnabled());

    // Down to the sound glyphs below 'A', the line tells the cell again.
    DragRange(0x30, 0x39);
    EXPECT_TRUE(Window->LblStatus->toolTip().startsWith("Cell "))
        << Window->LblStatus->toolTip().toStdString();
}

// Cancels a write at two moments, as soon as it first reports and while its glyphs are being
// drawn, and expects the same end for both: the old file untouched, no temporary file, no message
// and every step enabled again.
TEST_F(MainWindow, CancelledConversionLeavesTheOldFile) {
    struct TCase {
        const char* Name;
        bool WhileDrawing; // Cancel once the glyphs are being drawn, else at the first report
    };
    const TCase cases[] = {{"first report", false}, {"drawing", true}};
    ChooseFont(FixtureFont());
    const fs::path path = Dir() / "font.c";
    WriteFile(path, "old");
    for (const TCase& item : cases) {
        SCOPED_TRACE(item.Name);
        // Each round gets a fresh gate, as the one before has been released. The writer stops
        // before it draws 0x80, in the middle of the range 0x20-0xFF, so that it is certainly
        // still at work when the cancel comes.
        BlockWriteAt(0x80);
        Dialogs.ProgressReports.clear();
        bool busy = true; // the steps that would change the font or start a write are disabled
        bool cancelled = false;
        // Asked at each progress report; returning true presses Cancel. It also looks at the
        // controls at that moment, since by the time the test goes on they are enabled again. One
        // enabled control in any report turns busy false for good.
        Dialogs.CancelWhen = [&](int done, int total) {
            for (QPushButton* control : {Window->BtnFont, Window->BtnAlpha, Window->BtnGen,
                                         Window->GBFallback->BtnAdd, Window->GBStrings->BtnAdd})
                busy = busy && !control->isEnabled();
            busy = busy && !Window->ActImport->isEnabled() && !Window->MnuRecent->isEnabled();
            // Drawing: the header is counted, the glyphs' lines are not yet.
            cancelled = cancelled || !item.WhileDrawing || (done > 0 && done < total);
            // Once true it stays true, so a later report cannot take the cancel back.
            return cancelled;
        };
        Dialogs.OverwriteAnswers = {true};
        Dialogs.SaveAnswers = {path.string()};
        // Clicked directly and not through Generate, whose wait for the end of the write would
        // hang here: the writer stands at the gate until this test releases it.
        Click(Window->BtnGen);
        if (item.WhileDrawing) {
            // Only the second case waits for the writer to reach the gate. In the first the cancel
            // may stop it while it is still measuring, and then it would not get there.
            ASSERT_TRUE(Gate->WaitUntilReached());
        }
        ASSERT_TRUE(QTest::qWaitFor([&cancelled] { return cancelled; }));
        // The cancel has been given, but a writer that stands at the gate can notice it only when
        // it goes on. Waiting for the end before releasing it would block for ever.
        Gate->Release();
        WaitForTheWrite();
        EXPECT_TRUE(busy);
        ASSERT_FALSE(Dialogs.ProgressReports.empty());
        if (item.WhileDrawing) {
            EXPECT_GT(Dialogs.ProgressReports.back().first, 0) << "measured, drawing";
            EXPECT_LT(Dialogs.ProgressReports.back().first, Dialogs.ProgressReports.back().second);
        }
        EXPECT_EQ(Dialogs.ProgressShown.back(), "Writing font.c");
        EXPECT_EQ(Dialogs.ProgressOpen, 0);
        EXPECT_TRUE(Dialogs.Messages.empty());
        EXPECT_EQ(ReadFile(path), "old");
        EXPECT_EQ(Listing(Dir()), std::vector<std::string>{"font.c"});
        EXPECT_TRUE(Window->BtnFont->isEnabled());
        EXPECT_TRUE(Window->BtnGen->isEnabled());
        EXPECT_TRUE(Window->GBFallback->BtnAdd->isEnabled());
        EXPECT_TRUE(Window->GBStrings->BtnAdd->isEnabled());
        EXPECT_TRUE(Window->ActImport->isEnabled());
    }
}

// Past the last glyph nothing reports progress: the press itself must reach the write, which
// stops before its file goes in place.
TEST_F(MainWindow, CancelWhileTheFileIsSyncedLeavesTheOldFile) {
    // The fake passes its progress on to the real dialogs here, because the point is a press on
    // the real Cancel button. With a delay of 0 the dialog comes up at once and not only for
    // writes that take long.
    TQtDialogs real;
    real.ProgressDelay = 0;
    Dialogs.RealProgress = &real;
    ChooseFont(FixtureFont());
    const fs::path path = Dir() / "font.c";
    WriteFile(path, "old");
    Dialogs.OverwriteAnswers = {true};
    Dialogs.SaveAnswers = {path.string()};
    // Armed before the click, so that the writer cannot slip through its sync before the test is
    // ready. It is then held with all its bytes written and the old file still in place.
    FsyncGate::Arm();
    Click(Window->BtnGen);
    ASSERT_TRUE(FsyncGate::WaitUntilHeld());
    auto* progress = Window->findChild<QProgressDialog*>();
    ASSERT_NE(progress, nullptr);
    auto* bar = progress->findChild<QProgressBar*>();
    ASSERT_NE(bar, nullptr);
    // A progress bar whose maximum is 0 has no measure to fill and shows itself as busy. The
    // events run while this waits, which is what brings the report of the sync to the dialog.
    ASSERT_TRUE(QTest::qWaitFor([&] { return progress->isVisible() && bar->maximum() == 0; }))
        << "busy while the file is synced";
    auto* cancel = progress->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    // Pressed while the writer is held and before it is released: this order makes sure that the
    // cancel is there when the writer comes to put its file in place.
    Click(cancel);
    FsyncGate::Release();
    WaitForTheWrite();
    EXPECT_EQ(ReadFile(path), "old");
    EXPECT_EQ(Listing(Dir()), std::vector<std::string>{"font.c"});
    EXPECT_TRUE(Dialogs.Messages.empty());
    EXPECT_EQ(Window->LblStatus->text(), "Cancelled: nothing was written to font.c");
}

// The bar counts the bytes of the table as they are written, of the file's size, up to the last
// write; then it is busy while the file is synced.
TEST_F(MainWindow, TheProgressCountsTheBytesWrittenThenIsBusyWhileSyncing) {
    ChooseFont(FixtureFont());
    const fs::path path = Dir() / "font.c";
    Dialogs.SaveAnswers = {path.string()};
    FsyncGate::Arm();
    Click(Window->BtnGen);
    ASSERT_TRUE(FsyncGate::WaitUntilHeld());
    // The reports begin with (0, 0) while the cell is measured and end with (0, 0) while the file
    // is synced. To tell the two apart, the wait below also asks for a report with a real total in
    // between.
    const auto counted = [this] {
        return std::any_of(Dialogs.ProgressReports.begin(), Dialogs.ProgressReports.end(),
                           [](const auto& report) { return report.second > 0; });
    };
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return counted() && Dialogs.ProgressReports.back() == std::make_pair(0, 0);
    })) << "busy while the file is synced";
    // A copy taken while the writer is still held, so the list ends with the busy report of the
    // sync and nothing that comes later can change it.
    const std::vector<std::pair<int, int>> reports = Dialogs.ProgressReports;
    FsyncGate::Release();
    WaitForTheWrite();
    // The size of the finished file is what each total must have been from the first count on, and
    // what the last count must have reached.
    const int bytes = static_cast<int>(fs::file_size(path));
    std::vector<std::pair<int, int>> counts;
    for (const auto& report : reports)
        if (report.second > 0)
            counts.push_back(report);
    ASSERT_FALSE(counts.empty());
    for (const auto& [done, total] : counts)
        EXPECT_EQ(total, bytes);
    EXPECT_EQ(counts.back().first, bytes) << "through to the last write";
    EXPECT_EQ(reports.front(), std::make_pair(0, 0)) << "no count while the cell is measured";
}

// Closing is a request while a write runs: the window refuses at first, cancels the write and
// closes by itself once the writer has stopped. The gate keeps the writer in place long enough to
// see each of these states.
TEST_F(MainWindow, ClosingTheWindowCancelsTheWriteAndThenCloses) {
    TQtDialogs real;
    real.ProgressDelay = 0;
    Dialogs.RealProgress = &real;
    ChooseFont(FixtureFont());
    BlockWriteAt(0x80);
    const fs::path path = Dir() / "font.c";
    WriteFile(path, "old");
    Dialogs.OverwriteAnswers = {true};
    Dialogs.SaveAnswers = {path.string()};
    Click(Window->BtnGen);
    ASSERT_TRUE(Gate->WaitUntilReached());
    auto* progress = Window->findChild<QProgressDialog*>();
    ASSERT_NE(progress, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([progress] { return progress->isVisible(); }));

    // Qt drops the close box of a window that a modal one blocks.
    EXPECT_EQ(QGuiApplication::modalWindow(), nullptr);
    // close() says whether the window went. False here shows that it was put off, and the checks
    // below find the window visible and the write still running.
    EXPECT_FALSE(Window->close());
    EXPECT_TRUE(Window->isVisible()) << "the window stays until the write has stopped";
    EXPECT_TRUE(Window->Converting());
    EXPECT_EQ(ReadFile(path), "old");
    Gate->Release();
    // Nothing calls close() a second time: the end of the write, handled in this event loop, must
    // do it.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Window->isVisible(); }));
    EXPECT_FALSE(Window->Converting());
    EXPECT_EQ(Dialogs.ProgressOpen, 0);
    EXPECT_EQ(Window->findChild<QProgressDialog*>(), nullptr);
    EXPECT_TRUE(Dialogs.Messages.empty());
    EXPECT_EQ(ReadFile(path), "old");
    EXPECT_EQ(Listing(Dir()), std::vector<std::string>{"font.c"});
}

// Follows one strings file through the window: added by its button, placed into the map, shown in
// the range window, written, undone, and at last opened again as part of a project.
TEST_F(MainWindow, StringsPlaceTheirCharactersUndoablyAndWriteTheConvertersBytes) {
    ChooseFont(FixtureFont());
    DragRange(0x41, 0x80);
    // The test font has A, Ä and €; the range holds € at 0x80 but Ä only in a free code, 0x7F.
    const std::string strings = (Dir() / "ui.txt").string();
    // The bytes are UTF-8: E2 82 AC is the euro sign and C3 84 is Ä. The literal is split before
    // the last A because a hexadecimal escape takes every hex digit after it, so \x84A would be
    // read as one number.
    WriteFile(strings, "PRICE = A\xE2\x82\xAC\nNAME = \xC3\x84"
                       "A\n");
    Dialogs.OpenStringsAnswers = {strings};
    Click(Window->GBStrings->BtnAdd);
    EXPECT_EQ(Window->GBStrings->LBStrings->item(0)->text(), "ui.txt");
    EXPECT_EQ(Window->Document().Settings().Strings, std::vector<std::string>{strings});
    EXPECT_EQ(Window->Document().Settings().Map, (std::map<int, char32_t>{{0x7F, U'\u00C4'}}));
    EXPECT_TRUE(Window->Document().Canvas().Mapped(0x7F));
    QString tip;
    Dialogs.OnShowModal = [&tip](QDialog& dialog) {
        tip = dynamic_cast<TRangeWindow&>(dialog).PBox->ToolTipOf(0x7F);
    };
    Click(Window->BtnAlpha);
    Dialogs.OnShowModal = nullptr;
    EXPECT_TRUE(
        tip.contains(QString::fromStdString("placed for the strings " + strings + ":2 NAME")))
        << tip.toStdString();

    Generate(Dir() / "ui.c");
    ASSERT_TRUE(Dialogs.Messages.empty()) << Dialogs.Messages[0].Text;
    QProcess cli;
    cli.setWorkingDirectory(QString::fromStdString(Dir().string()));
    // Run inside the folder, so that the file names can be relative. The output has another name
    // than the window's ui.c, so the symbol is given to make the tables the same.
    cli.start(RASKELT_CLI, {"--font-file", RASKELT_FIXTURES "/raskelt-test-12.bdf", "-r",
                            "0x41-0x80", "--strings", "ui.txt", "--symbol", "ui", "-o", "cli.c"});
    ASSERT_TRUE(cli.waitForFinished());
    EXPECT_TRUE(ReadFile(Dir() / "ui.c") == ReadFile(Dir() / "cli.c"));
    EXPECT_NE(ReadFile(Dir() / "ui.c").find("// Map    : 0x7F=U+00C4\r\n"), std::string::npos);

    // A character no font has is named in the status line.
    WriteFile(strings, "NEXT = \xE2\x86\x92\n");
    // Emptied and set again so that the changed file is read. Only the calls to the document are
    // undo steps: one for the empty list and one for the file, on top of the one from the Add
    // button.
    Window->GBStrings->SetFiles({});
    Window->Document().SetStrings({});
    Window->Document().SetStrings({strings});
    EXPECT_TRUE(Window->LblStatus->toolTip().contains(QString::fromStdString(
        strings + ":1 NEXT: U+2192 RIGHTWARDS ARROW is not in Raskelt Test")))
        << Window->LblStatus->toolTip().toStdString();

    // Undo takes the files and their placements back; removing a file takes what it placed.
    QUndoStack& undo = Window->Document().UndoStack();
    // The three undos go back through those steps: first the file set again, leaving the empty
    // list, then the emptying, which brings the file back, and last the Add itself.
    undo.undo();
    EXPECT_TRUE(Window->Document().Settings().Strings.empty());
    EXPECT_EQ(Window->GBStrings->LBStrings->count(), 0);
    EXPECT_TRUE(Window->Document().Settings().Map.empty());
    undo.undo();
    EXPECT_EQ(Window->GBStrings->LBStrings->count(), 1);
    undo.undo();
    EXPECT_TRUE(Window->Document().Settings().Strings.empty());
    EXPECT_TRUE(Window->Document().Settings().Map.empty());
    EXPECT_FALSE(Window->Document().Canvas().Mapped(0x7F));

    // An opened project shows where its strings' characters go, and is not changed by that.
    WriteFile(strings, "NAME = \xC3\x84\n");
    TDocumentState opened{Window->Document().Settings(), true};
    opened.Settings.Strings = {strings};
    opened.Settings.FirstChar = 0x41;
    opened.Settings.LastChar = 0x80;
    Window->Document().Reset(opened, (Dir() / "p.json").string());
    EXPECT_FALSE(Window->Document().StringsReport().Error);
    EXPECT_EQ(Window->Document().Settings().Map, (std::map<int, char32_t>{{0x7F, U'\u00C4'}}));
    EXPECT_TRUE(Window->Document().Canvas().Mapped(0x7F));
    // The placement for 0x7F was worked out while opening and is in the map, yet the project
    // counts as unchanged: it came from the project's own strings and not from the user.
    EXPECT_FALSE(Window->Document().Modified());
}

// The "// Map" line of a written table: "0x7F=U+00C4 0x80=U+20AC".
std::string MapLine(const std::string& file) {
    // Returns what stands between the label and the end of its line. A table without a map has no
    // such line, and the result is then empty, which tests use to say that nothing is mapped.
    const std::string label = "// Map    : ";
    const size_t at = file.find(label);
    if (at == std::string::npos)
        return "";
    const size_t from = at + label.size();
    return file.substr(from, file.find("\r\n", from) - from);
}

// Runs a chain of changes in which each starts from the result of the one before. After each, the
// map in the written table, the tooltips of the range window and the document's placed codes must
// agree.
TEST_F(MainWindow, PlacementsFollowTheRangeAndCharsetAsTheConverterPlacesThem) {
    ChooseFont(FixtureFont());
    DragRange(0x41, 0x80);
    const std::string strings = (Dir() / "ui.txt").string();
    WriteFile(strings, "NAME = \xC3\x84\xE2\x82\xAC\n"); // Ä€
    Dialogs.OpenStringsAnswers = {strings};
    Click(Window->GBStrings->BtnAdd);
    // Changes only the charset of the font the document has now, as one undo step, which the step
    // after it takes back.
    const auto cyrillic = [this] {
        TFont font = Window->Document().Settings().Font;
        font.Charset = TCharset::Cyrillic;
        Window->Document().SetFont(font);
    };
    struct TStep {
        std::function<void()> Change;
        std::string MapLine; // of the table the window writes
    };
    const std::vector<TStep> steps = {
        {[] {}, "0x7F=U+00C4"},
        // A character placed keeps its code, though 0x81, which Western leaves undefined,
        // would come first for a character placed now.
        {[this] { DragRange(0x41, 0x81); }, "0x7F=U+00C4"},
        // Cyrillic has neither character where Western has them, and defines every code here.
        {cyrillic, "0x7F=U+00C4 0x80=U+20AC"},
        {[this] { Window->Document().UndoStack().undo(); }, "0x7F=U+00C4"},
        // The user's own entry takes the code from the placed character.
        {[this] {
             // The user puts W, U+0057, at 0x7F, where Ä had been placed. Ä moves to 0x81, which
             // is in the range since the second step and which Western leaves free.
             Window->Document().SetMap({{0x7F, U'W'}}, "Map");
         },
         "0x7F=U+0057 0x81=U+00C4"},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        steps[i].Change();
        // The two kinds of mark in the tooltips: marked has every code whose character is mapped,
        // by the user or for the strings, and placed has only those put there for the strings
        // file.
        std::set<int> marked, placed;
        const TSettings& settings = Window->Document().Settings();
        Dialogs.OnShowModal = [&](QDialog& dialog) {
            auto& range = dynamic_cast<TRangeWindow&>(dialog);
            for (int code = settings.FirstChar; code <= settings.LastChar; ++code) {
                const QString tip = range.PBox->ToolTipOf(code);
                if (tip.contains("mapped to"))
                    marked.insert(code);
                if (tip.contains(
                        QString::fromStdString("placed for the strings " + strings + ":1 NAME")))
                    placed.insert(code);
            }
        };
        Click(Window->BtnAlpha);
        Dialogs.OnShowModal = nullptr;
        const fs::path table = Dir() / ("ui" + std::to_string(i) + ".c");
        Generate(table);
        ASSERT_TRUE(Dialogs.Messages.empty()) << Dialogs.Messages[0].Text;
        const std::string written = MapLine(ReadFile(table));
        EXPECT_EQ(written, steps[i].MapLine);
        std::set<int> inTable;
        std::istringstream entries(written);
        // An entry reads "0x7F=U+00C4". With base 16 the conversion accepts the 0x and stops at
        // the equals sign, so it gives the code, 0x7F.
        for (std::string entry; entries >> entry;)
            inTable.insert(std::stoi(entry, nullptr, 16));
        EXPECT_EQ(marked, inTable);
        // Leaves the codes placed for strings by taking out the user's own, so that the rest can
        // be compared with the tooltips. In the last step this drops 0x7F and keeps 0x81.
        std::erase_if(inTable, [&](int code) { return !settings.Placed.count(code); });
        EXPECT_EQ(placed, inTable);
    }
}

// The map the document shows is the user's entries and the placed ones together. Removing files
// must take back only the second kind, in one undo step for each removal.
TEST_F(MainWindow, RemovingAStringsFileTakesWhatWasPlacedForItButNotTheUsersMap) {
    ChooseFont(FixtureFont());
    DragRange(0x41, 0x80);
    // The user's entry gives Ä already, so the strings that need it find it at 0x42 and no code is
    // placed for it. Only the arrow of the second file needs one, 0x7F.
    Window->Document().SetMap({{0x42, U'\u00C4'}}, "Map");
    const std::string first = (Dir() / "a.txt").string();
    const std::string second = (Dir() / "b.txt").string();
    WriteFile(first, "NAME = \xC3\x84\n");              // Ä, which the user's map gives
    WriteFile(second, "LEFT = \xE2\x86\x90\xC3\x84\n"); // ←Ä
    Window->GBStrings->SetFiles({first, second});
    Window->Document().SetStrings({first, second});
    const std::map<int, char32_t> both{{0x42, U'\u00C4'}, {0x7F, U'\u2190'}};
    ASSERT_EQ(Window->Document().Settings().Map, both);

    QUndoStack& undo = Window->Document().UndoStack();
    const int steps = undo.count();
    // Row 1 is b.txt, the only file that needs the arrow. Its placement goes with it, while Ä
    // stays although both files use it, since it belongs to the user.
    Window->GBStrings->LBStrings->setCurrentRow(1);
    Click(Window->GBStrings->BtnRemove);
    EXPECT_EQ(Window->Document().Settings().Strings, std::vector<std::string>{first});
    EXPECT_EQ(Window->Document().Settings().Map, (std::map<int, char32_t>{{0x42, U'\u00C4'}}));
    EXPECT_FALSE(Window->Document().Canvas().Mapped(0x7F));
    EXPECT_EQ(undo.count(), steps + 1);
    undo.undo();
    EXPECT_EQ(Window->Document().Settings().Map, both);
    EXPECT_EQ(Window->GBStrings->LBStrings->count(), 2);
    undo.redo();
    // After the redo only a.txt is left, now in row 0. Removing it leaves no strings at all, and
    // the user's entry still stands.
    Window->GBStrings->LBStrings->setCurrentRow(0);
    Click(Window->GBStrings->BtnRemove);
    EXPECT_TRUE(Window->Document().Settings().Strings.empty());
    EXPECT_EQ(Window->Document().Settings().Map, (std::map<int, char32_t>{{0x42, U'\u00C4'}}));
}

TEST_F(MainWindow, AnOpenedProjectKeepsItsPlacementsAndLetsThoseOfARemovedFileGo) {
    WriteFile(Dir() / "a.txt", "NAME = \xC3\x84\n");     // Ä
    WriteFile(Dir() / "b.txt", "LEFT = \xE2\x86\x90\n"); // ←
    // Saved when ← was placed before Ä came.
    WriteFile(Dir() / "p.json", std::string(R"({"font-file": ")") + RASKELT_FIXTURES +
                                    R"(/raskelt-test-12.bdf", "range": "0x41-0x80",
                                    "fallback-file": [")" RASKELT_FIXTURES
                                    R"(/raskelt-symbols-12.bdf"], "map": {"0x42": "U+0057"},
                                    "strings": ["a.txt", "b.txt"],
                                    "placed": {"0x7F": "U+2190", "0x80": "U+00C4"}})");
    ASSERT_TRUE(Window->OpenProject((Dir() / "p.json").string()));
    // All three entries are in one map after opening: W from the project's "map" and the other two
    // from its "placed", at the codes the file gives them.
    EXPECT_EQ(Window->Document().Settings().Map,
              (std::map<int, char32_t>{{0x42, U'W'}, {0x7F, U'\u2190'}, {0x80, U'\u00C4'}}));
    EXPECT_FALSE(Window->isWindowModified());
    Window->GBStrings->LBStrings->setCurrentRow(1);
    Click(Window->GBStrings->BtnRemove);
    EXPECT_EQ(Window->Document().Settings().Map,
              (std::map<int, char32_t>{{0x42, U'W'}, {0x80, U'\u00C4'}}));
    Window->ActSave->trigger();
    const std::string saved = ReadFile(Dir() / "p.json");
    // In the file the two kinds stay apart: W under "map" and Ä under "placed". Were they saved as
    // one, the next opening could not tell which to let go with a strings file.
    EXPECT_NE(saved.find("\"map\": {\n    \"0x42\": \"U+0057\"\n  },"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"placed\": {\n    \"0x80\": \"U+00C4\"\n  }"), std::string::npos)
        << saved;
}

// The header is a setting like any other: chosen and cleared as undo steps, written along with the
// table and kept in the project with a path relative to it.
TEST_F(MainWindow, TheHeaderIsChosenUndoablyWrittenWithTheTableAndSavedInTheProject) {
    ChooseFont(FixtureFont());
    DragRange(0x41, 0x80);
    const std::string strings = (Dir() / "ui.txt").string();
    WriteFile(strings, "NAME = \xC3\x84\n");
    Window->GBStrings->SetFiles({strings});
    Window->Document().SetStrings({strings});
    const std::string header = (Dir() / "ui.h").string();
    Dialogs.SaveHeaderAnswers = {header};
    Click(Window->GBStrings->BtnHeader);
    EXPECT_EQ(Window->Document().Settings().Header, header);
    // The field shows only the file name; the whole path is in its tooltip.
    EXPECT_EQ(Window->GBStrings->EdtHeader->text(), "ui.h");
    EXPECT_TRUE(Window->GBStrings->EdtHeader->toolTip().endsWith(QString::fromStdString(header)));

    // Written with the table, as raskelt-cli writes both.
    Generate(Dir() / "ui.c");
    ASSERT_TRUE(Dialogs.Messages.empty()) << Dialogs.Messages[0].Text;
    QProcess cli;
    cli.setWorkingDirectory(QString::fromStdString(Dir().string()));
    cli.start(RASKELT_CLI,
              {"--font-file", RASKELT_FIXTURES "/raskelt-test-12.bdf", "-r", "0x41-0x80",
               "--strings", "ui.txt", "--header", "ui.h", "-o", "ui.c", "--check"});
    ASSERT_TRUE(cli.waitForFinished());
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    // Ä has no code of its own in this range and was placed at 0x7F, so the string NAME becomes
    // "\x7F" in the header.
    EXPECT_NE(ReadFile(header).find("#define NAME \"\\x7F\""), std::string::npos)
        << ReadFile(header);

    // Saved in the project, relative to it.
    Dialogs.SaveProjectAnswers = {(Dir() / "ui.json").string()};
    Window->ActSaveAs->trigger();
    EXPECT_NE(ReadFile(Dir() / "ui.json").find("\"header\": \"ui.h\""), std::string::npos)
        << ReadFile(Dir() / "ui.json");

    // No Header is one step, undone back to the file.
    Click(Window->GBStrings->BtnNoHeader);
    EXPECT_EQ(Window->Document().Settings().Header, "");
    EXPECT_TRUE(Window->GBStrings->EdtHeader->text().isEmpty());
    EXPECT_FALSE(Window->GBStrings->BtnNoHeader->isEnabled());
    Window->Document().UndoStack().undo();
    EXPECT_EQ(Window->Document().Settings().Header, header);
    EXPECT_EQ(Window->GBStrings->EdtHeader->text(), "ui.h");
    // The second undo takes back the choice of the header itself. Writing the table and saving the
    // project came in between but are not on the stack, or this undo would have met them first.
    Window->Document().UndoStack().undo();
    EXPECT_EQ(Window->Document().Settings().Header, "");
}

TEST_F(MainWindow, TheNextStartPlacesTheStringsAfreshAndKeepsTheUsersMap) {
    ChooseFont(FixtureFont());
    DragRange(0x41, 0x80);
    Window->Document().SetMap({{0x42, U'W'}}, "Map");
    const std::string strings = (Dir() / "ui.txt").string();
    WriteFile(strings, "NAME = \xC3\x84\n");
    Window->GBStrings->SetFiles({strings});
    Window->Document().SetStrings({strings});
    // Closing is what stores the settings. The second window is built afterwards with dialogs of
    // its own and finds them there, as the next start of the program would.
    ASSERT_TRUE(Window->close());
    TFakeDialogs dialogs;
    TMainWindow next(dialogs);
    EXPECT_EQ(next.Document().Settings().Map,
              (std::map<int, char32_t>{{0x42, U'W'}, {0x7F, U'\u00C4'}}));
    // Removing the file shows that the stored settings kept the user's W apart from the placed Ä:
    // only W is left. The button is clicked by a call because this window is not shown.
    next.GBStrings->LBStrings->setCurrentRow(0);
    next.GBStrings->BtnRemove->click();
    EXPECT_EQ(next.Document().Settings().Map, (std::map<int, char32_t>{{0x42, U'W'}}));
}

TEST_F(MainWindow, StringsFilesAreReadWhenSetNotOnEveryChange) {
    ChooseFont(FixtureFont());
    DragRange(0x41, 0x80);
    const std::string strings = (Dir() / "ui.txt").string();
    WriteFile(strings, "NAME = \xC3\x84\n");
    Window->GBStrings->SetFiles({strings});
    TDocument& document = Window->Document();
    document.SetStrings({strings});
    ASSERT_FALSE(document.StringsReport().Error);

    // Changes elsewhere place the strings read when they were set.
    fs::remove(strings);
    document.SetMode(TMode::Portrait);
    DragRange(0x41, 0x81);
    EXPECT_FALSE(document.StringsReport().Error);
    EXPECT_EQ(document.Settings().Map, (std::map<int, char32_t>{{0x7F, U'\u00C4'}}));

    // Read Again reads them again.
    Click(Window->GBStrings->BtnReadAgain);
    ASSERT_TRUE(document.StringsReport().Error);
    EXPECT_STREQ(document.StringsReport().Error->what(), "Unable to read the strings file");
    EXPECT_TRUE(document.Settings().Map.empty());
    EXPECT_TRUE(Window->LblStatus->toolTip().contains("Unable to read the strings file"))
        << Window->LblStatus->toolTip().toStdString();
    WriteFile(strings, "NAME = \xE2\x82\xAC\xC3\x84\n");
    // The euro sign now comes first in the file, but it has its own code, 0x80, and Ä gets back
    // 0x7F, which it had before the read that failed.
    Click(Window->GBStrings->BtnReadAgain);
    EXPECT_FALSE(document.StringsReport().Error);
    // The file that could not be read cost no placed character its code.
    EXPECT_EQ(document.Settings().Map, (std::map<int, char32_t>{{0x7F, U'\u00C4'}}));

    // An undo places the strings as the files read now, as the next conversion does.
    WriteFile(strings, "NAME = A\n");
    Click(Window->GBStrings->BtnReadAgain);
    // Four steps: the three presses of Read Again and the drag to 0x81 before them. The change to
    // portrait lies deeper in the stack and stays.
    for (int i = 0; i < 4; ++i)
        document.UndoStack().undo(); // the reads, then the range back to 0x41-0x80
    EXPECT_EQ(document.Settings().LastChar, 0x80);
    // The step gone back to had Ä at 0x7F, but the file as read last holds only an A, which the
    // range has already. The placements follow the strings, not the memory of the step.
    EXPECT_TRUE(document.Settings().Map.empty()) << "Ä was at 0x7F when the range was set";
    Generate(Dir() / "ui.c");
    ASSERT_TRUE(Dialogs.Messages.empty()) << Dialogs.Messages[0].Text;
    EXPECT_EQ(MapLine(ReadFile(Dir() / "ui.c")), "");
}

TEST_F(MainWindow, MapsAndFallbacksReachTheStatusLineAndTheFile) {
    ChooseFont(FixtureFont());
    DragRange(0x80, 0x81);
    Dialogs.OnShowModal = [](QDialog& dialog) {
        // Maps code 0x80 to U+2192, a right arrow, as the user would in the range window.
        dynamic_cast<TRangeWindow&>(dialog).MapCode(0x80, U'\u2192');
    };
    Click(Window->BtnAlpha);
    Dialogs.OnShowModal = nullptr;
    // The test font lacks the arrow and draws its 7 wide missing glyph.
    EXPECT_EQ(Window->LblStatus->text(), "Cell 7 x 12, 2 glyphs, 24 bytes");
    TFont dejaVu;
    dejaVu.Name = "DejaVu Sans";
    Dialogs.FontAnswer = dejaVu;
    // A fallback is chosen with the same font dialog as the font itself, so the answer for it is
    // FontAnswer too. Only its family and style are kept, not a size.
    Click(Window->GBFallback->BtnAdd);
    EXPECT_EQ(Window->Document().Canvas().Sources().Fallbacks,
              (std::vector<TFallback>{{"DejaVu Sans", ""}}));
    EXPECT_EQ(Window->GBFallback->LBFallbacks->item(0)->text(), "DejaVu Sans");

    const fs::path path = fs::path(TempDir.path().toStdString()) / "map.c";
    Generate(path);
    // The same conversion built by hand for the core, with map.c in another folder so that its
    // symbol is the same. The core writes the file itself, so the folder is made first.
    TSettings settings;
    settings.Font = FixtureFont();
    settings.FirstChar = 0x80;
    settings.LastChar = 0x81;
    settings.Map = {{0x80, U'\u2192'}};
    settings.Fallbacks = {{"DejaVu Sans", ""}};
    settings.Output = (fs::path(TempDir.path().toStdString()) / "core" / "map.c").string();
    fs::create_directories(fs::path(settings.Output).parent_path());
    const TGenerateResult core = Raskelt::Generate(settings);
    EXPECT_EQ(ReadFile(path), ReadFile(settings.Output));
    EXPECT_NE(ReadFile(path).find("// Fallback: DejaVu Sans\r\n"), std::string::npos);
    EXPECT_EQ(Window->LblStatus->text().toStdString().find("Wrote map.c"), 0u);
    EXPECT_TRUE(Window->LblStatus->text().contains("0x80 from DejaVu Sans"));
    EXPECT_EQ(core.CharWidth, HeaderNumber(ReadFile(path), "// Width  : "));

    TFont missing;
    missing.Name = "No Such Family Raskelt";
    Dialogs.FontAnswer = missing;
    // The fallback is tried before it is taken. One that is not installed brings up a message,
    // which names it as a fallback, and neither the list nor the canvas gets it.
    Click(Window->GBFallback->BtnAdd);
    ASSERT_EQ(Dialogs.Messages.size(), 1u);
    EXPECT_EQ(Dialogs.Messages[0].Text.rfind("Fallback: Font family not installed: No Such "
                                             "Family Raskelt",
                                             0),
              0u)
        << Dialogs.Messages[0].Text;
    EXPECT_EQ(Window->GBFallback->Fallbacks().size(), 1u) << "a fallback that fails is refused";
    EXPECT_EQ(Window->Document().Canvas().Sources().Fallbacks.size(), 1u);
}

namespace {

// A project of the fixture font: two codes, Portrait, Root, written to out.c beside it.
fs::path WriteProjectFile(const fs::path& dir) {
    // The raw strings keep the JSON readable; the folder of the fixtures is put between them. The
    // output is relative, so it lies beside the project whatever folder a test uses.
    WriteFile(dir / "p.json", std::string(R"({"font-file": ")") + RASKELT_FIXTURES +
                                  R"(/raskelt-test-12.bdf", "range": "0x41-0x42",
                                    "mode": "portrait", "storage": "root", "output": "out.c"})");
    return dir / "p.json";
}

} // namespace

// Opens a project, changes it and saves it. The title's mark must follow whether the settings
// differ from the file, so changing something back clears it, even when the undo stack has grown
// meanwhile.
TEST_F(MainWindow, OpensAProjectMarksItsChangesAndSavesThem) {
    const fs::path project = WriteProjectFile(Dir());
    ASSERT_TRUE(Window->OpenProject(project.string()));
    EXPECT_EQ(Window->windowTitle(), "p.json[*] - Raskelt");
    EXPECT_FALSE(Window->isWindowModified());
    EXPECT_EQ(Range(), std::make_pair(0x41, 0x42));
    EXPECT_EQ(Window->RGMode->ItemIndex(), 1);
    EXPECT_EQ(Window->RGMem->ItemIndex(), 1);
    EXPECT_TRUE(Window->BtnAlpha->isEnabled() && Window->BtnGen->isEnabled());

    Click(Window->RGMode->Item(0));
    EXPECT_TRUE(Window->isWindowModified());
    Click(Window->RGMode->Item(1));
    EXPECT_FALSE(Window->isWindowModified()) << "back as the file has it";
    // Two range windows, the second dragging back to the saved range: two steps, no change.
    DragRange(0x30, 0x39);
    EXPECT_TRUE(Window->isWindowModified());
    DragRange(0x41, 0x42);
    EXPECT_TRUE(Window->ActUndo->isEnabled());
    EXPECT_FALSE(Window->isWindowModified()) << "the mark follows the content, not the steps";
    Click(Window->RGMem->Item(0));
    EXPECT_TRUE(Window->isWindowModified());
    Window->ActSave->trigger();
    EXPECT_FALSE(Window->isWindowModified());
    EXPECT_TRUE(Dialogs.SaveProjectsOffered.empty()) << "saved where it was opened from";
    TSettings saved = ReadProject(project.string());
    // The font file is written relative to the project when the two share a folder above the
    // root, and read back as "FOLDER/../..": the same file under another spelling.
    EXPECT_TRUE(fs::equivalent(saved.Font.FilePath, Window->Document().Settings().Font.FilePath));
    // With the spelling of the path made equal, the comparison below covers all the other settings
    // at once.
    saved.Font.FilePath = Window->Document().Settings().Font.FilePath;
    EXPECT_TRUE(saved == Window->Document().Settings());
    EXPECT_NE(ReadFile(project).find("\"output\": \"out.c\""), std::string::npos);
    EXPECT_EQ(ReadFile(project).find("storage"), std::string::npos) << "Xmem is the default";
}

TEST_F(MainWindow, GenerateFileWritesTheProjectsOutputWithoutAsking) {
    ASSERT_TRUE(Window->OpenProject(WriteProjectFile(Dir()).string()));
    // The project names its output, so the action starts at once: no save dialog appears, and
    // out.c is written beside the project.
    Window->ActGenerate->trigger();
    WaitForTheWrite();
    EXPECT_TRUE(Dialogs.SavesOffered.empty());
    fs::create_directory(Dir() / "core");
    EXPECT_EQ(ReadFile(Dir() / "out.c"), CoreBytes(FixtureFont(), 0x41, 0x42, TMode::Portrait,
                                                   TStorage::Root, Dir() / "core/out.c"));
}

// Three ways to leave a changed project, each with the three answers to the question: nine rounds.
// Cancel keeps the project open and unsaved, Discard leaves without writing, and Save writes
// first.
TEST_F(MainWindow, ClosingNewAndOpenAskToSaveTheChanges) {
    const fs::path project = WriteProjectFile(Dir());
    const std::string saved = ReadFile(project);
    const struct {
        TSaveChanges Answer;
        bool Goes; // the window closes, or the project makes way
        bool Written;
    } cases[] = {
        {TSaveChanges::Cancel, false, false},
        {TSaveChanges::Discard, true, false},
        {TSaveChanges::Save, true, true},
    };
    // Each function tries to leave and returns whether it worked: the window closed, the project's
    // path was empty, or the other project was open.
    const std::function<bool()> leaves[] = {
        [this] { return Window->close(); },
        [this] {
            Window->ActNew->trigger();
            return Window->Document().ProjectPath().empty();
        },
        [this] {
            Dialogs.OpenProjectAnswers = {(Dir() / "other.json").string()};
            Window->ActOpen->trigger();
            return Window->Document().ProjectPath() == (Dir() / "other.json").string();
        },
    };
    WriteFile(Dir() / "other.json", "{}");
    for (const auto& leave : leaves)
        for (const auto& c : cases) {
            // Every round begins alike: the file is restored, as Save may have changed it, and the
            // window is shown again, as it may have been closed.
            WriteFile(project, saved);
            Window->show();
            // A round answered with Cancel leaves the project changed, so opening it again asks as
            // well. This answers that question, and the record of it is cleared before the one
            // under test.
            Dialogs.SaveChangesAnswers = {TSaveChanges::Discard}; // what the last case left
            ASSERT_TRUE(Window->OpenProject(project.string()));
            Click(Window->RGMode->Item(0));
            Dialogs.SaveChangesAsked.clear();
            Dialogs.SaveChangesAnswers = {c.Answer};
            EXPECT_EQ(leave(), c.Goes);
            EXPECT_EQ(Dialogs.SaveChangesAsked, std::vector<std::string>{"p.json"});
            EXPECT_EQ(ReadFile(project) != saved, c.Written);
            // When the other project was opened, New puts it away, so that the next round does not
            // start from it.
            if (!Window->Document().ProjectPath().empty() &&
                Window->Document().ProjectPath() != project.string())
                Window->ActNew->trigger();
        }
    Dialogs.SaveChangesAsked.clear();
    ASSERT_TRUE(Window->OpenProject(project.string()));
    EXPECT_TRUE(Window->close()) << "nothing changed, nothing asked";
    EXPECT_TRUE(Dialogs.SaveChangesAsked.empty());
}

// New goes back to the start: no project, step 1 only and the default range and mode. A project
// that cannot be read must then leave this state as it is and explain itself in a box, with the
// value at fault in the text and the file beneath.
TEST_F(MainWindow, NewForgetsTheProjectAndABadProjectChangesNothing) {
    ASSERT_TRUE(Window->OpenProject(WriteProjectFile(Dir()).string()));
    Window->ActNew->trigger();
    EXPECT_EQ(Window->windowTitle(), "Raskelt");
    EXPECT_FALSE(Window->BtnGen->isEnabled());
    EXPECT_EQ(Range(), std::make_pair(0x20, 0xFF));
    EXPECT_EQ(Window->RGMode->ItemIndex(), 0);

    WriteFile(Dir() / "bad.json", R"({"mode": "sideways"})");
    EXPECT_FALSE(Window->OpenProject((Dir() / "bad.json").string()));
    ASSERT_EQ(Dialogs.Messages.size(), 1u);
    EXPECT_EQ(Dialogs.Messages[0].Text, "\"mode\" takes landscape or portrait, not \"sideways\"");
    EXPECT_EQ(Dialogs.Messages[0].Detail, (Dir() / "bad.json").string());
    EXPECT_EQ(Window->Document().ProjectPath(), "");
    EXPECT_EQ(Window->windowTitle(), "Raskelt");
}

TEST_F(MainWindow, SaveProjectAsKeepsTheWindowsSettingsWithPathsFromItsFolder) {
    ChooseFont(FixtureFont());
    Click(Window->RGMem->Item(1));
    const fs::path project = Dir() / "sub/p.json";
    fs::create_directories(Dir() / "sub");
    Dialogs.SaveProjectAnswers = {project.string()};
    // Save, not Save As: without a project path the first save has to ask for one, and from then
    // on the title carries the name of the file.
    Window->ActSave->trigger();
    ASSERT_EQ(Dialogs.SaveProjectsOffered.size(), 1u) << "a new project asks where";
    EXPECT_EQ(Window->Document().ProjectPath(), project.string());
    EXPECT_EQ(Window->windowTitle(), "p.json[*] - Raskelt");
    EXPECT_FALSE(Window->isWindowModified());
    const TSettings read = ReadProject(project.string());
    EXPECT_TRUE(fs::equivalent(read.Font.FilePath, FixtureFont().FilePath));
    EXPECT_EQ(read.Storage, TStorage::Root);
    // Generate File asks for the output once and keeps it in the project.
    Generate(Dir() / "table.c");
    // Writing the table changed the project, because the output asked for became one of its
    // settings. Without a project it would not be kept, as the next test shows.
    EXPECT_TRUE(Window->isWindowModified());
    EXPECT_EQ(Window->Document().Settings().Output, (Dir() / "table.c").string());
}

TEST_F(MainWindow, WithoutAProjectTheNextStartHasTheLastSettingsAndPosition) {
    ChooseFont(FixtureFont());
    DragRange(0x41, 0x42);
    Click(Window->RGMode->Item(1));
    Click(Window->RGMem->Item(1));
    Generate(Dir() / "table.c");
    Window->move(300, 200);
    ASSERT_TRUE(Window->close());
    TFakeDialogs dialogs;
    TMainWindow next(dialogs);
    EXPECT_EQ(next.pos(), QPoint(300, 200));
    EXPECT_TRUE(fs::equivalent(next.Document().Canvas().Font().FilePath, FixtureFont().FilePath));
    EXPECT_EQ(next.Document().Settings().FirstChar, 0x41);
    EXPECT_EQ(next.Document().Settings().LastChar, 0x42);
    EXPECT_EQ(next.RGMode->ItemIndex(), 1);
    EXPECT_EQ(next.RGMem->ItemIndex(), 1);
    EXPECT_TRUE(next.BtnGen->isEnabled());
    // The path of the table is remembered only as what the save dialog offers. As an output it
    // would be written over at the next start without a question.
    EXPECT_EQ(next.Document().Settings().Output, "") << "each file is asked for";
    dialogs.SaveAnswers = {std::nullopt};
    next.BtnGen->click();
    EXPECT_EQ(dialogs.SavesOffered, std::vector<std::string>{(Dir() / "table.c").string()});

    // A project's settings stay the project's.
    ASSERT_TRUE(next.OpenProject(WriteProjectFile(Dir()).string()));
    // Changed inside a project and then discarded: the third window must show Root, which was
    // stored without a project, and not this choice.
    next.RGMem->SetItemIndex(0);
    dialogs.SaveChangesAnswers = {TSaveChanges::Discard};
    ASSERT_TRUE(next.close());
    TMainWindow third(dialogs);
    EXPECT_EQ(third.RGMem->ItemIndex(), 1);
    EXPECT_EQ(third.Document().Settings().LastChar, 0x42);
}

TEST_F(MainWindow, RecentProjectsListTheLatestFirstAndOpenThem) {
    EXPECT_FALSE(Window->MnuRecent->isEnabled());
    const fs::path first = WriteProjectFile(Dir());
    WriteFile(Dir() / "other.json", R"({"range": "0x30-0x39"})");
    ASSERT_TRUE(Window->OpenProject(first.string()));
    ASSERT_TRUE(Window->OpenProject((Dir() / "other.json").string()));
    // Opened a second time, so it moves to the top of the list and does not appear twice.
    ASSERT_TRUE(Window->OpenProject(first.string()));
    QStringList shown;
    for (QAction* action : Window->MnuRecent->actions())
        shown.append(action->text());
    EXPECT_EQ(shown, QStringList({QString::fromStdString(first.string()),
                                  QString::fromStdString((Dir() / "other.json").string())}));
    // The second entry is other.json; opening it puts it first and moves p.json to the second
    // place. That is why the same index, used again below, meets the project that has been
    // deleted.
    Window->MnuRecent->actions().at(1)->trigger();
    EXPECT_EQ(Window->Document().ProjectPath(), (Dir() / "other.json").string());
    EXPECT_EQ(Range(), std::make_pair(0x30, 0x39));
    fs::remove(first);
    Window->MnuRecent->actions().at(1)->trigger();
    EXPECT_EQ(Window->MnuRecent->actions().size(), 1) << "a project that is gone leaves the list";
}

// An edit made in the range window's editor marks the project modified and shows in the status
// line at once, and is written.
TEST_F(MainWindow, GlyphEditsShowInTheStatusAndAreWritten) {
    ASSERT_TRUE(Window->OpenProject(WriteProjectFile(Dir()).string()));
    ASSERT_FALSE(Window->Document().Modified());
    Dialogs.OnShowModal = [this](QDialog& dialog) {
        auto& alpha = dynamic_cast<TRangeWindow&>(dialog);
        alpha.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&alpha));
        // Opens the editor for code 0x42. The checks that follow run while both dialogs are open,
        // since an edit has to reach the document and the main window at once and not when the
        // dialog is closed.
        alpha.EditCode(0x42);
        ASSERT_NE(alpha.Editor(), nullptr);
        alpha.Editor()->Clear();
        EXPECT_TRUE(Window->Document().Modified());
        EXPECT_TRUE(Window->isWindowModified());
        EXPECT_TRUE(Window->LblStatus->text().contains("Edited by hand: code 0x42"))
            << Window->LblStatus->text().toStdString();
        alpha.Editor()->close();
    };
    Click(Window->BtnAlpha);
    Dialogs.OnShowModal = nullptr;
    ASSERT_EQ(Window->Document().Settings().Glyphs.count(0x42), 1u);
    EXPECT_EQ(Window->Document().Settings().Glyphs, Window->Document().Settings().Glyphs);
    // The project names its own output, so this path is not asked for and out.c is written
    // instead. The helper is used for its click and its wait.
    Generate(Dir() / "unused.c");
    EXPECT_TRUE(Dialogs.Messages.empty());
    // The cleared glyph has sixteen zero bytes in the table, while 0x41, which was not edited,
    // still has ink.
    EXPECT_EQ(GlyphBytes(ReadFile(Dir() / "out.c"), 0x42), std::vector<int>(16, 0));
    EXPECT_NE(GlyphBytes(ReadFile(Dir() / "out.c"), 0x41), std::vector<int>(16, 0));
}

// Pixels are typed as the locale writes them, each number typed one undo step; the setting is the
// nearest 1/64 pixel, as the slider sets it.
TEST_F(MainWindow, TheEmboldeningTakesTheLocalesDecimalSign) {
    ChooseFont(FixtureFont());
    TRenderingGroup& group = *Window->GrpRendering;
    QSpinBox* field = group.SpnEmbolden;
    // What is typed and what comes of it. A value in pixels times 64 and rounded is the setting:
    // 0,05 gives 3.2 and so 3, and 0,25 gives 16. For "2,5" the 5 would pass 2 pixels and is
    // refused, which leaves 2 pixels or 128.
    struct TCase {
        QLocale::Language Language;
        const char* Typed;
        int SixtyFourths; // -1: refused, the value stays; a key that would pass 2 px is refused
        const char* Shown;
    };
    const TCase cases[] = {
        {QLocale::German, "0,5", 32, "0,5 px"},    {QLocale::German, "0,05", 3, "0,05 px"},
        {QLocale::German, "1,5 px", 96, "1,5 px"}, {QLocale::German, "0.25", 16, "0,25 px"},
        {QLocale::German, "2,5", 128, "2 px"},     {QLocale::German, "a", -1, "0 px"},
        {QLocale::English, "0.5", 32, "0.5 px"},   {QLocale::English, "0,5", -1, "0 px"},
    };
    for (const TCase& item : cases) {
        SCOPED_TRACE(item.Typed);
        field->setLocale(QLocale(item.Language));
        // Set to 0 before the undo index is read, so that this reset is not counted among the
        // steps of the typing.
        group.SldEmbolden->setValue(0);
        const int steps = Window->Document().UndoStack().index();
        field->selectAll();
        QTest::keyClicks(field, item.Typed);
        QTest::keyClick(field, Qt::Key_Return);
        const int expected = item.SixtyFourths < 0 ? 0 : item.SixtyFourths;
        EXPECT_EQ(group.SldEmbolden->value(), expected);
        EXPECT_EQ(Window->Document().Settings().Rendering.Embolden, expected);
        EXPECT_EQ(field->text().toStdString(), item.Shown);
        // One step for the whole number, however many keys it took, and none for an entry that was
        // refused.
        EXPECT_EQ(Window->Document().UndoStack().index(), steps + (item.SixtyFourths > 0 ? 1 : 0));
        if (item.SixtyFourths > 0) {
            Window->Document().UndoStack().undo();
            EXPECT_EQ(Window->Document().Settings().Rendering.Embolden, 0);
            EXPECT_EQ(field->text().toStdString(), "0 px");
        }
    }
    field->setLocale(QLocale::c());
}

// The pixel grid's box sets the setting as one undo step, and the window's sheet (the status
// line's cell, the grid) is then the table's at the size the grid takes, as the file written is.
TEST_F(MainWindow, ThePixelGridBoxSizesTheSheetAsTheConversionDoes) {
    // A font made here from one picture of an A, so that its pixel grid is known exactly.
    TGridFont grid; // A on an 8-pixel em
    grid.Glyphs['A'] = {".##.", "#..#", "####", "#..#", "#..#"};
    WriteFile(Dir() / "grid.ttf", grid.Bytes());
    TFont font;
    font.FilePath = (Dir() / "grid.ttf").string();
    font.Height = -11;
    ChooseFont(font);
    DragRange(0x41, 0x41);
    // What the conversion makes of the document's settings now, as a cell. It serves as the
    // measure for the sheet both before and after the box is ticked.
    const auto convertedCell = [this] {
        TConvertRequest request{Window->Document().Settings(), {}, {}, {}, {}};
        request.Settings.Output = (Dir() / "g.c").string();
        const TGenerateResult table = Convert(request).Table;
        return std::make_pair(table.CharWidth, table.CharHeight);
    };
    const auto sheetCell = [this] {
        const TExtent cell = Window->Document().Sheet().RangeCell();
        return std::make_pair(cell.Width, cell.Height);
    };
    const auto off = sheetCell();
    ASSERT_EQ(off, convertedCell());
    const int steps = Window->Document().UndoStack().index();
    QCheckBox* box = Window->GrpRendering->ChkPixelGrid;
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); // on its indicator
    EXPECT_TRUE(Window->Document().Settings().PixelGrid);
    EXPECT_EQ(Window->Document().UndoStack().index(), steps + 1);
    const auto on = sheetCell();
    EXPECT_EQ(on, convertedCell());
    // On this grid only multiples of 8 pixels keep every pixel whole, and 11 lies nearer to 16
    // than to 8.
    EXPECT_EQ(on.second, 16) << "11 px on an 8-pixel grid is drawn at 16";
    EXPECT_TRUE(Window->LblStatus->toolTip().contains(QString("x %1").arg(on.second)))
        << Window->LblStatus->toolTip().toStdString();
    Window->Document().UndoStack().undo();
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(Window->Document().Settings().PixelGrid);
    EXPECT_EQ(sheetCell(), off);
}

// Sets every choice of the group and follows it to the canvas, the grid of the range window, the
// status line and the bytes of the file, then resets them and expects the first status text again.
TEST_F(MainWindow, TheRenderingGroupSetsWhatTheStatusTheGridAndTheFileFollow) {
    TFont font;
    font.FilePath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    font.Height = -12;
    ChooseFont(font);
    const QString before = Window->LblStatus->text();
    TRenderingGroup& group = *Window->GrpRendering;
    group.CbHinting->setCurrentIndex(2);
    group.ChkThreshold->setChecked(true);
    group.SldThreshold->setValue(200);
    group.SldEmbolden->setValue(64);
    // Index 2 of the hinting box is no hinting. Emboldening counts in 1/64 pixel, so 64 is the "1
    // px" that the field shows and the "embolden 1" in the header of the file.
    const TRendering chosen{THinting::None, 200, 64};
    EXPECT_EQ(Window->Document().Canvas().Rendering(), chosen);
    EXPECT_EQ(group.SpnEmbolden->text(), "1 px");
    // Pixels as people write them, with the locale's decimal sign.
    const std::tuple<QLocale::Language, int, const char*> pixels[] = {
        {QLocale::English, 3, "0.05 px"},
        {QLocale::English, 32, "0.5 px"},
        {QLocale::German, 1, "0,02 px"},
        {QLocale::German, 32, "0,5 px"}};
    for (const auto& [language, sixtyFourths, text] : pixels) {
        group.SpnEmbolden->setLocale(QLocale(language));
        group.SldEmbolden->setValue(sixtyFourths);
        EXPECT_EQ(group.SpnEmbolden->text().toStdString(), text);
    }
    group.SpnEmbolden->setLocale(QLocale::c());
    // The loop left the slider at 32; the checks that follow expect the choices made above.
    group.SldEmbolden->setValue(64);

    // The range window's grid draws its characters with the choices.
    Dialogs.OnShowModal = [&](QDialog& dialog) {
        auto& alpha = dynamic_cast<TRangeWindow&>(dialog);
        EXPECT_EQ(alpha.PBox->Sheet()->Settings().Rendering, chosen);
        alpha.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&alpha));
        EXPECT_EQ(alpha.PBox->GridGlyphs()->Rendering, chosen);
    };
    Click(Window->BtnAlpha);
    Dialogs.OnShowModal = nullptr;

    Generate(Dir() / "chosen.c");
    TSettings settings;
    settings.Font = font;
    settings.Rendering = chosen;
    settings.Output = (Dir() / "core.c").string();
    // The file is core.c here and chosen.c in the window, so the symbol is given to keep the
    // tables equal.
    settings.Symbol = "chosen";
    Raskelt::Generate(settings);
    const std::string written = ReadFile(Dir() / "chosen.c");
    EXPECT_NE(written.find("// Render : unhinted, threshold 200, embolden 1\r\n"),
              std::string::npos);
    EXPECT_TRUE(written == ReadFile(Dir() / "core.c")) << "the bytes of the core";
    EXPECT_TRUE(Window->LblStatus->text().contains(QString::fromStdString(StatusOf(written))));

    group.SetRendering({});
    EXPECT_EQ(Window->Document().Canvas().Rendering(), TRendering{});
    EXPECT_EQ(Window->LblStatus->text(), before);
}

TEST_F(MainWindow, ABitmapFontSaysInTheStatusThatItIgnoresTheChoices) {
    ChooseFont(FixtureFont());
    Window->GrpRendering->CbHinting->setCurrentIndex(1);
    EXPECT_TRUE(Window->LblStatus->text().endsWith(
        "Raskelt Test is a bitmap font: hinting, threshold and embolden do not apply"))
        << Window->LblStatus->text().toStdString();
}

// Opens the compare window twice, once left with Close and once with Use, and checks its pictures
// against samples drawn here with a separate canvas for each hinting.
TEST_F(MainWindow, TheCompareWindowDrawsEachHintingFromTheTableBitsAndAClickChoosesIt) {
    QSettings().clear();
    TFont font;
    font.FilePath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    font.Height = -11;
    ChooseFont(font);
    Window->GrpRendering->ChkThreshold->setChecked(true);
    // All the checks in the handler would be skipped without a sound if the dialog did not open,
    // so it leaves a sign that it ran.
    bool shown = false;
    Dialogs.OnShowModal = [&](QDialog& dialog) {
        auto& compare = dynamic_cast<TCompareWindow&>(dialog);
        shown = true;
        EXPECT_EQ(compare.EdtSample->text(), DefaultSample);
        compare.CbDisplay->setCurrentIndex(1); // 128 x 64
        const THinting hintings[] = {THinting::Native, THinting::Auto, THinting::None};
        ASSERT_EQ(compare.Views.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            // The bits as the writer's canvas draws them for that choice.
            TGlyphCanvas canvas;
            canvas.SetFont(font, {}, {hintings[i], 128, 0});
            const TExtent cell = MeasureRange(canvas, 0x20, 0xFF);
            const TBitRows expected =
                DrawSample(canvas, 0x20, 0xFF, cell,
                           SampleLines(SampleCodes(DefaultSample, font.Charset), cell.Width, 128),
                           {128, 64}, "x");
            EXPECT_EQ(compare.Views[i]->Bits().Bits, expected.Bits) << "view " << i;
            EXPECT_EQ(compare.Views[i]->Bits().Width, 128);
        }
        // If two hintings drew alike at this size, a window that used one for all its views would
        // pass the comparisons above unnoticed.
        EXPECT_NE(compare.Views[0]->Bits().Bits, compare.Views[1]->Bits().Bits);
        compare.SpnZoom->setValue(6);
        // The picture at its own size, a gap of 8 and the picture enlarged six times: 128 + 8 +
        // 768 = 904 wide and 384 high.
        EXPECT_EQ(compare.Views[1]->sizeHint(), QSize(128 + 8 + 128 * 6, 64 * 6));
        compare.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&compare));
        QTest::mouseClick(compare.Views[1], Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(compare.Rendering().Hinting, THinting::Auto);
        // Close leaves the rendering as it was.
        compare.Buttons->button(QDialogButtonBox::Close)->click();
    };
    Click(Window->BtnCompare);
    ASSERT_TRUE(shown);
    // The click inside the dialog had chosen Auto, but Close must not carry that out. The 128 is
    // the threshold switched on before the dialog was opened.
    EXPECT_EQ(Window->Document().Canvas().Rendering(), (TRendering{THinting::Native, 128, 0}));
    // Use takes the choice clicked.
    Dialogs.OnShowModal = [&](QDialog& dialog) {
        auto& compare = dynamic_cast<TCompareWindow&>(dialog);
        compare.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&compare));
        QTest::mouseClick(compare.Views[1], Qt::LeftButton, {}, QPoint(5, 5));
        const auto buttons = compare.Buttons->buttons();
        // Found by its text, for Use is not one of the standard buttons that could be asked for by
        // role, as Close was above.
        const auto use = std::find_if(buttons.begin(), buttons.end(),
                                      [](QAbstractButton* b) { return b->text() == "&Use"; });
        ASSERT_NE(use, buttons.end());
        EXPECT_TRUE(static_cast<QPushButton*>(*use)->isDefault());
        (*use)->click();
    };
    Click(Window->BtnCompare);
    Dialogs.OnShowModal = nullptr;
    EXPECT_EQ(Window->Document().Canvas().Rendering(), (TRendering{THinting::Auto, 128, 0}));
    EXPECT_EQ(Window->GrpRendering->CbHinting->currentIndex(), 1);
    // The frame and the zoom are remembered for the next opening.
    TCompareWindow again(Window.get(), SettingsOf(font, 0x20, 0xFF));
    EXPECT_EQ(again.CbDisplay->currentIndex(), 1);
    EXPECT_EQ(again.SpnZoom->value(), 6);
    QSettings().clear();
}

TEST_F(MainWindow, TheRangeWindowOpensTheCompareWindowOnItsRange) {
    TFont font;
    font.FilePath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    font.Height = -11;
    ChooseFont(font);
    int compared = 0;
    Dialogs.OnShowModal = [&](QDialog& dialog) {
        // The handler is called for both dialogs, and the second call happens inside the first,
        // when the range window opens the compare window. The cast by pointer gives null for the
        // wrong kind and so tells them apart.
        if (auto* compare = dynamic_cast<TCompareWindow*>(&dialog)) {
            ++compared;
            QTest::mouseClick(compare->Views[2], Qt::LeftButton, {}, QPoint(2, 2));
            compare->accept(); // Use
            return;
        }
        auto& alpha = dynamic_cast<TRangeWindow&>(dialog);
        alpha.PBox->SetRange(0x41, 0x5A);
        // Returns only when the nested compare window has been accepted, so the sheet has the new
        // hinting already on the next line.
        Click(alpha.BtnCompare);
        EXPECT_EQ(alpha.PBox->Sheet()->Settings().Rendering.Hinting, THinting::None);
        alpha.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&alpha));
        EXPECT_EQ(alpha.PBox->GridGlyphs()->Rendering.Hinting, THinting::None)
            << "the grid draws with the choice";
    };
    Click(Window->BtnAlpha);
    Dialogs.OnShowModal = nullptr;
    EXPECT_EQ(compared, 1);
    EXPECT_EQ(Window->GrpRendering->CbHinting->currentIndex(), 2);
    QSettings().clear();
}

TEST_F(MainWindow, AProjectsRenderingChoicesOpenIntoTheGroupAndChangingThemMarksIt) {
    WriteFile(Dir() / "r.json", R"({"font-file": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                    "pixels": 12, "hinting": "auto", "threshold": 100,
                                    "embolden": 0.5})");
    ASSERT_TRUE(Window->OpenProject((Dir() / "r.json").string()));
    // The project gives the emboldening in pixels and the setting counts 1/64 of one: 0.5 * 64 =
    // 32. A threshold in the file also switches the threshold on.
    const TRendering opened{THinting::Auto, 100, 32};
    EXPECT_EQ(Window->GrpRendering->Rendering(), opened);
    EXPECT_EQ(Window->Document().Canvas().Rendering(), opened);
    EXPECT_FALSE(Window->Document().Modified());
    Window->GrpRendering->SldEmbolden->setValue(0);
    EXPECT_TRUE(Window->Document().Modified());
    EXPECT_TRUE(Window->windowTitle().contains('*'));
    EXPECT_EQ(Window->Document().Settings().Rendering, (TRendering{THinting::Auto, 100, 0}));
}

// Every kind of change undoes to the settings before it, and redoes; the title's mark follows
// the undo stack's clean state, which a save moves.
TEST_F(MainWindow, UndoAndRedoReachEveryKindOfChange) {
    TFont dejaVu;
    dejaVu.Name = "DejaVu Sans";
    // Each entry makes one kind of change through the control a user would take. The project opens
    // as portrait and Root, so the first item of either group is a real change.
    const struct {
        const char* Name;
        std::function<void()> Change;
    } cases[] = {
        {"font", [&] { ChooseFont(FixtureFont("raskelt-tall-17.bdf")); }},
        {"range", [&] { DragRange(0x30, 0x39); }},
        {"mode", [&] { Click(Window->RGMode->Item(0)); }},
        {"storage", [&] { Click(Window->RGMem->Item(0)); }},
        {"rendering", [&] { Window->GrpRendering->SldEmbolden->setValue(32); }},
        {"fallbacks",
         [&] {
             Dialogs.FontAnswer = dejaVu;
             Click(Window->GBFallback->BtnAdd);
         }},
        {"map",
         [&] {
             Dialogs.OnShowModal = [](QDialog& dialog) {
                 dynamic_cast<TRangeWindow&>(dialog).MapCode(0x41, U'\u2192');
             };
             Click(Window->BtnAlpha);
         }},
        {"glyph edit",
         [&] {
             Dialogs.OnShowModal = [](QDialog& dialog) {
                 auto& alpha = dynamic_cast<TRangeWindow&>(dialog);
                 alpha.EditCode(0x42);
                 alpha.Editor()->Clear();
             };
             Click(Window->BtnAlpha);
         }},
        {"output", [&] { Generate(Dir() / "table.c"); }},
    };
    const fs::path project = Dir() / "p.json";
    WriteFile(project, std::string(R"({"font-file": ")") + RASKELT_FIXTURES +
                           R"(/raskelt-test-12.bdf", "range": "0x41-0x42",
                              "mode": "portrait", "storage": "root"})");
    ASSERT_TRUE(Window->OpenProject(project.string()));
    const TSettings opened = Window->Document().Settings();
    for (const auto& item : cases) {
        SCOPED_TRACE(item.Name);
        item.Change();
        Dialogs.OnShowModal = nullptr;
        ASSERT_TRUE(Dialogs.Messages.empty());
        // A copy, since the document's settings are about to change with the undo; the redo must
        // bring back exactly these.
        const TSettings changed = Window->Document().Settings();
        EXPECT_FALSE(changed == opened);
        EXPECT_TRUE(Window->isWindowModified());
        ASSERT_TRUE(Window->ActUndo->isEnabled());
        // One undo must be enough for every kind of change. The canvas and the controls are
        // checked along with the settings, because each of them keeps its own copy that has to
        // follow.
        Window->ActUndo->trigger();
        EXPECT_TRUE(Window->Document().Settings() == opened);
        EXPECT_EQ(Window->Document().Canvas().Font(), opened.Font);
        EXPECT_EQ(Window->Document().Canvas().Sources(), CharSources(opened));
        EXPECT_EQ(Window->Document().Canvas().Rendering(), opened.Rendering);
        EXPECT_EQ(Window->RGMode->ItemIndex(), 1);
        EXPECT_EQ(Window->GrpRendering->Rendering(), opened.Rendering);
        EXPECT_TRUE(Window->GBFallback->Fallbacks().empty());
        EXPECT_FALSE(Window->isWindowModified()) << "back at the saved state";
        Window->ActRedo->trigger();
        EXPECT_TRUE(Window->Document().Settings() == changed);
        EXPECT_TRUE(Window->isWindowModified());
        // Leaves the document as it was opened, so that each case starts from the same settings
        // and the mark begins cleared.
        Window->ActUndo->trigger();
    }

    // The keys reach the same stack; a save makes the state it saved the clean one.
    Window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    Click(Window->RGMem->Item(0));
    Window->ActSave->trigger();
    EXPECT_FALSE(Window->isWindowModified());
    // The state saved is now the clean one, so going back behind it marks the window as changed,
    // and going forward to it clears the mark.
    QTest::keyClick(Window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Window->Document().Settings().Storage, TStorage::Root);
    EXPECT_EQ(Window->RGMem->ItemIndex(), 1);
    EXPECT_TRUE(Window->isWindowModified()) << "undone past the save";
    QTest::keyClick(Window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Window->Document().Settings().Storage, TStorage::Xmem);
    EXPECT_FALSE(Window->isWindowModified());
}

// New forgets every choice of the conversion before it, its rendering and fallbacks too.
TEST_F(MainWindow, NewResetsEveryChoiceAndTheHistory) {
    ChooseFont(FixtureFont());
    DragRange(0x41, 0x42);
    Click(Window->RGMode->Item(1));
    Window->GrpRendering->CbHinting->setCurrentIndex(2);
    Window->GrpRendering->ChkThreshold->setChecked(true);
    Window->GrpRendering->SpnThreshold->setValue(40);
    ASSERT_EQ(Window->GrpRendering->SldThreshold->value(), 40) << "the spin box moves the slider";
    TFont dejaVu;
    dejaVu.Name = "DejaVu Sans";
    Dialogs.FontAnswer = dejaVu;
    Click(Window->GBFallback->BtnAdd);
    ASSERT_TRUE(Dialogs.Messages.empty());

    Window->ActNew->trigger();
    // Compared as a whole with the state of a fresh start, so a setting added later is covered
    // too. The checks on the single controls follow because a control could still show an old
    // value.
    EXPECT_TRUE(Window->Document().Settings() == StartState().Settings);
    EXPECT_FALSE(Window->Document().FontChosen());
    EXPECT_EQ(Window->Document().Canvas().Rendering(), TRendering{});
    EXPECT_EQ(Window->GrpRendering->Rendering(), TRendering{});
    EXPECT_FALSE(Window->GrpRendering->ChkThreshold->isChecked());
    EXPECT_EQ(Window->GrpRendering->SldThreshold->value(), 128) << "the level of a new start";
    EXPECT_EQ(Window->GrpRendering->SpnThreshold->value(), 128);
    EXPECT_EQ(Window->GBFallback->LBFallbacks->count(), 0);
    EXPECT_EQ(Window->RGMode->ItemIndex(), 0);
    EXPECT_FALSE(Window->BtnGen->isEnabled());
    EXPECT_TRUE(Window->LblStatus->text().startsWith("Start with ")) << "what to do first";
    EXPECT_FALSE(Window->LblFont->isVisible());
    EXPECT_FALSE(Window->ActUndo->isEnabled()) << "nothing of the old conversion to undo";

    // What is written next has the default rendering.
    ChooseFont(FixtureFont());
    Generate(Dir() / "font.c");
    fs::create_directory(Dir() / "core");
    // Shows that the old choices are gone from the conversion as well, not just from the controls:
    // the file equals that of a core that was given only the font and the default range.
    EXPECT_EQ(ReadFile(Dir() / "font.c"), CoreBytes(FixtureFont(), 0x20, 0xFF, TMode::Landscape,
                                                    TStorage::Xmem, Dir() / "core" / "font.c"));
}

// Alt and a letter reach each control and menu of the window, no letter twice.
TEST_F(MainWindow, MnemonicsAreUniqueAndAltHOpensHelp) {
    std::map<QChar, QString> seen;
    // Takes the letter after the first & without regard to case. Texts without one, or with
    // nothing after it, claim no letter. A letter met twice fails with both texts named.
    auto add = [&seen](const QString& text) {
        const qsizetype at = text.indexOf('&');
        if (at < 0 || at + 1 >= text.size())
            return;
        const QChar key = text[at + 1].toLower();
        EXPECT_EQ(seen.count(key), 0u) << text.toStdString() << " and " << seen[key].toStdString();
        seen[key] = text;
    };
    for (QAbstractButton* button : Window->findChildren<QAbstractButton*>())
        add(button->text());
    // Only a label with a buddy passes its mnemonic on to a control; in any other the & means
    // nothing.
    for (QLabel* label : Window->findChildren<QLabel*>())
        if (label->buddy())
            add(label->text());
    for (QAction* menu : Window->MenuBar->actions())
        add(menu->text());
    EXPECT_GE(seen.size(), 18u);

    Window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    // A radio button's letter selects it a moment later, as a click would.
    QTest::keyClick(Window.get(), Qt::Key_P, Qt::AltModifier);
    EXPECT_TRUE(
        QTest::qWaitFor([this] { return Window->Document().Settings().Mode == TMode::Portrait; }));
    QTest::keyClick(Window.get(), Qt::Key_R, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return Window->Document().Settings().Storage == TStorage::Root; }));
    QTest::keyClick(Window.get(), Qt::Key_H, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return Window->MnuHelp->isVisible(); }));
    // Alt+H belongs to the Help menu, so it must not have gone to the hinting box as well.
    EXPECT_FALSE(Window->GrpRendering->CbHinting->hasFocus());
    Window->MnuHelp->close();
}

// A remembered position off every screen is not taken; the size is, never below the minimum.
TEST_F(MainWindow, ARememberedPlaceOffTheScreensIsNotTaken) {
    Window->resize(Window->width() + 40, Window->height() + 30);
    const QSize size = Window->size();
    Window->move(-5000, -5000);
    ASSERT_TRUE(Window->close());
    TFakeDialogs dialogs;
    TMainWindow next(dialogs);
    EXPECT_EQ(next.size(), size);
    EXPECT_NE(next.pos(), QPoint(-5000, -5000));

    // Put into the settings by hand, as no window would store such a size. The window built next
    // must take its minimum instead.
    QSettings().setValue("window/size", QSize(1, 1));
    TMainWindow small(dialogs);
    EXPECT_GE(small.width(), small.minimumSizeHint().width());
    EXPECT_GE(small.height(), small.minimumSizeHint().height());
}

// The fallback list marks the focus while it has it, empty or not; then its first fallback is
// the current one.
TEST_F(MainWindow, TheFallbackListShowsTheFocus) {
    auto* frame = Window->GBFallback->findChild<QFocusFrame*>();
    ASSERT_NE(frame, nullptr);
    Window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    EXPECT_FALSE(frame->isVisible());
    Window->GBFallback->LBFallbacks->setFocus();
    EXPECT_TRUE(frame->isVisible());
    Window->BtnFont->setFocus();
    EXPECT_TRUE(Window->BtnFont->hasFocus());
    EXPECT_FALSE(frame->isVisible());

    Window->GBFallback->SetFallbacks({{"DejaVu Sans", ""}});
    Window->GBFallback->LBFallbacks->setFocus();
    EXPECT_EQ(Window->GBFallback->LBFallbacks->currentRow(), 0);
}

// The output is the very font the table is drawn from. The error must come before anything is
// started, so neither the font is touched nor the preview written.
TEST_F(MainWindow, AProjectWhoseOutputIsItsFontShowsTheErrorAndWritesNothing) {
    WriteFile(Dir() / "face.bdf", ReadFile(FixtureFont().FilePath));
    WriteFile(Dir() / "p.json",
              R"({"font-file": "face.bdf", "output": "face.bdf", "preview": "face.png"})");
    const std::vector<std::string> before = Listing(Dir());
    ASSERT_TRUE(Window->OpenProject((Dir() / "p.json").string()));
    Window->ActGenerate->trigger();
    WaitForTheWrite();
    ASSERT_EQ(Dialogs.Messages.size(), 1u);
    EXPECT_EQ(Dialogs.Messages[0].Caption, "Error");
    EXPECT_EQ(Dialogs.Messages[0].Text,
              (Dir() / "face.bdf").string() + ": the output is the font file");
    EXPECT_TRUE(Dialogs.ProgressShown.empty()) << "told before the write starts";
    EXPECT_EQ(Listing(Dir()), before);
    EXPECT_EQ(ReadFile(Dir() / "face.bdf"), ReadFile(FixtureFont().FilePath));
}

TEST_F(MainWindow, ChoosingTheFontAsTheOutputIsRefusedWithoutAskingToReplaceIt) {
    WriteFile(Dir() / "face.bdf", ReadFile(FixtureFont().FilePath));
    TFont font;
    font.FilePath = (Dir() / "face.bdf").string();
    ChooseFont(font);
    // The fake is ready to say yes. That the question was not even asked shows that the refusal
    // comes first.
    Dialogs.OverwriteAnswers = {true};
    Generate(Dir() / "face.bdf");
    EXPECT_TRUE(Dialogs.OverwritesAsked.empty()) << "a file that is refused is not offered";
    ASSERT_EQ(Dialogs.Messages.size(), 1u);
    EXPECT_EQ(Dialogs.Messages[0].Text,
              (Dir() / "face.bdf").string() + ": the output is the font file");
    EXPECT_EQ(Dialogs.Messages[0].Detail, "") << "the path is named once";
    EXPECT_TRUE(Dialogs.ProgressShown.empty());
    EXPECT_EQ(ReadFile(Dir() / "face.bdf"), ReadFile(FixtureFont().FilePath));
}

TEST_F(MainWindow, GenerateFileAlsoWritesTheProjectsPreview) {
    WriteFile(Dir() / "p.json",
              R"({"font-file": ")" + FixtureFont().FilePath +
                  R"(", "range": "0x41-0x42", "output": "out.c", "preview": "out.png"})");
    ASSERT_TRUE(Window->OpenProject((Dir() / "p.json").string()));
    Window->ActGenerate->trigger();
    WaitForTheWrite();
    EXPECT_TRUE(Dialogs.Messages.empty());
    EXPECT_TRUE(fs::exists(Dir() / "out.c"));
    // A PNG file begins with a byte that is no letter, and then the three letters.
    EXPECT_EQ(ReadFile(Dir() / "out.png").substr(1, 3), "PNG");
    // The status line tells of the picture too, beneath the table.
    const QStringList lines = Window->LblStatus->toolTip().split('\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[2].startsWith("Wrote ") && lines[2].contains("out.png: "))
        << lines[2].toStdString();
}

TEST_F(MainWindow, SavingTheProjectOverItsFontShowsTheErrorAndWritesNothing) {
    WriteFile(Dir() / "face.bdf", ReadFile(FixtureFont().FilePath));
    TFont font;
    font.FilePath = (Dir() / "face.bdf").string();
    ChooseFont(font);
    // The path is spelt with "./", so comparing the texts would not find that it is the font; the
    // two have to be recognised as one file.
    Dialogs.SaveProjectAnswers = {(Dir() / "./face.bdf").string()};
    Window->ActSaveAs->trigger();
    ASSERT_EQ(Dialogs.Messages.size(), 1u);
    EXPECT_EQ(Dialogs.Messages[0].Caption, "Error") << "like every other file error";
    EXPECT_EQ(Dialogs.Messages[0].Text,
              "the saved project is the font file " + (Dir() / "face.bdf").string());
    EXPECT_EQ(Dialogs.Messages[0].Detail, (Dir() / "./face.bdf").string());
    EXPECT_TRUE(Window->Document().ProjectPath().empty());
    EXPECT_EQ(ReadFile(Dir() / "face.bdf"), ReadFile(FixtureFont().FilePath));
}

TEST_F(MainWindow, AnOutputRefusedAsTheProjectIsNotKeptAndIsAskedForAgain) {
    WriteFile(Dir() / "p.json", R"({"font-file": ")" + FixtureFont().FilePath + R"("})");
    const std::string project = ReadFile(Dir() / "p.json");
    ASSERT_TRUE(Window->OpenProject((Dir() / "p.json").string()));
    Dialogs.OverwriteAnswers = {true};
    // Again spelt in another way than the project's own path. The message gives both, the output
    // as it was chosen and the project as it was opened.
    Generate(Dir() / "./p.json");
    ASSERT_EQ(Dialogs.Messages.size(), 1u);
    EXPECT_EQ(Dialogs.Messages[0].Text, (Dir() / "./p.json").string() +
                                            ": the output is the project file " +
                                            (Dir() / "p.json").string());
    // The refused path must not become the project's output, or every later write would run into
    // the same error without asking. The project is not marked as changed either.
    EXPECT_EQ(Window->Document().Settings().Output, "");
    EXPECT_FALSE(Window->isWindowModified());
    EXPECT_EQ(ReadFile(Dir() / "p.json"), project);
    // The next Generate File asks again, and keeps the answer that can be written.
    Generate(Dir() / "table.c");
    EXPECT_EQ(Dialogs.SavesOffered.size(), 2u);
    EXPECT_TRUE(fs::exists(Dir() / "table.c"));
    EXPECT_EQ(Window->Document().Settings().Output, (Dir() / "table.c").string());
}

TEST_F(MainWindow, ImportTableShowsTheFirstGlyphsAndIsOneUndoableStep) {
    const fs::path array = Dir() / "f.h";
    // With cells of 2 x 2 each row is one byte, with its pixels in the highest bits: 0x80 is "#."
    // and 0x40 is ".#", which make code 0x41, and twice 0xC0 is "##" for 0x42.
    WriteFile(array, "const char f[] = { 0x80, 0x40, 0xC0, 0xC0 };\n");
    Dialogs.ImportAnswers = {array.string()};
    Dialogs.OnShowModal = [](QDialog& dialog) {
        auto& import = dynamic_cast<TImportDialog&>(dialog);
        // An array does not say its cell: nothing is read until it is given.
        EXPECT_FALSE(import.Buttons->button(QDialogButtonBox::Ok)->isEnabled());
        EXPECT_EQ(import.LblSummary->text().toStdString(),
                  "a plain array does not say its cell (give it, e.g. 8x8)");
        // Only what an array is read with can be chosen, as raskelt-cli takes it.
        EXPECT_TRUE(import.EdtCell->isEnabled() && import.CmbLayout->isEnabled());
        // The gap and the threshold are for pictures, so they are disabled for an array. The
        // checks go on through other formats and come back to the first, since each one enables
        // its own fields.
        EXPECT_FALSE(import.SpnGap->isEnabled() || import.SpnThreshold->isEnabled());
        import.CmbFormat->setCurrentIndex(1); // a Raskelt table states all of it
        EXPECT_FALSE(import.EdtCell->isEnabled() || import.SpnFirst->isEnabled());
        import.CmbFormat->setCurrentIndex(4); // a picture
        EXPECT_TRUE(import.SpnGap->isEnabled() && !import.CmbLayout->isEnabled());
        import.CmbFormat->setCurrentIndex(0);
        import.EdtCell->setText("2x2");
        import.SpnFirst->setValue(0x41);
        // The cell was the only thing missing: 4 bytes at 2 bytes a glyph give two glyphs from
        // 0x41 on, and the dialog can be accepted.
        EXPECT_TRUE(import.Buttons->button(QDialogButtonBox::Ok)->isEnabled());
        EXPECT_FALSE(import.LblGlyphs->pixmap().isNull());
        EXPECT_NE(import.LblSummary->text().toStdString().find("2 glyphs 0x41..0x42"),
                  std::string::npos);
        import.accept();
    };
    Window->ActImport->trigger();
    EXPECT_EQ(Dialogs.ModalRuns, 1);
    const TSettings& settings = Window->Document().Settings();
    EXPECT_EQ(Range(), std::make_pair(0x41, 0x42));
    EXPECT_EQ(settings.Cell, (TExtent{2, 2}));
    EXPECT_EQ(GlyphEditsText(settings.Glyphs), "0x41=#./.# 0x42=##/##");
    EXPECT_TRUE(Window->BtnGen->isEnabled());
    // The status bar names what the glyphs come from, not the font they do not use.
    EXPECT_TRUE(Window->LblFont->isVisible());
    EXPECT_EQ(Window->LblFont->text(), "Glyphs from f.h");

    // Written without a font, then undone in one step.
    Generate(Dir() / "f.c");
    EXPECT_NE(ReadFile(Dir() / "f.c").find("// Width  : 2 Pixels"), std::string::npos);
    // Range, cell and glyphs came in with one import and leave with one undo. The write before it
    // added no step of its own.
    Window->ActUndo->trigger();
    EXPECT_EQ(Range(), std::make_pair(0x20, 0xFF));
    EXPECT_TRUE(Window->Document().Settings().Glyphs.empty());
    EXPECT_FALSE(Window->LblFont->isVisible()) << "no font chosen yet";
    Window->ActRedo->trigger();
    EXPECT_EQ(GlyphEditsText(Window->Document().Settings().Glyphs), "0x41=#./.# 0x42=##/##");
    EXPECT_EQ(Window->LblFont->text(), "Glyphs from f.h");
    // A range beyond the imported codes draws the others with the font: it is named again.
    DragRange(0x41, 0x43);
    EXPECT_TRUE(Window->LblFont->text().endsWith(" pt")) << Window->LblFont->text().toStdString();
}
