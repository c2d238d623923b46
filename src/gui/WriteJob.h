#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QObject>

#include "Generate.h"
#include "Settings.h"

class QThread;

namespace Raskelt {

class IGlyphCanvas;

// Makes a glyph canvas set to the font and the rendering choices; called on the thread that
// draws on it.
using TCanvasFactory =
    std::function<std::unique_ptr<IGlyphCanvas>(const TFont&, const TRendering&)>;

// A TGlyphCanvas set to the font and the choices.
std::unique_ptr<IGlyphCanvas> MakeGlyphCanvas(const TFont& font, const TRendering& rendering = {});

// The font source file of some settings written on a thread of its own, with a glyph canvas of
// its own; Progress and Finished arrive queued on the thread that started it.
class TWriteJob final : public QObject {
    Q_OBJECT
public:
    TWriteJob(const TSettings& settings, TCanvasFactory makeCanvas, QObject* parent = nullptr);
    // Cancels the write and waits for its thread.
    ~TWriteJob() override;

    // Asks the write to stop at its next step; it then leaves the target as it was.
    void Cancel() { FCancel.store(true, std::memory_order_relaxed); }
    // After Finished: what was written, or throws what the write threw (TCancelledError when
    // cancelled).
    TGenerateResult Result() const;
    // After Finished: the warnings of the written file, for codes the font lacks or the cell
    // cuts.
    const std::vector<std::string>& Warnings() const { return FWarnings; }
    const TSettings& Settings() const { return FSettings; }

signals:
    // done of total steps are finished; a later report replaces one not yet delivered.
    void Progress(int done, int total);
    // The thread has nothing more to do.
    void Finished();

private:
    void Run(const TCanvasFactory& makeCanvas);
    // Posts the latest progress unless a post is still on its way.
    void Report(int done, int total);

    TSettings FSettings;
    std::atomic<bool> FCancel{false};
    std::atomic<int> FDone{0};
    std::atomic<int> FTotal{0};
    std::atomic<bool> FReportPending{false};
    TGenerateResult FResult;
    std::vector<std::string> FWarnings;
    std::exception_ptr FError;
    QThread* FThread;
};

} // namespace Raskelt
