#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "Controls.h"
#include "Convert.h"
#include "Dialogs.h"
#include "Generate.h"
#include "GlyphCanvas.h"
#include "RenderingGroup.h"
#include "Settings.h"
#include "Writer.h"

namespace Raskelt {

struct TGridGlyphs;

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

// The save chooser of the main window; it offers the last chosen path again.
class TSaveDialog {
public:
    explicit TSaveDialog(IDialogs& dialogs) : FDialogs(&dialogs) {}
    std::string FileName;
    // True when the user confirmed a path, which is then in FileName.
    bool Execute(QWidget* parent);

private:
    IDialogs* FDialogs;
};

// Makes a glyph canvas set to the font and the rendering choices; called on the thread that
// draws on it.
using TCanvasFactory =
    std::function<std::unique_ptr<IGlyphCanvas>(const TFont&, const TRendering&)>;

// A TGlyphCanvas set to the font and the choices.
std::unique_ptr<IGlyphCanvas> MakeGlyphCanvas(const TFont& font, const TRendering& rendering = {});

// The font source file of the settings written on a thread of its own, with its own glyph canvas
// set to their font and rendering choices.
class TGenerateThread {
public:
    // onFinished is called on the thread once it has nothing more to do.
    TGenerateThread(const TConvertRequest& request, TCanvasFactory makeCanvas,
                    std::function<void()> onFinished);
    // Cancels the write and waits for the thread.
    ~TGenerateThread();
    TGenerateThread(const TGenerateThread&) = delete;
    TGenerateThread& operator=(const TGenerateThread&) = delete;

    // Asks the write to stop at its next step; it then leaves the target as it was.
    void Cancel() { FCancel = true; }
    // Steps done so far, two per glyph.
    int Done() const { return FDone.load(std::memory_order_relaxed); }
    // True once the thread has nothing more to do.
    bool Finished() const { return FFinished.load(std::memory_order_acquire); }
    // Waits for the thread; gives what was written or throws what the write threw.
    TGenerateResult Result();
    // After Result: the warnings of the written file, for codes the font lacks or the cell cuts.
    const std::vector<std::string>& Warnings() const { return FWarnings; }

private:
    void Run(TConvertRequest request, TCanvasFactory makeCanvas, std::function<void()> onFinished);

    std::atomic<int> FDone{0};
    std::atomic<bool> FCancel{false};
    std::atomic<bool> FFinished{false};
    TGenerateResult FResult;
    std::vector<std::string> FWarnings;
    std::exception_ptr FError;
    std::thread FThread;
};

// The main window: the three steps of a conversion, the choices of mode and storage, and the
// menu bar that opens and saves them as a project.
class TFMain final : public QWidget {
    Q_OBJECT
public:
    explicit TFMain(IDialogs& dialogs);
    ~TFMain() override;

    TFontDialog DlgFont;
    QPushButton* BtnFont;
    QPushButton* BtnGen;
    TSaveDialog DlgSave;
    TRadioGroup* RGMode;
    QPushButton* BtnAlpha;
    TRadioGroup* RGMem;
    class TFallbackList* GBFallback; // the fallback fonts, in the order they are tried
    QLabel* LblStatus; // cell, glyphs and table bytes of the range; shown once a font is chosen
    TRenderingGroup* GrpRendering; // the rendering choices that everything follows
    QPushButton* BtnCompare;       // opens the Compare window
    QMenuBar* MenuBar;
    QAction* ActNew;
    QAction* ActOpen;
    QAction* ActSave;
    QAction* ActSaveAs;
    QMenu* MnuRecent; // the projects last opened or saved, the latest first
    QAction* ActGenerate;
    QAction* ActQuit;
    QAction* ActAbout;
    TCanvasFactory CanvasFactory = MakeGlyphCanvas; // the canvas each write draws on

    // The conversion state: the range, the last cell size and the glyph canvas with the
    // selected font.
    const TConversion& Conversion() const { return *FConversion; }
    const TGlyphCanvas& Canvas() const { return *GlyphBitmap; }
    // The glyphs edited by hand, written in place of the font's.
    const TGlyphEdits& GlyphEdits() const { return FSettings.Glyphs; }
    // True while a file is being written.
    bool Converting() const { return FJob != nullptr; }

