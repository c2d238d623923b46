#include "Main.h"

#include <filesystem>

#include <QIcon>

#include "Alpha.h"
#include "Errors.h"
#include "Generate.h"

// The icon lives in the library's resources, which a static library must register itself.
static void LoadResources() {
    Q_INIT_RESOURCE(Raskelt);
}

namespace Raskelt {

bool TSaveDialog::Execute(QWidget* parent) {
    std::string name = FileName;
    for (;;) {
        if (!FDialogs->ExecuteSave(parent, name))
            return false;
        std::error_code error;
        const std::filesystem::path path(name);
        const bool replaces =
            std::filesystem::exists(path, error) && !std::filesystem::is_directory(path, error);
        if (!replaces || FDialogs->ConfirmOverwrite(parent, name)) {
            FileName = name;
            return true;
        }
    }
}

TFMain::TFMain(IDialogs& dialogs) : DlgFont(dialogs), DlgSave(dialogs), FDialogs(dialogs) {
    LoadResources();
    setWindowTitle("Raskelt");
    setWindowIcon(QIcon(":/Raskelt.xpm"));
    setFont(FormFont());
    move(198, 111);
    resize(233, 225);

    RGMode = new TRadioGroup("Mode", {"Landscape", "Portrait"}, this);
    RGMode->setGeometry(8, 4, 217, 57);
    RGMem = new TRadioGroup("Storage Memory", {"Xmem", "Root"}, this);
    RGMem->setGeometry(8, 68, 217, 57);
    BtnFont = new QPushButton("1. Select a Font", this);
    BtnFont->setGeometry(8, 132, 217, 25);
    BtnAlpha = new QPushButton("2. Select Characters", this);
    BtnAlpha->setGeometry(8, 164, 217, 25);
    BtnAlpha->setEnabled(false);
    BtnGen = new QPushButton("3. Generate File", this);
    BtnGen->setGeometry(8, 196, 217, 25);
    BtnGen->setEnabled(false);

    setTabOrder(BtnFont, BtnGen);
    setTabOrder(BtnGen, RGMode->Item(0));
    setTabOrder(RGMode->Item(0), RGMode->Item(1));
    setTabOrder(RGMode->Item(1), BtnAlpha);
    setTabOrder(BtnAlpha, RGMem->Item(0));
    setTabOrder(RGMem->Item(0), RGMem->Item(1));
    BtnFont->setFocus();

    connect(BtnFont, &QPushButton::clicked, this, [this] { Guard([this] { BtnFontClick(); }); });
    connect(BtnAlpha, &QPushButton::clicked, this, [this] { Guard([this] { BtnAlphaClick(); }); });
    connect(BtnGen, &QPushButton::clicked, this, [this] { Guard([this] { BtnGenClick(); }); });

    Guard([this] { FormCreate(); });
}

TFMain::~TFMain() {
    FormDestroy();
}

void TFMain::Guard(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const TRaskeltError& error) {
        FDialogs.MessageBox(this, error.what(), "Raskelt", error.Reason());
    } catch (const std::exception& error) {
        FDialogs.MessageBox(this, error.what(), "Raskelt", {});
    }
}

void TFMain::FormCreate() {
    GlyphBitmap = std::make_unique<TGlyphCanvas>();
    FConversion = std::make_unique<TConversion>(*GlyphBitmap);
    FConversion->FirstChar = 32;
    FConversion->LastChar = 255;
    // The desktop's default sans face at 8 points, named so that the font chooser opens on it.
    TFont font;
    font.SetSize(8);
    GlyphBitmap->SetFont(font);
    font.Name = GlyphBitmap->RenderedFont().Name;
    GlyphBitmap->SetFont(font);
}

void TFMain::FormDestroy() {
    FConversion.reset();
    GlyphBitmap.reset();
}

void TFMain::BtnFontClick() {
    DlgFont.Font = GlyphBitmap->Font();
    if (!DlgFont.Execute(this))
        return;
    GlyphBitmap->SetFont(DlgFont.Font);
    BtnAlpha->setEnabled(true);
    BtnGen->setEnabled(true);
}

void TFMain::BtnAlphaClick() {
    TFAlpha alpha(this);
    alpha.SelFont = &GlyphBitmap->Font();
    alpha.GlyphCanvas = GlyphBitmap.get();
    alpha.FirstChar = FConversion->FirstChar;
    alpha.LastChar = FConversion->LastChar;
    FDialogs.ShowModal(alpha);
    FConversion->FirstChar = alpha.FirstChar;
    FConversion->LastChar = alpha.LastChar;
}

void TFMain::BtnGenClick() {
    if (!DlgSave.Execute(this))
        return;
    const auto mode = static_cast<TMode>(RGMode->ItemIndex());
    const auto storage = static_cast<TStorage>(RGMem->ItemIndex());
    try {
        Generate(*FConversion, DlgSave.FileName, mode, storage);
    } catch (const TSymbolError& error) {
        FDialogs.MessageBox(this, error.what(), "Error", error.Reason());
    } catch (const TFileError& error) {
        FDialogs.MessageBox(this, error.what(), "Error", error.Reason());
    }
}

} // namespace Raskelt
