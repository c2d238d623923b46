#pragma once

#include <string>

#include <QObject>

class QMenu;
class QWidget;

namespace Raskelt {

class IDialogs;
class TDocument;

// The File menu's work on projects: New, Open, Save, Save As and the recent projects, each
// offering first to save the unsaved changes of the project open.
class TProjectActions final : public QObject {
    Q_OBJECT
public:
    // The actions on the document, asking their questions over window; recent, not owned, is the
    // menu that lists the recent projects.
    TProjectActions(TDocument& document, IDialogs& dialogs, QWidget* window, QMenu* recent);

    // Starts anew, with every setting at its default, after asking to save.
    void New();
    // Asks for a project and opens it.
    void Open();
    // Opens the project at path, after asking to save the unsaved changes of the one open;
    // false, with the reason shown, when it cannot be read or used.
    bool OpenProject(const std::string& path);
    // Saves to the open project's file, or asks for one; false when cancelled. Throws
    // TRaskeltError when the file cannot be written.
    bool Save();
    bool SaveAs();
    // Offers to save the open project's unsaved changes; false when the user cancels or the
    // save fails.
    bool AskToSave();

private:
    // Puts the project first among the recent ones, or takes it out of them.
    void AddRecent(const std::string& path);
    void RemoveRecent(const std::string& path);
    void UpdateRecentMenu();

    TDocument& FDocument;
    IDialogs& FDialogs;
    QWidget* FWindow;
    QMenu* FRecent;
};

} // namespace Raskelt
