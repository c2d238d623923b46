/*
 * Runs the main window, where the user picks a font, a character range and rendering options, sees
 * the resulting table size and writes the table. GlyphBitmap and FConversion hold the live
 * choices; Settings gathers them with the controls and FSettings, and ApplySettings spreads a
 * project's settings back over them. Generating gives a copy of the settings to TGenerateThread,
 * which PollConversion follows on the window's thread until it can collect a result or an error.
 * Modified compares Settings with FSaved, and AskToSave uses that before New, Open and closing.
 * Remember and Recall carry state between sessions through QSettings.
 */
#include "Main.h"

#include <filesystem>
#include <limits>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QIcon>
#include <QSettings>
#include <QSignalBlocker>
#include <QSlider>
#include <QStringList>

#include "CompareWindow.h"
#include "Convert.h"
#include "ErrorText.h"
#include "FallbackList.h"
#include "GlyphCheck.h"
#include "GlyphEdits.h"
#include "Project.h"
#include "RangeWindow.h"

// The icon lives in the library's resources, which a static library must register itself.
static void LoadResources() {
    Q_INIT_RESOURCE(Raskelt);
}

namespace Raskelt {
namespace {

// Milliseconds between two looks at a write under way.
constexpr int PollInterval = 40;

// "Cell 21 x 19, 224 glyphs, 12768 bytes", shortened to "21x19, ..." when it would not fit width.
QString StatusText(const QFontMetrics& metrics, int width, TExtent cell, int glyphs,
                   std::uint64_t bytes) {
    const QString rest = QString(", %1 %2, %3 bytes")
                             .arg(glyphs)
                             .arg(glyphs == 1 ? "glyph" : "glyphs")
                             .arg(static_cast<qulonglong>(bytes));
    // Ordered from widest to narrowest, since the loop below takes the first one that fits.
    const QString texts[] = {
        QString("Cell %1 x %2").arg(cell.Width).arg(cell.Height) + rest,
        QString("%1 x %2").arg(cell.Width).arg(cell.Height) + rest,
        QString("%1x%2").arg(cell.Width).arg(cell.Height) + rest,
    };
    for (const QString& text : texts)
        if (metrics.horizontalAdvance(text) <= width)
            return text;
    // Even the tightest wording is too wide here, so its end is cut off with an ellipsis.
    return metrics.elidedText(texts[2], Qt::ElideRight, width);
}

// The text with its first letter in upper case: "ink of ..." gives "Ink of ...".
QString Sentence(const std::string& text) {
    QString sentence = QString::fromStdString(text);
    if (!sentence.isEmpty())
        sentence[0] = sentence[0].toUpper();
    return sentence;
}

// "edited by hand: codes 0x41, 0x43" for the edited codes of first..last, and the warning for
// those of another size than the cell; none without edits there.
std::vector<std::string> EditLines(const TGlyphEdits& edits, int first, int last, TExtent cell) {
    std::vector<int> codes;
    // The edits are ordered by code, so the walk starts at the first code in range and stops past
    // last. With edits at 0x20, 0x41 and 0x43 and the range 0x41 to 0x42, just 0x41 is collected.
    for (auto it = edits.lower_bound(first); it != edits.end() && it->first <= last; ++it)
        codes.push_back(it->first);
    if (codes.empty())
        return {};
    std::vector<std::string> lines = {"edited by hand: " + CodesText(codes)};
    if (const auto misfits = MisfitEdits(edits, first, last, cell); !misfits.empty())
        lines.push_back(MisfitWarning(misfits, cell));
    return lines;
}

} // namespace

std::unique_ptr<IGlyphCanvas> MakeGlyphCanvas(const TFont& font, const TRendering& rendering) {
    auto canvas = std::make_unique<TGlyphCanvas>();
    // The canvas starts with empty character sources; a conversion gets its map and fallbacks from
    // the settings in its request.
    canvas->SetFont(font, {}, rendering);
    return canvas;
}

// std::thread copies the request, so the window may change its own settings afterwards without
// touching the running conversion.
TGenerateThread::TGenerateThread(const TConvertRequest& request, TCanvasFactory makeCanvas,
                                 std::function<void()> onFinished)
    : FThread(&TGenerateThread::Run, this, request, std::move(makeCanvas), std::move(onFinished)) {}

// Destroying a std::thread that is still joinable ends the program, hence the join. Cancel comes
// first to shorten the wait, which still lasts until Convert next calls its progress function.
TGenerateThread::~TGenerateThread() {
    Cancel();
    if (FThread.joinable())
        FThread.join();
}

// Blocks until the thread has ended, so FResult and FError are no longer being written when they
// are read. A failure in the thread is thrown again here, in the caller's thread.
TGenerateResult TGenerateThread::Result() {
    if (FThread.joinable())
        FThread.join();
    if (FError)
        std::rethrow_exception(FError);
    return FResult;
}

void TGenerateThread::Run(TConvertRequest request, TCanvasFactory makeCanvas,
                          std::function<void()> onFinished) {
    try {
        const TSettings& settings = request.Settings;
        // The canvas is made, used and destroyed on the worker thread, so the window's GlyphBitmap
        // stays out of the conversion.
        const std::unique_ptr<IGlyphCanvas> canvas = makeCanvas(settings.Font, settings.Rendering);
        // The progress function does two jobs: it publishes the count for Done, and its return
        // value tells Convert whether to go on. Relaxed order is enough because neither atomic
        // guards other data.
        const TConvertReport report = Convert(request, *canvas, [this](int done, int) {
            FDone.store(done, std::memory_order_relaxed);
            return !FCancel.load(std::memory_order_relaxed);
        });
        FResult = report.Table;
        FWarnings = report.Warnings();
    } catch (...) {
        // An exception that left the thread function would terminate the program, so it is stored
        // for Result to throw.
        FError = std::current_exception();
    }
    // The release store comes after the result, warnings and error are written, and before the
    // callback, so a poll started by the callback already finds the job finished.
    FFinished.store(true, std::memory_order_release);
    if (onFinished)
        onFinished();
}

// Asks until the user cancels or settles on a name. Refusing to overwrite opens the dialog again
// with the name just chosen, and FileName changes only on acceptance, so a cancelled dialog leaves
// the earlier choice in place.
bool TSaveDialog::Execute(QWidget* parent) {
    std::string name = FileName;
    for (;;) {
        if (!FDialogs->ExecuteSave(parent, name))
            return false;
        std::error_code error;
        const std::filesystem::path path(name);
        // The error_code overloads return false instead of throwing, so a path that cannot be
        // examined counts as not replacing anything and skips the question.
        const bool replaces =
            std::filesystem::exists(path, error) && !std::filesystem::is_directory(path, error);
        if (!replaces || FDialogs->ConfirmOverwrite(parent, name)) {
            FileName = name;
            return true;
        }
    }
}

TFMain::TFMain(IDialogs& dialogs) : DlgFont(dialogs), DlgSave(dialogs), FDialogs(dialogs) {
    // Must come before the icon is loaded, because the ":/" path is looked up among the registered
    // resources.
    LoadResources();
    setWindowTitle("Raskelt");
    setWindowIcon(QIcon(":/Raskelt.xpm"));
    setFont(FormFont());
    move(198, 111);

    MenuBar = new QMenuBar(this);
    QMenu* file = MenuBar->addMenu("&File");
    ActNew =
        file->addAction("&New", QKeySequence::New, this, [this] { Guard([this] { FileNew(); }); });
    ActOpen = file->addAction("&Open Project...", QKeySequence::Open, this,
                              [this] { Guard([this] { FileOpen(); }); });
    ActSave = file->addAction("&Save Project", QKeySequence::Save, this,
                              [this] { Guard([this] { FileSave(); }); });
    MnuRecent = new QMenu("&Recent Projects", file);
    ActSaveAs = file->addAction("Save Project &As...", QKeySequence("Ctrl+Shift+S"), this,
                                [this] { Guard([this] { FileSaveAs(); }); });
    file->addMenu(MnuRecent);
    file->addSeparator();
    ActGenerate = file->addAction("&Generate File", QKeySequence("Ctrl+G"), this, [this] {
        if (BtnGen->isEnabled())
            BtnGen->click();
    });
    file->addSeparator();
    ActQuit = file->addAction("&Quit", QKeySequence::Quit, this, [this] { close(); });
    QMenu* help = MenuBar->addMenu("&Help");
    ActAbout = help->addAction("&About", this, [this] { HelpAbout(); });
    MenuBar->setGeometry(0, 0, 233, MenuBar->sizeHint().height());

    FForm = new QWidget(this);
    FForm->move(0, MenuBar->height());
    RGMode = new TRadioGroup("Mode", {"Landscape", "Portrait"}, FForm);
    RGMode->setGeometry(8, 4, 217, 57);
    RGMem = new TRadioGroup("Storage Memory", {"Xmem", "Root"}, FForm);
    RGMem->setGeometry(8, 68, 217, 57);
    BtnFont = new QPushButton("&1. Select a Font", FForm);
    BtnFont->setGeometry(8, 132, 217, 25);
    BtnAlpha = new QPushButton("&2. Select Characters", FForm);
    BtnAlpha->setGeometry(8, 164, 217, 25);
    BtnAlpha->setEnabled(false);
    BtnGen = new QPushButton("&3. Generate File", FForm);
    BtnGen->setGeometry(8, 196, 217, 25);
    BtnGen->setEnabled(false);
    GBFallback = new TFallbackList(FForm, dialogs);
    GBFallback->setGeometry(8, 225, 217, 104);
    connect(GBFallback, &TFallbackList::Changed, this,
            [this] { Guard([this] { FallbackChange(); }); });
    LblStatus = new QLabel(FForm);
    // Font names, file names and messages end up in this label; as plain text, a "<" in them is
    // not taken for markup.
    LblStatus->setTextFormat(Qt::PlainText);
    LblStatus->setWordWrap(true);
    LblStatus->setGeometry(8, 333, 217, LblStatus->fontMetrics().height() + 2);
    LblStatus->hide();
    GrpRendering = new TRenderingGroup(FForm);
    GrpRendering->setGeometry(233, 4, 217, 185);
    BtnCompare = new QPushButton("&Compare...", FForm);
    BtnCompare->setGeometry(233, 196, 217, 25);
    BtnCompare->setEnabled(false);
    FitHeight();

    setTabOrder(RGMode->Item(0), RGMode->Item(1));
    setTabOrder(RGMode->Item(1), RGMem->Item(0));
    setTabOrder(RGMem->Item(0), RGMem->Item(1));
    setTabOrder(RGMem->Item(1), BtnFont);
    setTabOrder(BtnFont, BtnAlpha);
    setTabOrder(BtnAlpha, BtnGen);
    BtnFont->setFocus();

    connect(BtnFont, &QPushButton::clicked, this, [this] {
        Guard([this] { BtnFontClick(); });
        // The refreshes stand outside Guard so that the status and title match the window even
        // after the handler has failed.
        UpdateStatus();
        UpdateTitle();
    });
    connect(BtnAlpha, &QPushButton::clicked, this, [this] {
        Guard([this] { BtnAlphaClick(); });
        UpdateStatus();
        UpdateTitle();
    });
    connect(BtnGen, &QPushButton::clicked, this, [this] { Guard([this] { BtnGenClick(); }); });
    connect(BtnCompare, &QPushButton::clicked, this,
            [this] { Guard([this] { BtnCompareClick(); }); });
    connect(GrpRendering, &TRenderingGroup::Changed, this, [this] {
        Guard([this] { RenderingChange(); });
        UpdateStatus();
        UpdateTitle();
    });
    for (int i = 0; i < RGMode->Count(); ++i)
        connect(RGMode->Item(i), &QRadioButton::toggled, this, [this](bool checked) {
            // A change of choice toggles two buttons, one off and one on; acting on the checked
            // one refreshes once.
            if (checked) {
                UpdateStatus();
                UpdateTitle();
            }
        });
    for (int i = 0; i < RGMem->Count(); ++i)
        connect(RGMem->Item(i), &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                UpdateTitle();
        });
    FPoll.setInterval(PollInterval);
    connect(&FPoll, &QTimer::timeout, this, [this] { PollConversion(); });

