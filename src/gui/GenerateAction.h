#pragma once

#include <functional>

#include <memory>
#include <string>

#include <QObject>

#include "WriteJob.h"

class QWidget;

namespace Raskelt {

class IDialogs;
class IProgress;
class TDocument;
class TStatusLine;

// The save chooser of the main window; it offers the last chosen path again.
class TSaveDialog {
public:
    explicit TSaveDialog(IDialogs& dialogs) : FDialogs(&dialogs) {}
    std::string FileName;
    // True when the user confirmed a path, which is then in FileName. A chosen path that check
    // refuses (by throwing) is refused before the user is asked to replace it: the exception
    // leaves Execute with the path in FileName.
    bool Execute(QWidget* parent, const std::function<void(const std::string&)>& check = {});
    // The write to FileName failed: the next opening offers the last path written instead, whose
    // folder took a file.
    void Failed() { FileName = FWritten; }
    // The write to FileName succeeded.
    void Written() { FWritten = FileName; }

private:
    IDialogs* FDialogs;
    std::string FWritten; // the last path written, or empty
};

// "3. Generate File": asks for the output when the document names none, writes the document's
// conversion on a thread of its own behind a progress box, and shows what it wrote in the status
// line or why it could not in a message box.
class TGenerateAction final : public QObject {
    Q_OBJECT
public:
    TGenerateAction(TDocument& document, IDialogs& dialogs, TSaveDialog& save, TStatusLine& status,
                    QWidget* window);
    // Cancels a write under way and waits for it.
    ~TGenerateAction() override;

    // Starts the write, drawing on canvases of the factory; nothing when the user cancels the
    // save chooser or the files would overlap.
    void Run(const TCanvasFactory& makeCanvas);
    // True while a file is being written.
    bool Busy() const { return FJob != nullptr; }
    // Asks the write under way to stop, leaving its target as it was; it reports nothing then.
    void Stop();

signals:
    // A write started or ended.
    void BusyChanged(bool busy);

private:
    void Progress(qint64 done, qint64 total);
    void Finished();
    // Shows a write's error in its message box.
    void ShowError(const std::exception_ptr& error);

    TDocument& FDocument;
    IDialogs& FDialogs;
    TSaveDialog& FSave;
    TStatusLine& FStatus;
    QWidget* FWindow;
    std::unique_ptr<TWriteJob> FJob;
    std::unique_ptr<IProgress> FProgress;
    bool FQuiet = false; // stopped: nothing to report
    bool FAsked = false; // the output came from the save chooser
};

} // namespace Raskelt
