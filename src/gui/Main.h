#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "Controls.h"
#include "Dialogs.h"
#include "Generate.h"
#include "GlyphCanvas.h"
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

// One font source file written on a thread of its own, with its own glyph canvas set to the font.
class TGenerateThread {
public:
    // onFinished is called on the thread once it has nothing more to do.
    TGenerateThread(const TFont& font, int firstChar, int lastChar, std::string path, TMode mode,
                    TStorage storage, std::function<void()> onFinished);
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

private:
    void Run(TFont font, int firstChar, int lastChar, std::string path, TMode mode,
             TStorage storage, std::function<void()> onFinished);

    std::atomic<int> FDone{0};
    std::atomic<bool> FCancel{false};
    std::atomic<bool> FFinished{false};
    TGenerateResult FResult;
    std::exception_ptr FError;
    std::thread FThread;
};

// The main window: the three steps of a conversion and the choices of mode and storage.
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
    QLabel* LblStatus; // cell, glyphs and table bytes of the range; shown once a font is chosen

    // The conversion state: the range, the last cell size and the glyph canvas with the
    // selected font.
    const TConversion& Conversion() const { return *FConversion; }
    const TGlyphCanvas& Canvas() const { return *GlyphBitmap; }
    // True while a file is being written.
    bool Converting() const { return FJob != nullptr; }

protected:
    // Stops a write under way, which then leaves its target as it was.
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void FormDestroy();
    void BtnFontClick();
    void BtnAlphaClick();
    void BtnGenClick();

    // Runs a handler; an exception that escapes it is shown in a message box.
    void Guard(const std::function<void()>& handler);

    // Shows the cell, glyphs and table bytes of the current font, range and mode.
    void UpdateStatus();
    // Reports the write's progress; once it is over, shows its error, if any.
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
    std::unique_ptr<TGlyphCanvas> GlyphBitmap;
    std::unique_ptr<TConversion> FConversion;
    // The range window's characters, kept from one opening to the next.
    std::shared_ptr<TGridGlyphs> FGridGlyphs;
    bool FFontChosen = false;
    std::optional<TMeasured> FMeasured;
    std::unique_ptr<TGenerateThread> FJob;
    std::unique_ptr<IProgress> FProgress;
    int FJobTotal = 0;
    QTimer FPoll;
};

} // namespace Raskelt