    // FormCreate has to come before Recall, which applies remembered settings to the canvas and
    // conversion made here.
    Guard([this] { FormCreate(); });
    Recall();
}

TFMain::~TFMain() {
    // The thread has to be gone before the window's parts are, since its callback posts to this
    // window.
    StopConversion();
    FormDestroy();
}

void TFMain::closeEvent(QCloseEvent* event) {
    // The window cannot close under a running job. The close is refused, the job is told to stop,
    // and PollConversion calls close again once it has ended, which then takes the path below.
    if (FJob) {
        FJob->Cancel();
        FCloseWhenStopped = true;
        event->ignore();
        return;
    }
    if (!AskToSave()) {
        event->ignore();
        return;
    }
    Remember();
    QWidget::closeEvent(event);
}

// Wraps handlers called from Qt signals, because an exception must not travel through Qt's event
// dispatch. TRaskeltError is caught first so that its detail reaches the message box.
void TFMain::Guard(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const TRaskeltError& error) {
        FDialogs.MessageBox(this, error.what(), "Raskelt", ErrorDetail(error));
    } catch (const std::exception& error) {
        FDialogs.MessageBox(this, error.what(), "Raskelt", {});
    }
}

void TFMain::FormCreate() {
    GlyphBitmap = std::make_unique<TGlyphCanvas>();
    // The conversion is bound to this canvas, so the two are replaced together, also when FileNew
    // calls this again.
    FConversion = std::make_unique<TConversion>(*GlyphBitmap);
    FConversion->FirstChar = 32;
    FConversion->LastChar = 255;
    // The desktop's default sans face at 8 points, named so that the font chooser opens on it.
    TFont font;
    font.SetSize(8);
    GlyphBitmap->SetFont(font);
    // The first SetFont resolves the unnamed font to a real face, whose name is then put into the
    // font before it is set again.
    font.Name = GlyphBitmap->RenderedFont().Name;
    GlyphBitmap->SetFont(font);
}

