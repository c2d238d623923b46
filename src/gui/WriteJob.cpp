/*
 * Runs one conversion on its own thread and brings the outcome back to the thread of the job
 * object. Progress travels through atomics and a queued signal; the report or the exception is
 * written before FRanOut is released and read after it is acquired. The destructor cancels and
 * waits, so the thread cannot outlive the members it uses.
 */
#include "WriteJob.h"

#include <QThread>

#include "GlyphCanvas.h"

namespace Raskelt {

std::unique_ptr<IGlyphCanvas> MakeGlyphCanvas(const TFont& font, const TRendering& rendering) {
    auto canvas = std::make_unique<TGlyphCanvas>();
    canvas->SetFont(font, {}, rendering);
    return canvas;
}

TWriteJob::TWriteJob(const TConvertRequest& request, TCanvasFactory makeCanvas, QObject* parent)
    : QObject(parent), FRequest(request) {
    FThread = QThread::create([this, makeCanvas = std::move(makeCanvas)] { Run(makeCanvas); });
    // Emitted on the job's thread, delivered on this object's.
    connect(this, &TWriteJob::ProgressPosted, this, &TWriteJob::TellProgress, Qt::QueuedConnection);
    connect(FThread, &QThread::finished, this, [this] {
        FThread->wait();
        emit Finished();
    });
    FThread->start();
}

TWriteJob::~TWriteJob() {
    Cancel();
    FThread->wait();
    FRanOut.load(std::memory_order_acquire); // the members the thread wrote are ours again
    delete FThread;
}

const TConvertReport& TWriteJob::Report() const {
    // Pairs with the release at the end of Run: the thread has finished before Finished.
    FRanOut.load(std::memory_order_acquire);
    if (FError)
        std::rethrow_exception(FError);
    return FReport;
}

void TWriteJob::PostProgress(int done, int total) {
    FDone.store(done, std::memory_order_relaxed);
    FTotal.store(total, std::memory_order_relaxed);
    // Posts at 1, 2 and 3 before delivery emit one signal, which then tells 3.
    if (!FReportPending.exchange(true))
        emit ProgressPosted();
}

void TWriteJob::TellProgress() {
    // Cleared before the counts are read: a post arriving in between emits a new signal. Clearing
    // afterwards could swallow the last report.
    FReportPending.store(false);
    emit Progress(FDone.load(std::memory_order_relaxed), FTotal.load(std::memory_order_relaxed));
}

void TWriteJob::Run(const TCanvasFactory& makeCanvas) {
    try {
        const TSettings& settings = FRequest.Settings;
        const std::unique_ptr<IGlyphCanvas> canvas = makeCanvas(settings.Font, settings.Rendering);
        FReport = Convert(FRequest, *canvas, [this](int done, int total) {
            PostProgress(done, total);
            return !FCancel.load(std::memory_order_relaxed);
        });
    } catch (...) {
        // An exception leaving the thread's function would end the program; it is kept for Report
        // to throw again.
        FError = std::current_exception();
    }
    FRanOut.store(true, std::memory_order_release);
}

} // namespace Raskelt
