#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QObject>

#include "Convert.h"

class QThread;

namespace Raskelt {

class IGlyphCanvas;

// Makes a glyph canvas set to the font and the rendering choices; called on the thread that
// draws on it.
using TCanvasFactory =
    std::function<std::unique_ptr<IGlyphCanvas>(const TFont&, const TRendering&)>;

// A TGlyphCanvas set to the font and the choices.
std::unique_ptr<IGlyphCanvas> MakeGlyphCanvas(const TFont& font, const TRendering& rendering = {});

// One conversion of the core run on a thread of its own, with a glyph canvas of its own; Progress
// and Finished arrive queued on the thread that started it.
class TWriteJob final : public QObject {
    Q_OBJECT
public:
    TWriteJob(const TConvertRequest& request, TCanvasFactory makeCanvas, QObject* parent = nullptr);
    // Cancels the write and waits for its thread.
    ~TWriteJob() override;

    // Asks the write to stop at its next step; it then leaves the target as it was.
    void Cancel() { FCancel.store(true, std::memory_order_relaxed); }
    // After Finished: the conversion's report, or throws what it threw (TCancelledError when
    // cancelled).
    const TConvertReport& Report() const;
    const TConvertRequest& Request() const { return FRequest; }

signals:
    // done of total bytes are written, 0 of 0 while no count is known (see TProgress); a later
    // report replaces one not yet delivered, but the last count before 0 of 0 is always told.
    void Progress(qint64 done, qint64 total);
    // The thread has nothing more to do.
    void Finished();
    // Emitted on the job's thread: a progress report waits to be told on this object's.
    void ProgressPosted();

private:
    void Run(const TCanvasFactory& makeCanvas);
    // Posts the latest progress unless a post is still on its way.
    void PostProgress(std::int64_t done, std::int64_t total);
    // Tells the latest progress posted.
    void TellProgress();

    TConvertRequest FRequest;
    std::atomic<bool> FCancel{false};
    std::mutex FReportLock; // the latest report, told whole
    std::int64_t FDone = 0;
    std::int64_t FTotal = 0;
    std::optional<std::pair<std::int64_t, std::int64_t>> FCountBeforeBusy;
    bool FReportPending = false;
    TConvertReport FReport;
    std::exception_ptr FError;
    // Set by the job's thread once FReport or FError holds the outcome: the hand-over in plain
    // C++, seen as such by ThreadSanitizer, which cannot see inside QThread::wait.
    std::atomic<bool> FRanOut{false};
    QThread* FThread;
};

} // namespace Raskelt