void TFMain::FormDestroy() {
    // The conversion refers to the canvas and therefore goes first.
    FConversion.reset();
    GlyphBitmap.reset();
}

void TFMain::BtnFontClick() {
    DlgFont.Font = GlyphBitmap->Font();
    if (!DlgFont.Execute(this))
        return;
    // The present sources are passed back in, so the character map and the fallbacks survive a
    // change of font.
    GlyphBitmap->SetFont(DlgFont.Font, GlyphBitmap->Sources(), GrpRendering->Rendering());
    // Replaces whatever size unit an opened project had set.
    FSettings.SizeUnit = TSizeUnit::Points;
    FFontChosen = true;
    BtnAlpha->setEnabled(true);
    BtnGen->setEnabled(true);
    BtnCompare->setEnabled(true);
}

void TFMain::FallbackChange() {
    TCharSources sources = GlyphBitmap->Sources();
    // Kept for the rollback: if the canvas refuses the new fallbacks, the list goes back to these
    // and the error travels on to Guard, which shows it.
    const std::vector<TFallback> before = sources.Fallbacks;
    sources.Fallbacks = GBFallback->Fallbacks();
    try {
        GlyphBitmap->SetFont(GlyphBitmap->Font(), sources, GlyphBitmap->Rendering());
    } catch (...) {
        GBFallback->SetFallbacks(before);
        throw;
    }
    // The cached measurement is keyed by font and range alone, so a change of fallbacks has to
    // drop it by hand.
    FMeasured.reset();
    UpdateStatus();
    UpdateTitle();
}

