#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Font.h"

class QDialog;
class QWidget;

namespace Raskelt {

// The progress of a long task, with a Cancel button; it closes when destroyed.
class IProgress {
public:
    virtual ~IProgress() = default;
    // Shows that done of total steps are finished, or a busy state without a count when total is
    // 0; false once the user has cancelled.
    virtual bool Update(int done, int total) = 0;
};

// What to do with unsaved changes.
enum class TSaveChanges { Save, Discard, Cancel };

// The modal questions the windows put to the user.
class IDialogs {
public:
    virtual ~IDialogs() = default;
    // Shows the font chooser opened on font; true and font replaced when the user confirms.
    virtual bool ExecuteFont(QWidget* parent, TFont& font) = 0;
    // Shows the installed families, with a search field, opened on family; true and family
    // replaced when the user confirms one.
    virtual bool ExecuteFamily(QWidget* parent, std::string& family) = 0;
    // Shows the save chooser offering fileName; true and fileName replaced when confirmed.
    virtual bool ExecuteSave(QWidget* parent, std::string& fileName) = 0;
    // True when the user agrees that the existing file may be replaced.
    virtual bool ConfirmOverwrite(QWidget* parent, const std::string& fileName) = 0;
    // Shows text with one OK button; detail, when not empty, is shown beneath it.
    virtual void MessageBox(QWidget* parent, const std::string& text, const std::string& caption,
                            const std::string& detail) = 0;
    // Shows the open chooser for a project; true and fileName replaced when the user confirms.
    virtual bool ExecuteOpenProject(QWidget* parent, std::string& fileName) = 0;
    // Shows the open chooser for a strings file; true and fileName replaced when confirmed.
    virtual bool ExecuteOpenStrings(QWidget* parent, std::string& fileName) = 0;
    // Shows the save chooser for the header written with the table, offering fileName; true and
    // fileName replaced when confirmed.
    virtual bool ExecuteSaveHeader(QWidget* parent, std::string& fileName) = 0;
    // Shows the save chooser for a project offering fileName, which asks before it replaces a
    // file; true and fileName replaced when confirmed.
    virtual bool ExecuteSaveProject(QWidget* parent, std::string& fileName) = 0;
    // Shows the open chooser for a table or picture to import; true and fileName replaced when
    // the user confirms.
    virtual bool ExecuteImportTable(QWidget* parent, std::string& fileName) = 0;
    // Asks whether the unsaved changes of the named project are to be saved first.
    virtual TSaveChanges AskSaveChanges(QWidget* parent, const std::string& name) = 0;
    // Shows what the program is, with one OK button.
    virtual void ShowAbout(QWidget* parent, const std::string& caption,
                           const std::string& text) = 0;
    // Runs the window modally until it closes.
    virtual void ShowModal(QDialog& window) = 0;
    // Opens the progress of a task beside parent, which stays open to input; it appears only if
    // the task lasts. onCancel runs the moment the user cancels.
    virtual std::unique_ptr<IProgress> ShowProgress(QWidget* parent, const std::string& text,
                                                    std::function<void()> onCancel) = 0;
};

} // namespace Raskelt
