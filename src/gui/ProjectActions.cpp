/*
 * Moves one document between memory and project files and keeps the list of recent projects in the
 * settings. Whatever would replace the document passes through AskToSave first, and goes on only
 * when that returns true. Save and SaveAs let a failed write escape as an exception to their
 * caller, while AskToSave and OpenProject show a TRaskeltError themselves and return false.
 * Opening and SaveAs put the path into the stored list, from which the menu is then rebuilt.
 */
#include "ProjectActions.h"

#include <filesystem>

#include <QMenu>
#include <QSettings>
#include <QStringList>

#include "Convert.h"
#include "CoreTexts.h"
#include "Dialogs.h"
#include "Document.h"
#include "ErrorText.h"
#include "Project.h"

namespace Raskelt {
namespace {

const char* const KeyRecent = "projects/recent";
constexpr int RecentCount = 8;

} // namespace

TProjectActions::TProjectActions(TDocument& document, IDialogs& dialogs, QWidget* window,
                                 QMenu* recent)
    : QObject(window), FDocument(document), FDialogs(dialogs), FWindow(window), FRecent(recent) {
    UpdateRecentMenu();
}

void TProjectActions::New() {
    if (AskToSave())
        FDocument.Clear();
}

void TProjectActions::Open() {
    // The chooser starts from the open project's path; this copy changes, not the document.
    std::string path = FDocument.ProjectPath();
    if (FDialogs.ExecuteOpenProject(FWindow, path))
        OpenProject(path);
}

bool TProjectActions::OpenProject(const std::string& path) {
    if (!AskToSave())
        return false;
    try {
        // ReadProject runs before Reset, so a file that cannot be read leaves the open document as
        // it was.
        FDocument.Reset({ReadProject(path), true}, path);
    } catch (const TRaskeltError& error) {
        FDialogs.MessageBox(FWindow, TranslatedWhat(error), tr("Error").toStdString(),
                            TranslatedDetail(error));
        return false;
    }
    AddRecent(path);
    return true;
}

bool TProjectActions::Save() {
    if (FDocument.ProjectPath().empty())
        return SaveAs();
    // Through the conversion's guard: a project is never written over a file it reads.
    const std::string path = FDocument.ProjectPath();
    Convert({FDocument.Settings(), path, path, {}, {}});
    // Reached only when Convert has not thrown, so after a failed write the document still counts
    // as modified.
    FDocument.MarkSaved(path);
    return true;
}

bool TProjectActions::SaveAs() {
    std::string path = FDocument.ProjectPath();
    if (!FDialogs.ExecuteSaveProject(FWindow, path))
        return false;
    // The document keeps its old path until MarkSaved, so a failed write does not tie it to the
    // new file.
    Convert({FDocument.Settings(), FDocument.ProjectPath(), path, {}, {}});
    FDocument.MarkSaved(path);
    AddRecent(path);
    return true;
}

bool TProjectActions::AskToSave() {
    if (!FDocument.Modified())
        return true;
    const std::string name = std::filesystem::path(FDocument.ProjectPath()).filename().string();
    switch (FDialogs.AskSaveChanges(FWindow, name)) {
    case TSaveChanges::Save:
        try {
            // For a document without a path this leads to SaveAs, and cancelling that chooser
            // returns false, which stops the caller just as Cancel does.
            return Save();
        } catch (const TRaskeltError& error) {
            FDialogs.MessageBox(FWindow, TranslatedWhat(error), tr("Error").toStdString(),
                                TranslatedDetail(error));
            return false;
        }
    case TSaveChanges::Discard:
        return true;
    case TSaveChanges::Cancel:
        break;
    }
    return false;
}

void TProjectActions::AddRecent(const std::string& path) {
    std::error_code error;
    // One spelling for each path, so that "a.json" and "./a.json" opened from the same directory
    // make a single entry. Links are not resolved.
    const QString absolute =
        QString::fromStdString(std::filesystem::absolute(path, error).lexically_normal().string());
    QSettings memory;
    QStringList recent = memory.value(KeyRecent).toStringList();
    recent.removeAll(absolute);
    recent.prepend(absolute);
    // A ninth project pushes out the oldest, while reopening a listed one only moves it to the
    // front.
    while (recent.size() > RecentCount)
        recent.removeLast();
    memory.setValue(KeyRecent, recent);
    UpdateRecentMenu();
}

void TProjectActions::RemoveRecent(const std::string& path) {
    QSettings memory;
    QStringList recent = memory.value(KeyRecent).toStringList();
    recent.removeAll(QString::fromStdString(path));
    memory.setValue(KeyRecent, recent);
    UpdateRecentMenu();
}

void TProjectActions::UpdateRecentMenu() {
    FRecent->clear();
    const QStringList recent = QSettings().value(KeyRecent).toStringList();
    for (const QString& path : recent)
        FRecent->addAction(path, this, [this, path = path.toStdString()] {
            // OpenProject also returns false when the user cancels the save question, so an entry
            // is dropped only if its file is gone; one that exists but cannot be read stays
            // listed.
            if (!OpenProject(path) && !std::filesystem::exists(path))
                RemoveRecent(path);
        });
    FRecent->setEnabled(!recent.isEmpty());
}

} // namespace Raskelt