void TFMain::BtnAlphaClick() {
    // The window works directly on GlyphBitmap and on the edits in FSettings.Glyphs, so hand edits
    // are part of the settings as soon as they are made and need no copying back.
    TRangeWindow alpha(this, GlyphBitmap->Font(), GlyphBitmap.get(), FConversion->FirstChar,
                       FConversion->LastChar, FGridGlyphs, &FSettings.Glyphs);
    // Taken back from the grid so that the next opening can be given the same glyphs.
    FGridGlyphs = alpha.PBox->GridGlyphs();
    connect(&alpha, &TRangeWindow::CompareRequested, this, [this, &alpha] {
        Guard([this, &alpha] {
            const auto [first, last] = alpha.Range();
            TCompareWindow compare(&alpha, GlyphBitmap->Font(), GlyphBitmap->Sources(), first, last,
                                   GlyphBitmap->Rendering());
            FDialogs.ShowModal(compare);
            // Signals are not blocked here, so Changed can reach RenderingChange and update
            // GlyphBitmap before the grid is pointed at it and repainted.
            GrpRendering->SetRendering(compare.Rendering());
            alpha.PBox->SetCanvas(GlyphBitmap.get());
            alpha.PBox->update();
        });
    });
    connect(&alpha, &TRangeWindow::MapChanged, this, [this] {
        FMeasured.reset();
        UpdateTitle();
    });
    connect(&alpha, &TRangeWindow::EditsChanged, this, [this] {
        UpdateStatus();
        UpdateTitle();
    });
    FDialogs.ShowModal(alpha);
    // The range is taken over however the window was closed; there is no separate cancel path.
    const auto [first, last] = alpha.Range();
    FConversion->FirstChar = first;
    FConversion->LastChar = last;
}

