#include "WriteJob.h"

#include <QThread>

#include "CharMap.h"
#include "Errors.h"
#include "GlyphCanvas.h"
#include "GlyphCheck.h"
#include "GlyphEdits.h"

namespace Raskelt {

std::unique_ptr<IGlyphCanvas> MakeGlyphCanvas(const TFont& font, const TRendering& rendering) {
    auto canvas = std::make_unique<TGlyphCanvas>();
    canvas->SetFont(font, {}, rendering);
    return canvas;
}

TWriteJob::TWriteJob(const TSettings& settings, TCanvasFactory makeCanvas, QObject* parent)
    : QObject(parent), FSettings(settings) {
    FThread = QThread::create([this, makeCanvas = std::move(makeCanvas)] { Run(makeCanvas); });
    // Emitted on the job's thread, delivered on this object's.
    connect(FThread, &QThread::finished, this, [this] {
        FThread->wait();
        emit Finished();
    });
    FThread->start();
}

TWriteJob::~TWriteJob() {
    Cancel();
    FThread->wait();
    delete FThread;
}

TGenerateResult TWriteJob::Result() const {
    if (FError)
        std::rethrow_exception(FError);
    return FResult;
}

void TWriteJob::Report(int done, int total) {
    FDone.store(done, std::memory_order_relaxed);
    FTotal.store(total, std::memory_order_relaxed);
    if (FReportPending.exchange(true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            FReportPending.store(false);
            emit Progress(FDone.load(std::memory_order_relaxed),
                          FTotal.load(std::memory_order_relaxed));
        },
        Qt::QueuedConnection);
}

void TWriteJob::Run(const TCanvasFactory& makeCanvas) {
    try {
        const TSettings& settings = FSettings;
        const std::unique_ptr<IGlyphCanvas> canvas = makeCanvas(settings.Font, settings.Rendering);
        // The map and the fallbacks come on top of the font that the factory set.
        const TCharSources sources = CharSources(settings);
        if (auto* glyphs = dynamic_cast<TGlyphCanvas*>(canvas.get());
            glyphs && !(sources == TCharSources()))
            glyphs->SetFont(settings.Font, sources, settings.Rendering);
        FResult = Generate(*canvas, settings, [this](int done, int total) {
            Report(done, total);
            return !FCancel.load(std::memory_order_relaxed);
        });
        const TExtent cell{FResult.CharWidth, FResult.CharHeight};
        const TGlyphEdits& edits = settings.Glyphs;
        TEditedCanvas edited(*canvas, edits);
        std::vector<TGlyphCheck> checks =
            CheckGlyphs(edited, settings.FirstChar, settings.LastChar, cell);
        MarkEdited(checks, edits);
        FWarnings = FallbackLines(*canvas, settings.FirstChar, settings.LastChar);
        for (const std::string& line :
             GlyphWarnings(checks, canvas->RenderedFont().Name, !settings.Fallbacks.empty()))
            FWarnings.push_back(line);
        if (const auto misfits = MisfitEdits(edits, settings.FirstChar, settings.LastChar, cell);
            !misfits.empty())
            FWarnings.push_back(MisfitWarning(misfits, cell));
    } catch (...) {
        FError = std::current_exception();
    }
}

} // namespace Raskelt
