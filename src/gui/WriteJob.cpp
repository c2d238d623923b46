/*
 * Runs one conversion on a thread of its own and brings its progress and outcome back to the
 * thread of the job object. The worker leaves its newest numbers under FReportLock and posts a
 * queued signal, on which TellProgress takes them and emits Progress. Run keeps the report or the
 * exception in a member, which Report returns or rethrows once Finished was emitted.
 */
#include "WriteJob.h"

#include <utility>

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
    // Started last, so that no signal of the thread comes before its connection.
    FThread->start();
}

TWriteJob::~TWriteJob() {
    Cancel();
    // The thread works on this object's members, so they must outlive it.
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

void TWriteJob::PostProgress(std::int64_t done, std::int64_t total) {
    bool pending = false;
    {
        const std::lock_guard lock(FReportLock);
        // A total of 0 would overwrite a count not yet told, so that count is set aside: with 40
        // of 100 pending and then 0 of 0, TellProgress emits 40 of 100 first, then 0 of 0.
        if (FReportPending && total == 0 && FTotal > 0)
            FCountBeforeBusy.emplace(FDone, FTotal);
        FDone = done;
        FTotal = total;
        pending = std::exchange(FReportPending, true);
    }
    // One signal is under way at a time; later numbers only replace those it will fetch.
    if (!pending)
        emit ProgressPosted();
}

void TWriteJob::TellProgress() {
    std::int64_t done = 0;
    std::int64_t total = 0;
    std::optional<std::pair<std::int64_t, std::int64_t>> count;
    {
        const std::lock_guard lock(FReportLock);
        FReportPending = false;
        done = FDone;
        total = FTotal;
        count = std::exchange(FCountBeforeBusy, std::nullopt);
    }
    if (count)
        emit Progress(count->first, count->second);
    emit Progress(done, total);
}

void TWriteJob::Run(const TCanvasFactory& makeCanvas) {
    try {
        const TSettings& settings = FRequest.Settings;
        const std::unique_ptr<IGlyphCanvas> canvas = makeCanvas(settings.Font, settings.Rendering);
        FReport = Convert(FRequest, *canvas, [this](std::int64_t done, std::int64_t total) {
            PostProgress(done, total);
            return !FCancel.load(std::memory_order_relaxed);
        });
    } catch (...) {
        // An exception leaving the thread's function would end the program, so it is carried over
        // to Report.
        FError = std::current_exception();
    }
    FRanOut.store(true, std::memory_order_release);
}

} // namespace Raskelt
