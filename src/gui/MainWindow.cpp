/*
 * Builds the main window around one document that holds the settings and tells the window of
 * changes. Data runs in a circle: a control hands the user's choice to FDocument, whose Changed
 * signal brings ShowDocument to set the controls from the stored settings, so the document and not
 * the controls is the source of truth. Project files and the writing of the output are left to
 * FProject and FGenerate, and the latter's BusyChanged greys the controls out and finishes a close
 * that had to wait. Handlers that may throw run inside Guard, which turns the exception into a
 * message box. The window also fits its height to the status line while keeping in mind the height
 * the user chose.
 */
#include "MainWindow.h"

#include <filesystem>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QIcon>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

#include "CompareWindow.h"
#include "CoreTexts.h"
#include "ErrorText.h"
#include "FallbackList.h"
#include "FontMapping.h"
#include "ImportDialog.h"
#include "ProjectActions.h"
#include "RangeWindow.h"
#include "ScreenFit.h"
#include "StringsBox.h"
#include "WindowMemory.h"

// The icon lives in the library's resources, which a static library must register itself.
static void LoadResources() {
    // The macro declares a function that must be found at global scope, so this helper stands
    // outside the namespace. It has to run before an icon is loaded by its ":/" path.
    Q_INIT_RESOURCE(Raskelt);
}

// The program's icon as installed beside the desktop entry: 32 pixels and their doubles.
static QIcon ProgramIcon() {
    QIcon icon(":/Raskelt.xpm");
    // Added to the same icon as further sizes, from which Qt picks the one nearest to what a place
    // asks for.
    for (const char* name : {":/raskelt-64.png", ":/raskelt-128.png", ":/raskelt-256.png"})
        icon.addFile(name);
    return icon;
}