void TFMain::BtnGenClick() {
    // A snapshot: an output name chosen below goes into this copy, and into FSettings only when a
    // project is open.
    TSettings settings = Settings();
    // A project that names its output file is written there; otherwise (standard output too) the
    // output is asked for, and an open project keeps it.
    if (settings.Output.empty() || settings.Output == "-") {
        if (!DlgSave.Execute(this))
            return;
        settings.Output = DlgSave.FileName;
        if (!FProjectPath.empty()) {
            FSettings.Output = settings.Output;
            UpdateTitle();
        }
    }
    // Progress is measured against twice the glyph count, so 224 glyphs give a total of 448.
    FJobTotal = 2 * FConversion->GlyphCount();
    // The window outlives the thread, which it joins before it goes.
    auto finished = [this] {
        // The callback runs on the worker thread. The queued call moves the poll to the window's
        // thread, where widgets may be touched.
        QMetaObject::invokeMethod(
            this, [this] { PollConversion(); }, Qt::QueuedConnection);
    };
    FJobPath = settings.Output;
    FJob = std::make_unique<TGenerateThread>(TConvertRequest{settings, FProjectPath, {}, {}},
                                             CanvasFactory, finished);
    SetConverting(true);
    FProgress = FDialogs.ShowProgress(
        this, "Writing " + std::filesystem::path(FJobPath).filename().string());
    // A short conversion may already be over. This poll then takes FJob away, and the timer is not
    // started for nothing.
    PollConversion();
    if (FJob)
        FPoll.start();
}

void TFMain::BtnCompareClick() {
    TCompareWindow compare(this, GlyphBitmap->Font(), GlyphBitmap->Sources(),
                           FConversion->FirstChar, FConversion->LastChar, GlyphBitmap->Rendering());
    FDialogs.ShowModal(compare);
    GrpRendering->SetRendering(compare.Rendering());
}

void TFMain::RenderingChange() {
    GlyphBitmap->SetFont(GlyphBitmap->Font(), GlyphBitmap->Sources(), GrpRendering->Rendering());
    FMeasured.reset();
}

// Reached from the timer, from the thread's queued callback and directly from BtnGenClick, so a
// call can arrive after the job has been collected; the first test makes that harmless.
void TFMain::PollConversion() {
    if (!FJob)
        return;
    // Update returning false means the user cancelled. The job is merely asked to stop, and
    // polling goes on until it has.
    if (FProgress && !FProgress->Update(FJob->Done(), FJobTotal))
        FJob->Cancel();
    if (!FJob->Finished())
        return;
    FPoll.stop();
    // FJob must be empty before close or a message box runs: closeEvent would otherwise see a job
    // still under way and refuse again. The local pointer keeps the job alive until its result has
    // been read.
    const std::unique_ptr<TGenerateThread> job = std::move(FJob);
    FProgress.reset();
    SetConverting(false);
    if (FCloseWhenStopped) {
        FCloseWhenStopped = false;
        close();
        return;
    }
    Guard([this, &job] {
        try {
            // Throws whatever stopped the thread. The kinds caught below get their own message;
            // others pass on to Guard.
            const TGenerateResult result = job->Result();
            FConversion->CharWidth = result.CharWidth;
            FConversion->CharHeight = result.CharHeight;
            ShowWritten(FJobPath, result, job->Warnings());
        } catch (const TCancelledError&) {
            // The user asked for it: nothing to report.
        } catch (const TSymbolError& error) {
            FDialogs.MessageBox(this, error.what(), "Error", ErrorDetail(error));
        } catch (const TUsageError& error) {
            FDialogs.MessageBox(this, ErrorText(error), "Error", ErrorDetail(error));
        } catch (const TFileError& error) {
            FDialogs.MessageBox(this, error.what(), "Error", ErrorDetail(error));
        }
    });
}

// Ends a job without reporting it. Resetting FJob cancels and joins the thread, and a poll already
// queued then finds no job.
void TFMain::StopConversion() {
    if (!FJob)
        return;
    FPoll.stop();
    FJob.reset();
    FProgress.reset();
    SetConverting(false);
}

// Also called with false when nothing was running, to bring the buttons in line with FFontChosen:
// three of them need a chosen font, even though the canvas has a default one from the start.
void TFMain::SetConverting(bool converting) {
    BtnFont->setEnabled(!converting);
    BtnAlpha->setEnabled(!converting && FFontChosen);
    BtnGen->setEnabled(!converting && FFontChosen);
    BtnCompare->setEnabled(!converting && FFontChosen);
    GrpRendering->setEnabled(!converting);
    for (QAction* action : {ActNew, ActOpen, ActSave, ActSaveAs, ActGenerate})
        action->setEnabled(!converting);
}

