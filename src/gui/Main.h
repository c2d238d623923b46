#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QPushButton>
#include <QWidget>

#include "Controls.h"
#include "Dialogs.h"
#include "GlyphCanvas.h"
#include "Writer.h"

namespace Raskelt {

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

    // The conversion state: the range, the last cell size and the glyph canvas with the
    // selected font.
    const TConversion& Conversion() const { return *FConversion; }
    const TGlyphCanvas& Canvas() const { return *GlyphBitmap; }

private:
    void FormCreate();
    void FormDestroy();
    void BtnFontClick();
    void BtnAlphaClick();
    void BtnGenClick();

    // Runs a handler; an exception that escapes it is shown in a message box.
    void Guard(const std::function<void()>& handler);

    IDialogs& FDialogs;
    std::unique_ptr<TGlyphCanvas> GlyphBitmap;
    std::unique_ptr<TConversion> FConversion;
};

} // namespace Raskelt