namespace Raskelt {

// The order counts here. CreateMenus makes MnuRecent, which FProject is given, and CreateForm
// makes LblStatus, which FGenerate is given. The menu and button handlers may name FProject and
// FGenerate earlier, since they read the members only when triggered. The document's signals are
// connected before Recall, so that settings brought back from the last run reach the controls.
TMainWindow::TMainWindow(IDialogs& dialogs)
    : DlgFont(dialogs), DlgSave(dialogs), FDialogs(dialogs) {
    LoadResources();
    setWindowTitle(tr("Raskelt"));
    setWindowIcon(ProgramIcon());
    CreateMenus();
    CreateForm();
    FProject = new TProjectActions(FDocument, dialogs, this, MnuRecent);
    FGenerate = new TGenerateAction(FDocument, dialogs, DlgSave, *LblStatus, this);
    connect(FGenerate, &TGenerateAction::BusyChanged, this, [this](bool busy) {
        SetConverting(busy);
        // Closing waited for the cancelled write.
        if (!busy && FCloseWhenStopped) {
            // Cleared before close(), so that when the user cancels at the save question, the end
            // of a later write does not close the window.
            FCloseWhenStopped = false;
            close();
        }
    });

    connect(&FDocument, &TDocument::Changed, this, [this](int changes) { ShowDocument(changes); });
    connect(&FDocument, &TDocument::ProjectChanged, this, [this] { UpdateTitle(); });
    connect(&FDocument, &TDocument::CanvasFailed, this,
            [this](const QString& text, const QString& detail) {
                FDialogs.MessageBox(this, text.toStdString(), tr("Raskelt").toStdString(),
                                    detail.toStdString());
            });
    connect(LblStatus, &TStatusLine::TextChanged, this, [this] { FitHeight(); });

    // Fills the controls from the document as it starts, before the size is taken, so that the
    // size hint counts their contents.
    ShowDocument(ChangedAll);
    // The size the contents ask for as far as the screen holds it, never below what they need.
    resize(sizeHint().boundedTo(screen()->availableSize()).expandedTo(minimumSizeHint()));
    // The first height counts as the user's own until Recall or a resize replaces it; FitHeight
    // does not go below it.
    FUserHeight = height();
    Recall();
    KeepOnScreen(*this);
    BtnFont->setFocus();
}

TMainWindow::~TMainWindow() {
    // A write under way stops while the document is still there.
    delete FGenerate;
    // ShowDocument tests this pointer before it asks Converting, so a late change of the document
    // finds no write rather than a deleted object.
    FGenerate = nullptr;
}

// Needs FGenerate to exist; ShowDocument, which can run without it, checks that first.
bool TMainWindow::Converting() const {
    return FGenerate->Busy();
}

void TMainWindow::CreateMenus() {
    MenuBar = menuBar();
    QMenu* file = MenuBar->addMenu(tr("&File"));
    ActNew = file->addAction(tr("&New"), QKeySequence::New, this,
                             [this] { Guard([this] { FProject->New(); }); });
    ActOpen = file->addAction(tr("&Open Project..."), QKeySequence::Open, this,
                              [this] { Guard([this] { FProject->Open(); }); });
    // Saving and importing title their message box "Error"; the handlers that give no caption get
    // the program's name from Guard.
    ActSave = file->addAction(tr("&Save Project"), QKeySequence::Save, this,
                              [this] { Guard([this] { FProject->Save(); }, tr("Error")); });
    ActSaveAs = file->addAction(tr("Save Project &As..."), QKeySequence("Ctrl+Shift+S"), this,
                                [this] { Guard([this] { FProject->SaveAs(); }, tr("Error")); });
    ActImport = file->addAction(tr("&Import Table..."), this,
                                [this] { Guard([this] { ImportTable(); }, tr("Error")); });
    MnuRecent = file->addMenu(tr("&Recent Projects"));
    file->addSeparator();
    // SetConverting disables this action only during a write, while the button is also disabled as
    // long as no font is chosen, so the button's state decides. Clicking it keeps a single path to
    // the write.
    ActGenerate = file->addAction(tr("&Generate File"), QKeySequence("Ctrl+G"), this, [this] {
        if (BtnGen->isEnabled())
            BtnGen->click();
    });
    file->addSeparator();
    ActQuit = file->addAction(tr("&Quit"), QKeySequence::Quit, this, [this] { close(); });

    QMenu* edit = MenuBar->addMenu(tr("&Edit"));
    // Both actions come from the document's undo stack, which keeps their text and enabled state
    // up to date by itself.
    ActUndo = FDocument.UndoStack().createUndoAction(this, tr("&Undo"));
    ActUndo->setShortcut(QKeySequence::Undo);
    ActRedo = FDocument.UndoStack().createRedoAction(this, tr("&Redo"));
    ActRedo->setShortcuts({QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")});
    edit->addAction(ActUndo);
    edit->addAction(ActRedo);

    MnuHelp = MenuBar->addMenu(tr("&Help"));
    ActAbout = MnuHelp->addAction(tr("&About"), this, [this] { HelpAbout(); });
}

void TMainWindow::CreateForm() {
    // The order of the captions is part of the logic: the index of the chosen item is cast to
    // TMode, and in the next group to TStorage, and ShowDocument casts back. Reordering the
    // captions alone would swap their meaning.
    RGMode = new TRadioGroup(tr("Mode"), {tr("&Landscape"), tr("&Portrait")}, this);
    RGMem = new TRadioGroup(tr("Storage Memory"), {tr("&Xmem"), tr("&Root")}, this);
    BtnFont = new QPushButton(tr("&1. Select a Font"), this);
    BtnAlpha = new QPushButton(tr("&2. Select Characters"), this);
    BtnGen = new QPushButton(tr("&3. Generate File"), this);
    GBFallback = new TFallbackList(this, FDialogs);
    GBStrings = new TStringsBox(this, FDialogs);
    LblStatus = new TStatusLine;
    LblFont = new QLabel;
    GrpRendering = new TRenderingGroup(this);
    BtnCompare = new QPushButton(tr("&Compare..."), this);

    // Two columns: the choices and the steps on the left, the rendering beside them; the
    // fallback list takes the height the window grows by.
    auto* form = new QGridLayout;
    form->addWidget(RGMode, 0, 0);
    form->addWidget(RGMem, 1, 0);
    form->addWidget(BtnFont, 2, 0);
    form->addWidget(BtnAlpha, 3, 0);
    form->addWidget(BtnGen, 4, 0);
    form->addWidget(GBFallback, 5, 0);
    form->addWidget(GBStrings, 5, 1);
    form->addWidget(GrpRendering, 0, 1, 4, 1);
    form->addWidget(BtnCompare, 4, 1);
    form->setRowStretch(5, 1);
    form->setColumnStretch(0, 1);
    form->setColumnStretch(1, 1);
    auto* central = new QWidget;
    central->setLayout(form);
    setCentralWidget(central);
    statusBar()->setSizeGripEnabled(false);
    // The report's lines and the font's name, each at the top of the bar, off its edges.
    const int margin = style()->pixelMetric(QStyle::PM_LayoutLeftMargin) / 2;
    LblStatus->setContentsMargins(margin, 0, margin, 0);
    LblFont->setContentsMargins(margin, 0, margin, 0);
    LblFont->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // The stretch of 1 gives the report all the width that the font's name, kept at the right as a
    // permanent widget, does not take.
    statusBar()->addWidget(LblStatus, 1);
    statusBar()->addPermanentWidget(LblFont);

    // A chain in which each pair starts at the control the last one ended with; a new control
    // needs both its neighbours' lines changed. It runs down the steps and the fallbacks, then
    // through the rendering and Compare to the strings.
    setTabOrder(RGMode->Item(0), RGMode->Item(1));
    setTabOrder(RGMode->Item(1), RGMem->Item(0));
    setTabOrder(RGMem->Item(0), RGMem->Item(1));
    setTabOrder(RGMem->Item(1), BtnFont);
    setTabOrder(BtnFont, BtnAlpha);
    setTabOrder(BtnAlpha, BtnGen);
    setTabOrder(BtnGen, GBFallback->LBFallbacks);
    setTabOrder(GBFallback->LBFallbacks, GBFallback->BtnAdd);
    setTabOrder(GBFallback->BtnAdd, GBFallback->BtnRemove);
    setTabOrder(GBFallback->BtnRemove, GBFallback->BtnUp);
    setTabOrder(GBFallback->BtnUp, GBFallback->BtnDown);
    setTabOrder(GBFallback->BtnDown, GrpRendering->CbHinting);
    setTabOrder(GrpRendering->CbHinting, GrpRendering->ChkThreshold);
    setTabOrder(GrpRendering->ChkThreshold, GrpRendering->SldThreshold);
    setTabOrder(GrpRendering->SldThreshold, GrpRendering->SpnThreshold);
    setTabOrder(GrpRendering->SpnThreshold, GrpRendering->SldEmbolden);
    setTabOrder(GrpRendering->SldEmbolden, GrpRendering->SpnEmbolden);
    setTabOrder(GrpRendering->SpnEmbolden, GrpRendering->ChkPixelGrid);
    setTabOrder(GrpRendering->ChkPixelGrid, BtnCompare);
    setTabOrder(BtnCompare, GBStrings->LBStrings);
    setTabOrder(GBStrings->LBStrings, GBStrings->BtnAdd);
    setTabOrder(GBStrings->BtnAdd, GBStrings->BtnRemove);
    setTabOrder(GBStrings->BtnRemove, GBStrings->BtnReadAgain);
    setTabOrder(GBStrings->BtnReadAgain, GBStrings->EdtHeader);
    setTabOrder(GBStrings->EdtHeader, GBStrings->BtnHeader);
    setTabOrder(GBStrings->BtnHeader, GBStrings->BtnNoHeader);

    connect(BtnFont, &QPushButton::clicked, this, [this] { Guard([this] { BtnFontClick(); }); });
    connect(BtnAlpha, &QPushButton::clicked, this, [this] { Guard([this] { BtnAlphaClick(); }); });
    connect(BtnGen, &QPushButton::clicked, this,
            [this] { Guard([this] { FGenerate->Run(CanvasFactory); }); });
    connect(BtnCompare, &QPushButton::clicked, this,
            [this] { Guard([this] { BtnCompareClick(); }); });
    connect(RGMode, &TRadioGroup::Selected, this,
            [this](int index) { FDocument.SetMode(static_cast<TMode>(index)); });
    connect(RGMem, &TRadioGroup::Selected, this,
            [this](int index) { FDocument.SetStorage(static_cast<TStorage>(index)); });
    connect(GrpRendering, &TRenderingGroup::Changed, this, [this](TRenderingControl control) {
        FDocument.SetRendering(GrpRendering->Rendering(), static_cast<int>(control));
    });
    connect(GrpRendering, &TRenderingGroup::PixelGridChanged, this,
            [this](bool on) { Guard([this, on] { FDocument.SetPixelGrid(on); }); });
    connect(GBStrings, &TStringsBox::Changed, this,
            [this] { Guard([this] { FDocument.SetStrings(GBStrings->Files()); }); });
    connect(GBStrings, &TStringsBox::HeaderChanged, this,
            [this](const std::string& header) { FDocument.SetHeader(header); });
    // Hands the document the list it already holds, not the one in the box.
    connect(GBStrings, &TStringsBox::ReadAgain, this,
            [this] { Guard([this] { FDocument.SetStrings(FDocument.Settings().Strings); }); });
    // A fallback that cannot be used is refused, and the list shows the document's again.
    connect(GBFallback, &TFallbackList::Changed, this, [this] {
        Guard([this] {
            try {
                FDocument.SetFallbacks(GBFallback->Fallbacks());
            } catch (...) {
                // Put back before the exception goes on to Guard, so the list and the document
                // agree again by the time the message box opens.
                GBFallback->SetFallbacks(FDocument.Settings().Fallbacks);
                throw;
            }
        });
    });
}

// Goes one way, from the document to the controls. The argument is compared as a whole with
// ChangedAll and ChangedOutput, not tested bit by bit, so a mix of changes takes the general path.
void TMainWindow::ShowDocument(int changes) {
    const TSettings& settings = FDocument.Settings();
    {
        // While these three are set from the document, their signals would come back to it as if
        // the user had made the choice. The blockers end with the braces.
        const QSignalBlocker mode(RGMode);
        const QSignalBlocker storage(RGMem);
        const QSignalBlocker rendering(GrpRendering);
        RGMode->SetItemIndex(static_cast<int>(settings.Mode));
        RGMem->SetItemIndex(static_cast<int>(settings.Storage));
        // A new, opened or recalled document brings its own threshold level, or the default.
        if (changes == ChangedAll)
            GrpRendering->Reset(settings.Rendering);
        else
            GrpRendering->SetRendering(settings.Rendering);
        GrpRendering->SetPixelGrid(settings.PixelGrid);
    }
    // The lists and the header are set only when they differ. A change the user made in the box
    // itself comes back here equal, so the box is left alone and the round ends.
    if (GBFallback->Fallbacks() != settings.Fallbacks)
        GBFallback->SetFallbacks(settings.Fallbacks);
    if (GBStrings->Files() != settings.Strings)
        GBStrings->SetFiles(settings.Strings);
    if (GBStrings->Header() != settings.Header)
        GBStrings->SetHeader(settings.Header);
    // Called outside a write too, because the choice of a font also decides which buttons are
    // enabled.
    SetConverting(FGenerate && Converting());
    // What a write is given does not change what the status line says.
    if (changes != ChangedOutput) {
        LblStatus->ShowDocument(FDocument);
        ShowFont();
    }
}

// Names the source of the glyphs at the right of the status bar: nothing before a font is chosen,
// a file name for glyphs without a font, otherwise name, style and size. A font file Mono.ttf with
// no style name, Bold set and a Height of 16 reads "Mono.ttf, Bold, 16 px cell".
void TMainWindow::ShowFont() {
    if (!FDocument.FontChosen()) {
        LblFont->hide();
        return;
    }
    // Glyphs that are all edits in a stated cell come from no font.
    if (Fontless(FDocument.Settings())) {
        // The recorded source of the glyphs comes first, then the open project's file; with both
        // empty the label says only that the glyphs were edited.
        const std::string& from =
            !FDocument.GlyphsFrom().empty() ? FDocument.GlyphsFrom() : FDocument.ProjectPath();
        LblFont->setText(from.empty() ? tr("Edited glyphs, no font")
                                      : tr("Glyphs from %1")
                                            .arg(QString::fromStdString(
                                                std::filesystem::path(from).filename().string())));
        LblFont->show();
        return;
    }
    const TFont& font = FDocument.Settings().Font;
    QStringList parts = {QString::fromStdString(
        font.FilePath.empty() ? font.Name
                              : std::filesystem::path(font.FilePath).filename().string())};
    // The style as the chooser showed it, not as its face names it.
    if (!font.StyleName.empty())
        parts.append(font.FilePath.empty() ? ListedStyle(QString::fromStdString(font.Name),
                                                         QString::fromStdString(font.StyleName))
                                           : QString::fromStdString(font.StyleName));
    else if (font.Bold || font.Italic)
        parts.append(font.Bold && font.Italic ? tr("Bold Italic")
                     : font.Bold              ? tr("Bold")
                                              : tr("Italic"));
    // The sign of Height tells its unit: negative is a size shown in points, positive a cell
    // height in pixels. Zero adds no size at all.
    if (font.Height < 0)
        parts.append(tr("%1 pt").arg(font.Size()));
    else if (font.Height > 0)
        parts.append(tr("%1 px cell").arg(font.Height));
    LblFont->setText(parts.join(", "));
    LblFont->show();
}

// The file is read before the dialog is made, so a read that throws goes straight to the caller's
// Guard and no dialog opens. The document changes only when the dialog was accepted and also holds
// a result.
void TMainWindow::ImportTable() {
    std::string path;
    if (!FDialogs.ExecuteImportTable(this, path))
        return;
    TImportDialog dialog(path, ReadImportFile(path), this);
    FDialogs.ShowModal(dialog);
    if (dialog.result() == QDialog::Accepted && dialog.Result())
        FDocument.ImportTable(dialog.Result()->Settings, path);
}

// Exceptions must not travel through Qt's event loop, so they end here. A TRaskeltError is shown
// with its translated text and detail, another std::exception with its bare what() and no detail;
// a thrown object of a different type is not caught.
void TMainWindow::Guard(const std::function<void()>& handler, const QString& caption) {
    const std::string shown = (caption.isEmpty() ? tr("Raskelt") : caption).toStdString();
    try {
        handler();
    } catch (const TRaskeltError& error) {
        FDialogs.MessageBox(this, TranslatedWhat(error), shown, TranslatedDetail(error));
    } catch (const std::exception& error) {
        FDialogs.MessageBox(this, error.what(), shown, {});
    }
}

// Closing during a write takes two passes. The first stops the write, notes the wish and refuses
// the event; when BusyChanged reports the end, the constructor's handler calls close() again, and
// that pass asks about unsaved changes.
void TMainWindow::closeEvent(QCloseEvent* event) {
    if (Converting()) {
        FGenerate->Stop();
        FCloseWhenStopped = true;
        event->ignore();
        return;
    }
    if (!FProject->AskToSave()) {
        event->ignore();
        return;
    }
    // Comes after the last point at which the close can be refused, so a cancelled close stores
    // nothing.
    Remember();
    QMainWindow::closeEvent(event);
}

// Tells the user's heights from the window's own: a height that FitHeight set, or the layout's
// minimum, is not taken as a choice, so the window can shrink back after a long report.
void TMainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Neither the height asked for the status line nor the least the layout allows.
    if (height() != FFittedHeight && height() != minimumHeight())
        FUserHeight = height();
}

// Makes the window as tall as its contents need, but not lower than the user's height. With a user
// height of 500 and a need of 560 it grows to 560 while FUserHeight stays 500; when a shorter
// report needs only 480, it returns to 500.
void TMainWindow::FitHeight() {
    // The status line asks for the height of its wrapped lines, each in full.
    if (FCuttingReport)
        return;
    // A changed label leaves the layout's cached sizes stale until it is activated; the minimum
    // read next depends on it.
    layout()->activate();
    int needed = minimumSizeHint().height();
    // A report taller than the screen leaves room for is cut short to it. The status bar's own
    // layout first: the window's least height counts on it.
    const auto activate = [this] {
        if (QLayout* bar = statusBar()->layout())
            bar->activate();
        layout()->activate();
    };
    if (isVisible() && screen()) {
        activate();
        needed = minimumSizeHint().height();
        // Room is the screen's free height less the window frame. With 1040 free and a frame 30
        // taller than the window, room is 1010; if the window needs 1100 and the label's minimum
        // is 300, the label may take 300 + 1010 - 1100 = 210, which gives up just the 90 that do
        // not fit.
        const int room =
            screen()->availableGeometry().height() - (frameGeometry().height() - height());
        // Capping the label can make it signal a change, which leads back into this method; the
        // flag makes such a nested call return at once.
        FCuttingReport = true;
        LblStatus->SetMostHeight(LblStatus->minimumHeight() + room - needed);
        FCuttingReport = false;
        activate();
        needed = minimumSizeHint().height();
    }
    const int target = std::max(FUserHeight, needed);
    if (target == height())
        return;
    // Noted before the resize, because resizeEvent compares the new height with it.
    FFittedHeight = target;
    resize(width(), target);
    // Grown for a long report: up rather than past the screen's bottom.
    if (isVisible())
        FitOnScreen(*this);
}

// The chooser works on its own copy, so cancelling leaves the document's font as it was.
void TMainWindow::BtnFontClick() {
    DlgFont.Font = FDocument.Settings().Font;
    if (DlgFont.Execute(this))
        FDocument.SetFont(DlgFont.Font);
}

void TMainWindow::BtnAlphaClick() {
    TRangeWindow alpha(this, FDocument, RangeMarks | RangeEdits, FGridGlyphs);
    // Taken over right away, so the characters outlive this window and are given to the next one
    // opened.
    FGridGlyphs = alpha.PBox->GridGlyphs();
    connect(&alpha, &TRangeWindow::CompareRequested, this, [this, &alpha] {
        // Needs a Guard of its own: the signal arrives inside the range window's modal loop, where
        // the one around the button's click cannot catch.
        Guard([this, &alpha] {
            const auto [first, last] = alpha.Range();
            // A copy of the settings carries the range as it now stands in the range window, which
            // the document may not have yet. Only the rendering goes back to the document.
            TSettings settings = FDocument.Settings();
            settings.FirstChar = first;
            settings.LastChar = last;
            TCompareWindow compare(&alpha, settings);
            FDialogs.ShowModal(compare);
            if (compare.result() == QDialog::Accepted)
                FDocument.SetRendering(compare.Rendering());
        });
    });
    FDialogs.ShowModal(alpha);
}

void TMainWindow::BtnCompareClick() {
    TCompareWindow compare(this, FDocument.Settings());
    FDialogs.ShowModal(compare);
    // Use takes the choice; Close leaves the rendering as it was.
    if (compare.result() == QDialog::Accepted)
        FDocument.SetRendering(compare.Rendering());
}

// Sets the enabled state for both cases, so it serves as a refresh when nothing is being written.
// The steps after the first also need a chosen font.
void TMainWindow::SetConverting(bool converting) {
    const bool chosen = FDocument.FontChosen();
    BtnFont->setEnabled(!converting);
    BtnAlpha->setEnabled(!converting && chosen);
    BtnGen->setEnabled(!converting && chosen);
    BtnCompare->setEnabled(!converting && chosen);
    GrpRendering->setEnabled(!converting);
    GBFallback->setEnabled(!converting);
    GBStrings->setEnabled(!converting);
    // Stays disabled without entries, so no empty submenu opens.
    MnuRecent->setEnabled(!converting && !MnuRecent->actions().isEmpty());
    for (QAction* action : {ActNew, ActOpen, ActSave, ActSaveAs, ActImport, ActGenerate})
        action->setEnabled(!converting);
}

bool TMainWindow::OpenProject(const std::string& path) {
    return FProject->OpenProject(path);
}

void TMainWindow::HelpAbout() {
    FDialogs.ShowAbout(this, tr("About Raskelt").toStdString(),
                       tr("Raskelt %1\n\nTurns the characters of a font into one-bit glyph "
                          "bitmaps and writes them as a C table.")
                           .arg(RASKELT_VERSION)
                           .toStdString());
}

void TMainWindow::UpdateTitle() {
    const std::string& path = FDocument.ProjectPath();
    if (path.empty()) {
        setWindowTitle(tr("Raskelt"));
        setWindowModified(false);
        return;
    }
    const QString name = QString::fromStdString(std::filesystem::path(path).filename().string());
    // Qt shows "[*]" as the mark of unsaved changes or hides it, following setWindowModified;
    // without it in the title the mark has no place.
    setWindowTitle(tr("%1[*] - Raskelt").arg(name));
    setWindowModified(FDocument.Modified());
}

// The last output is kept in each case, the settings only when no project is open and a font is
// chosen.
void TMainWindow::Remember() const {
    RememberGeometry(*this);
    RememberLastOutput(DlgSave.FileName);
    if (FDocument.ProjectPath().empty() && FDocument.FontChosen())
        // The next start places the strings afresh, and keeps them apart from the user's map.
        RememberSettings(FDocument.OwnSettings());
}

// The geometry comes before the settings: resetting the document can change the status line and so
// call FitHeight, which must already measure against the recalled height.
void TMainWindow::Recall() {
    DlgSave.FileName = RecallLastOutput();
    RecallGeometry(*this);
    FUserHeight = height();
    if (const std::optional<TSettings> settings = RecallSettings()) {
        try {
            FDocument.Reset({*settings, true}, {});
        } catch (const TRaskeltError&) {
            // A font that is gone since: the window starts as it would without memory.
        }
    }
}

} // namespace Raskelt