TSettings TFMain::Settings() const {
    // FSettings supplies what has no control here, such as the output name, the size unit and the
    // hand edits; the lines below overlay the live values.
    TSettings settings = FSettings;
    settings.Font = GlyphBitmap->Font();
    settings.FirstChar = FConversion->FirstChar;
    settings.LastChar = FConversion->LastChar;
    // The radio index is used as the enumerator's value, so the item order given in the
    // constructor and the order of TMode have to agree. The same holds for TStorage.
    settings.Mode = static_cast<TMode>(RGMode->ItemIndex());
    settings.Storage = static_cast<TStorage>(RGMem->ItemIndex());
    settings.Rendering = GrpRendering->Rendering();
    settings.Map = GlyphBitmap->Sources().Map;
    settings.Fallbacks = GlyphBitmap->Sources().Fallbacks;
    return settings;
}

bool TFMain::Modified() const {
    // Without a project there is nothing to save to, so the window never counts as modified. Whole
    // settings are compared, so undoing a change by hand clears the mark.
    return !FProjectPath.empty() && !(Settings() == FSaved);
}

void TFMain::ApplySettings(const TSettings& settings) {
    // Done first because it can throw, for instance over a font that is missing; the controls and
    // FSettings then still hold their old values.
    GlyphBitmap->SetFont(settings.Font, CharSources(settings), settings.Rendering);
    GBFallback->SetFallbacks(settings.Fallbacks);
    {
        // Without the blocker, Changed would run RenderingChange and refresh status and title
        // while FSettings and the range are still the old ones.
        const QSignalBlocker blocker(GrpRendering);
        GrpRendering->SetRendering(settings.Rendering);
    }
    FMeasured.reset();
    FSettings = settings;
    FConversion->FirstChar = settings.FirstChar;
    FConversion->LastChar = settings.LastChar;
    RGMode->SetItemIndex(static_cast<int>(settings.Mode));
    RGMem->SetItemIndex(static_cast<int>(settings.Storage));
    FFontChosen = true;
    SetConverting(false);
    UpdateStatus();
}

// Returns false when the user backs out or the project cannot be read or applied. The project path
// is set after success, so a failed open keeps the current one.
bool TFMain::OpenProject(const std::string& path) {
    if (!AskToSave())
        return false;
    try {
        ApplySettings(ReadProject(path));
    } catch (const TRaskeltError& error) {
        FDialogs.MessageBox(this, error.what(), "Error", ErrorDetail(error));
        return false;
    }
    FProjectPath = path;
    // Read back from the window rather than taken from the file, so that a value the controls hold
    // differently does not mark a fresh project as modified.
    FSaved = Settings();
    UpdateTitle();
    AddRecent(path);
    return true;
}

void TFMain::FileNew() {
    if (!AskToSave())
        return;
    FProjectPath.clear();
    FSettings = TSettings{};
    FMeasured.reset();
    // Has to precede SetConverting, which decides from it whether the buttons are enabled.
    FFontChosen = false;
    FormCreate();
    GBFallback->SetFallbacks({});
    RGMode->SetItemIndex(0);
    RGMem->SetItemIndex(0);
    SetConverting(false);
    // UpdateStatus does nothing without a chosen font, so the old text has to be hidden here.
    LblStatus->hide();
    UpdateTitle();
}

void TFMain::FileOpen() {
    std::string path = FProjectPath;
    if (FDialogs.ExecuteOpenProject(this, path))
        OpenProject(path);
}

bool TFMain::FileSave() {
    if (FProjectPath.empty())
        return FileSaveAs();
    const TSettings settings = Settings();
    // If writing fails this throws, FSaved stays as it was and the project remains marked as
    // modified.
    Convert({settings, FProjectPath, FProjectPath, {}});
    FSaved = settings;
    UpdateTitle();
    return true;
}

bool TFMain::FileSaveAs() {
    std::string path = FProjectPath;
    if (!FDialogs.ExecuteSaveProject(this, path))
        return false;
    const TSettings settings = Settings();
    Convert({settings, FProjectPath, path, {}});
    // The window moves to the new path after the write has succeeded; until then it still belongs
    // to the old project.
    FProjectPath = path;
    FSaved = settings;
    UpdateTitle();
    AddRecent(path);
    return true;
}

void TFMain::HelpAbout() {
    FDialogs.ShowAbout(this, "About Raskelt",
                       "Raskelt " RASKELT_VERSION "\n\nTurns the characters of a font into one-bit "
                       "glyph bitmaps and writes them as a C table.");
}

