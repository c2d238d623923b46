#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "Dialogs.h"
#include "Document.h"
#include "GenerateAction.h"
#include "RadioGroup.h"
#include "RenderingGroup.h"
#include "StatusLine.h"
#include "WriteJob.h"

namespace Raskelt {

struct TGridGlyphs;
class TFallbackList;
class TStringsBox;
class TProjectActions;

// The font chooser of the main window: the font it opens on and the one the user picked.
class TFontDialog {
public:
    explicit TFontDialog(IDialogs& dialogs) : FDialogs(&dialogs) {}
    TFont Font;
    // True when the user confirmed a font, which is then in Font.
    bool Execute(QWidget* parent) { return FDialogs->ExecuteFont(parent, Font); }

private:
    IDialogs* FDialogs;
};

// The main window: the three steps of a conversion, the choices of mode and storage, the
// fallback fonts and the rendering choices, all showing one document, the menu bar that opens
// and saves it as a project and undoes its changes, and the status bar with what a conversion
// would write or wrote and the font it draws.
class TMainWindow final : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainWindow(IDialogs& dialogs);
    ~TMainWindow() override;

    TFontDialog DlgFont;
    QPushButton* BtnFont;
    QPushButton* BtnGen;
    TSaveDialog DlgSave;
    TRadioGroup* RGMode;
    QPushButton* BtnAlpha;
    TRadioGroup* RGMem;
    TFallbackList* GBFallback; // the fallback fonts, in the order they are tried
    TStringsBox* GBStrings;    // the firmware's strings files
    TStatusLine* LblStatus;    // in the status bar: the report, or what to do first
    QLabel* LblFont;           // in the status bar: the font chosen, once there is one
    TRenderingGroup* GrpRendering;
    QPushButton* BtnCompare; // opens the Compare window
    QMenuBar* MenuBar;
    QAction* ActNew;
    QAction* ActOpen;
    QAction* ActImport;
    QAction* ActSave;
    QAction* ActSaveAs;
    QMenu* MnuRecent; // the projects last opened or saved, the latest first
    QAction* ActGenerate;
    QAction* ActQuit;
    QAction* ActUndo;
    QAction* ActRedo;
    QMenu* MnuHelp;
    QAction* ActAbout;
    TCanvasFactory CanvasFactory = MakeGlyphCanvas; // the canvas each write draws on

    TDocument& Document() { return FDocument; }
    const TDocument& Document() const { return FDocument; }
    // True while a file is being written.
    bool Converting() const;
    // Opens the project at path, after asking to save the unsaved changes of the one open;
    // false, with the reason shown, when it cannot be read or used.
    bool OpenProject(const std::string& path);

protected:
    // A write under way is cancelled first, leaving its target as it was; once it has stopped,
    // unsaved changes of the open project are offered to be saved, and the window closes unless
    // the user cancels.
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateMenus();
    void CreateForm();
    void BtnFontClick();
    void BtnAlphaClick();
    void BtnCompareClick();
    void HelpAbout();
    // File > Import Table: a table or picture chosen, read as the dialog's choices say, taken
    // into the document as one undoable step.
    void ImportTable();

    // Shows in the controls what of the document changed (TDocumentChange).
    void ShowDocument(int changes);
    // The project's name with "[*]" in the title, marked while it has unsaved changes.
    void UpdateTitle();
    // Names the document's font in the status bar.
    void ShowFont();
    // Makes the window tall enough for the status line, and as tall as the user made it.
    void FitHeight();
    // Keeps the geometry and, without a project, the settings and the last output for the next
    // start; Recall brings them back.
    void Remember() const;
    void Recall();

    // Runs a handler; an exception that escapes it is shown in a message box with the caption
    // ("Raskelt" when none is given).
    void Guard(const std::function<void()>& handler, const QString& caption = {});

    void SetConverting(bool converting);

    IDialogs& FDialogs;
    TDocument FDocument;
    TProjectActions* FProject;
    // The range window's characters, kept from one opening to the next.
    std::shared_ptr<TGridGlyphs> FGridGlyphs;
    TGenerateAction* FGenerate = nullptr;
    bool FCloseWhenStopped = false; // closing waits for the cancelled write
    int FUserHeight = 0;            // the height the user gave the window
    int FFittedHeight = 0;          // the height FitHeight asked for last
    bool FCuttingReport = false;    // FitHeight is giving the status line the room it has
};

} // namespace Raskelt
