#include "GenerateAction.h"

#include <filesystem>
#include <limits>

#include "CoreTexts.h"
#include "Dialogs.h"
#include "Document.h"
#include "ErrorText.h"
#include "StatusLine.h"

namespace Raskelt {

bool TSaveDialog::Execute(QWidget* parent, const std::function<void(const std::string&)>& check) {
    std::string name = FileName;
    for (;;) {
        if (!FDialogs->ExecuteSave(parent, name))
            return false;
        try {
            if (check)
                check(name);
        } catch (...) {
            FileName = name;
            throw;
        }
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

TGenerateAction::TGenerateAction(TDocument& document, IDialogs& dialogs, TSaveDialog& save,
                                 TStatusLine& status, QWidget* window)
    : QObject(window), FDocument(document), FDialogs(dialogs), FSave(save), FStatus(status),
      FWindow(window) {}

TGenerateAction::~TGenerateAction() {
    FProgress.reset(); // its Cancel button names the job
    FJob.reset();
}

void TGenerateAction::Run(const TCanvasFactory& makeCanvas) {
    const TSettings current = FDocument.Settings();
    // A project that names its output file is written there; otherwise (standard output too) the
    // output is asked for, and an open project keeps it once it is known not to overlap.
    const bool asked = current.Output.empty() || current.Output == "-";
    TConvertRequest request{current, FDocument.ProjectPath(), {}, {}, {}};
    // Files that would overlap are told before the write starts, and before a chosen file that
    // would be refused is offered for replacing.
    try {
        if (asked) {
            const auto check = [request](const std::string& output) {
                TConvertRequest chosen = request;
                chosen.Settings.Output = output;
                CheckFiles(chosen);
            };
            if (!FSave.Execute(FWindow, check))
                return;
            request.Settings.Output = FSave.FileName;
        }
        CheckFiles(request);
    } catch (...) {
        ShowError(std::current_exception());
        return;
    }
    const TSettings& settings = request.Settings;
    FAsked = asked;
    if (asked && !FDocument.ProjectPath().empty())
        FDocument.SetOutput(settings.Output);
    FQuiet = false;
    FJob = std::make_unique<TWriteJob>(request, makeCanvas);
    connect(FJob.get(), &TWriteJob::Progress, this, &TGenerateAction::Progress);
    connect(FJob.get(), &TWriteJob::Finished, this, &TGenerateAction::Finished);
    emit BusyChanged(true);
    const std::string name = std::filesystem::path(settings.Output).filename().string();
    // The cancel reaches the job the moment it is pressed: the job may be past its last report,
    // syncing its files, and still stops before the first rename.
    TWriteJob* job = FJob.get();
    FProgress = FDialogs.ShowProgress(
        FWindow, tr("Writing %1").arg(QString::fromStdString(name)).toStdString(),
        [job] { job->Cancel(); });
    Progress(0, 0); // no count until the cell is measured
}

void TGenerateAction::Stop() {
    if (!FJob)
        return;
    FQuiet = true;
    FJob->Cancel();
}

void TGenerateAction::Progress(qint64 done, qint64 total) {
    // A bar counts in int: beyond that, in coarser steps of the same share.
    while (total > std::numeric_limits<int>::max()) {
        done /= 2;
        total /= 2;
    }
    if (FJob && FProgress && !FProgress->Update(static_cast<int>(done), static_cast<int>(total)))
        FJob->Cancel();
}

void TGenerateAction::Finished() {
    // The job is in the middle of its own signal: it goes once that is over.
    TWriteJob* job = FJob.release();
    job->setParent(this);
    job->deleteLater();
    FProgress.reset();
    if (!FQuiet) {
        try {
            FStatus.ShowWritten(job->Request().Settings.Output, job->Report());
            if (FAsked)
                FSave.Written();
        } catch (const TCancelledError&) {
            FStatus.ShowCancelled(job->Request().Settings.Output);
        } catch (...) {
            // A folder that took no file is not offered again (nor /proc, whose files Qt's
            // chooser would block on).
            if (FAsked)
                FSave.Failed();
            ShowError(std::current_exception());
        }
    }
    emit BusyChanged(false);
}

void TGenerateAction::ShowError(const std::exception_ptr& error) {
    const std::string problem = tr("Error").toStdString();
    try {
        std::rethrow_exception(error);
    } catch (const TSymbolError& error) {
        FDialogs.MessageBox(FWindow, TranslatedWhat(error), problem, TranslatedDetail(error));
    } catch (const TUsageError& error) {
        // Found before anything was written: the files would overlap. The one line names the
        // path and the reason already.
        FDialogs.MessageBox(FWindow, TranslatedErrorText(error), problem, {});
    } catch (const TFileError& error) {
        FDialogs.MessageBox(FWindow, TranslatedWhat(error), problem, TranslatedDetail(error));
    } catch (const TRaskeltError& error) {
        // A font that cannot be read is the font's problem, not the file's.
        FDialogs.MessageBox(FWindow, TranslatedWhat(error), tr("Raskelt").toStdString(),
                            TranslatedDetail(error));
    } catch (const std::exception& error) {
        FDialogs.MessageBox(FWindow, error.what(), tr("Raskelt").toStdString(), {});
    }
}

} // namespace Raskelt