// True means the caller may go on and drop the present settings. Cancelling, backing out of a save
// and a failed save all give false.
bool TFMain::AskToSave() {
    if (!Modified())
        return true;
    switch (
        FDialogs.AskSaveChanges(this, std::filesystem::path(FProjectPath).filename().string())) {
    case TSaveChanges::Save:
        try {
            // Errors are caught here because closeEvent calls this outside Guard.
            return FileSave();
        } catch (const TRaskeltError& error) {
            FDialogs.MessageBox(this, error.what(), "Error", ErrorDetail(error));
            return false;
        }
    case TSaveChanges::Discard:
        return true;
    case TSaveChanges::Cancel:
        break;
    }
    return false;
}

void TFMain::UpdateTitle() {
    if (FProjectPath.empty()) {
        setWindowTitle("Raskelt");
        setWindowModified(false);
        return;
    }
    // Qt replaces "[*]" with its modified mark or with nothing, depending on setWindowModified, so
    // the title with the placeholder is set first.
    setWindowTitle(QString::fromStdString(std::filesystem::path(FProjectPath).filename().string()) +
                   "[*] - Raskelt");
    setWindowModified(Modified());
}

namespace {

// Keys of what the window remembers.
const char* const KeyPosition = "window/position";
const char* const KeySettings = "window/settings";     // a project's text with absolute paths
const char* const KeyLastOutput = "window/lastOutput"; // the save dialog's last choice
const char* const KeyRecent = "projects/recent";
constexpr int RecentCount = 8;

} // namespace

void TFMain::Remember() const {
    QSettings memory;
    memory.setValue(KeyPosition, pos());
    memory.setValue(KeyLastOutput, QString::fromStdString(DlgSave.FileName));
    // An open project lives in its own file, and without a chosen font there is nothing worth
    // keeping; settings stored earlier then stay as they are.
    if (!FProjectPath.empty() || !FFontChosen)
        return;
    TSettings settings = Settings();
    // The output name is left out, so a restored session asks where to write.
    settings.Output.clear();
    try {
        memory.setValue(KeySettings, QString::fromStdString(ProjectText(settings, "/")));
    } catch (const TProjectError&) {
        // Settings JSON cannot hold are not kept.
    }
}

// FProjectPath stays empty, so restored settings count as no project and do not raise the question
// about saving.
void TFMain::Recall() {
    QSettings memory;
    if (memory.contains(KeyPosition))
        move(memory.value(KeyPosition).toPoint());
    DlgSave.FileName = memory.value(KeyLastOutput).toString().toStdString();
    UpdateRecentMenu();
    const std::string text = memory.value(KeySettings).toString().toStdString();
    if (text.empty())
        return;
    try {
        ApplySettings(ParseProject(text, "/"));
    } catch (const TRaskeltError&) {
        // A font that is gone since: the window starts as it would without memory.
    }
}

void TFMain::AddRecent(const std::string& path) {
    std::error_code error;
    // The path is made absolute and its dots are resolved, so "/a/./b" and "/a/b" share one entry.
    // Symbolic links are not followed.
    const QString absolute =
        QString::fromStdString(std::filesystem::absolute(path, error).lexically_normal().string());
    QSettings memory;
    QStringList recent = memory.value(KeyRecent).toStringList();
    // Removing before prepending moves a known project to the front without a duplicate. With
    // eight other entries in the list, the ninth and oldest drops off.
    recent.removeAll(absolute);
    recent.prepend(absolute);
    while (recent.size() > RecentCount)
        recent.removeLast();
    memory.setValue(KeyRecent, recent);
    UpdateRecentMenu();
}

void TFMain::RemoveRecent(const std::string& path) {
    QSettings memory;
    QStringList recent = memory.value(KeyRecent).toStringList();
    // The path comes from the menu, which shows the stored text, so an exact match finds the
    // entry.
    recent.removeAll(QString::fromStdString(path));
    memory.setValue(KeyRecent, recent);
    UpdateRecentMenu();
}

void TFMain::UpdateRecentMenu() {
    MnuRecent->clear();
    const QStringList recent = QSettings().value(KeyRecent).toStringList();
    for (const QString& path : recent)
        MnuRecent->addAction(path, this, [this, path = path.toStdString()] {
            // An entry goes when its file no longer exists. One that failed for another reason, or
            // whose opening the user cancelled, stays.
            if (!OpenProject(path) && !std::filesystem::exists(path))
                RemoveRecent(path);
        });
    MnuRecent->setEnabled(!recent.isEmpty());
}