    // Every setting as the window shows it.
    TSettings Settings() const;
    // The open project's file; empty when none is open.
    const std::string& ProjectPath() const { return FProjectPath; }
    // True when the open project's settings differ from its file.
    bool Modified() const;
    // Opens the project at path, after asking to save the unsaved changes of the one open;
    // false, with the reason shown, when it cannot be read or used.
    bool OpenProject(const std::string& path);

protected:
    // A write under way is cancelled first, leaving its target as it was; once it has stopped,
    // unsaved changes of the open project are offered to be saved, and the window closes unless
    // the user cancels.
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void FormDestroy();
    void BtnFontClick();
    void BtnAlphaClick();
    void BtnGenClick();
    // Sets the canvas to the fallbacks of the list; a fallback that cannot be used is refused.
    void FallbackChange();
    void BtnCompareClick();
    // Sets the canvas to the group's choices; the status, the grid and the file follow them.
    void RenderingChange();
    void FileNew();
    void FileOpen();
    bool FileSave();
    bool FileSaveAs();
    void HelpAbout();

    // Offers to save the open project's unsaved changes; false when the user cancels or the
    // save fails.
    bool AskToSave();
    // Shows the settings in the controls and on the glyph canvas; throws TFontError, changing
    // nothing, for a font that cannot be used.
    void ApplySettings(const TSettings& settings);
    // The project's name with "[*]" in the title, marked while it has unsaved changes.
    void UpdateTitle();
    // Makes the window as tall as the menu bar and the form with its status line.
    void FitHeight();
    // Keeps the position and, without a project, the settings and the last output for the next
    // start (QSettings); Recall brings them back.
    void Remember() const;
    void Recall();
    // Puts the project first among the recent ones, or takes it out of them.
    void AddRecent(const std::string& path);
    void RemoveRecent(const std::string& path);
    void UpdateRecentMenu();

    // Runs a handler; an exception that escapes it is shown in a message box.
    void Guard(const std::function<void()>& handler);

    // Shows the cell, glyphs and table bytes of the current font, range and mode.
    void UpdateStatus();
    // Shows what the write put into the file and the warnings for its glyphs.
    void ShowWritten(const std::string& path, const TGenerateResult& result,
                     const std::vector<std::string>& warnings);
    // Shows the status text, the label as tall as its lines and the window as tall as the label.
    void SetStatus(const QString& text, const QString& toolTip);
    // Reports the write's progress; once it is over, shows what it wrote or its error, or
    // closes the window when that was asked for meanwhile.
    void PollConversion();
    // Cancels a write under way and waits for it, reporting nothing.
    void StopConversion();
    void SetConverting(bool converting);

    // The cell measured for one font and range, or why it could not be measured.
    struct TMeasured {
        TFont Font;
        int FirstChar = 0;
        int LastChar = 0;
        TExtent Cell;
        std::string Error;   // the error in full; empty when measured
        std::string Summary; // the part of it that fits the status line
    };

    IDialogs& FDialogs;
    QWidget* FForm;      // the controls of the form, beneath the menu bar
    TSettings FSettings; // what the controls do not show: output, symbol, preview, size unit
    std::string FProjectPath;
    TSettings FSaved; // the settings as the open project's file holds them
    std::unique_ptr<TGlyphCanvas> GlyphBitmap;
    std::unique_ptr<TConversion> FConversion;
    // The range window's characters, kept from one opening to the next.
    std::shared_ptr<TGridGlyphs> FGridGlyphs;
    bool FFontChosen = false;
    std::optional<TMeasured> FMeasured;
    std::unique_ptr<TGenerateThread> FJob;
    std::unique_ptr<IProgress> FProgress;
    int FJobTotal = 0;
    std::string FJobPath;
    bool FCloseWhenStopped = false; // closing waits for the cancelled write
    QTimer FPoll;
};

} // namespace Raskelt