void TFMain::FitHeight() {
    // QRect's bottom is top plus height minus 1. A label at 333 that is 17 high has its bottom at
    // 349, which makes the form 354 high. A hidden label still counts, so its space is reserved
    // from the start.
    FForm->resize(458, LblStatus->geometry().bottom() + 5);
    resize(458, FForm->geometry().bottom() + 1);
}

void TFMain::UpdateStatus() {
    if (!FFontChosen)
        return;
    const TFont& font = GlyphBitmap->Font();
    const int first = FConversion->FirstChar;
    const int last = FConversion->LastChar;
    // Measuring is repeated when font or range differ from the cached ones; whatever else affects
    // the cell has to reset FMeasured. The storage mode is left out because it enters below, in
    // the byte count.
    if (!FMeasured || FMeasured->Font != font || FMeasured->FirstChar != first ||
        FMeasured->LastChar != last) {
        TMeasured measured{font, first, last, {}, {}, {}};
        try {
            measured.Cell = MeasureRange(*GlyphBitmap, first, last);
        } catch (const TRaskeltError& error) {
            // A failure is cached like a result, so a range that cannot be measured is not tried
            // again at each refresh. The short reason is for the label, the full text for its
            // tooltip.
            measured.Error = ErrorText(error);
            measured.Summary = error.Reason().empty() ? error.what() : error.Reason();
        } catch (const std::exception& error) {
            measured.Error = measured.Summary = error.what();
        }
        FMeasured = measured;
    }
    if (!FMeasured->Error.empty()) {
        SetStatus(LblStatus->fontMetrics().elidedText(QString::fromStdString(FMeasured->Summary),
                                                      Qt::ElideRight, LblStatus->width()),
                  QString::fromStdString(FMeasured->Error));
    } else {
        const auto mode = static_cast<TMode>(RGMode->ItemIndex());
        const int glyphs = FConversion->GlyphCount();
        const std::uint64_t bytes = TableBytes(FMeasured->Cell, glyphs, mode);
        const QFontMetrics metrics = LblStatus->fontMetrics();
        QStringList lines = {
            StatusText(metrics, LblStatus->width(), FMeasured->Cell, glyphs, bytes)};
        // With an unlimited width StatusText returns its longest wording, so the tooltip shows
        // what the label may have shortened.
        QStringList full = {
            StatusText(metrics, std::numeric_limits<int>::max(), FMeasured->Cell, glyphs, bytes)};
        for (const std::string& line : EditLines(FSettings.Glyphs, first, last, FMeasured->Cell)) {
            lines.append(metrics.elidedText(Sentence(line), Qt::ElideRight, LblStatus->width()));
            full.append(Sentence(line));
        }
        // A bitmap font given rendering choices says that it ignores them.
        if (GlyphBitmap->IgnoresRendering()) {
            const QString ignored =
                QString::fromStdString(RenderingIgnored(GlyphBitmap->RenderedFont().Name));
            // Not elided, unlike the edit lines: the label wraps it and SetStatus makes room.
            lines.append(ignored);
            full.append(ignored);
        }
        SetStatus(lines.join('\n'), full.join('\n'));
    }
}

void TFMain::ShowWritten(const std::string& path, const TGenerateResult& result,
                         const std::vector<std::string>& warnings) {
    const QFontMetrics metrics = LblStatus->fontMetrics();
    const TExtent cell{result.CharWidth, result.CharHeight};
    const QString name = QString::fromStdString(std::filesystem::path(path).filename().string());
    QStringList lines = {
        metrics.elidedText("Wrote " + name, Qt::ElideMiddle, LblStatus->width()),
        StatusText(metrics, LblStatus->width(), cell, result.Glyphs, result.TableBytes)};
    QStringList full = {"Wrote " + QString::fromStdString(path),
                        StatusText(metrics, std::numeric_limits<int>::max(), cell, result.Glyphs,
                                   result.TableBytes)};
    for (const std::string& warning : warnings) {
        lines.append(Sentence(warning));
        full.append(Sentence(warning));
    }
    SetStatus(lines.join('\n'), full.join('\n'));
}

void TFMain::SetStatus(const QString& text, const QString& toolTip) {
    LblStatus->setText(text);
    LblStatus->setToolTip(toolTip);
    // Asked after the text is set, since the wrapped height depends on it. The font height is the
    // lower bound, so an empty text still keeps one line.
    const int height =
        std::max(LblStatus->fontMetrics().height(), LblStatus->heightForWidth(LblStatus->width()));
    LblStatus->resize(LblStatus->width(), height + 2);
    // Reads the label's geometry, so it has to follow the resize.
    FitHeight();
    LblStatus->show();
}

} // namespace Raskelt
