#pragma once

#include <QComboBox>
#include <QDialog>
#include <QFontDialog>

#include "Dialogs.h"

namespace Raskelt {

// Qt's font chooser (not the desktop's own) with a choice of the script the bytes are read in.
class TFontChooser final : public QDialog {
    Q_OBJECT
public:
    explicit TFontChooser(QWidget* parent);

    // The font shown; the script choice sets its character set.
    TFont SelectedFont() const;
    void SetSelectedFont(const TFont& font);

    QFontDialog* Chooser;
    QComboBox* Script;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The dialogs on Qt's widgets.
class TQtDialogs final : public IDialogs {
public:
    bool ExecuteFont(QWidget* parent, TFont& font) override;
    bool ExecuteSave(QWidget* parent, std::string& fileName) override;
    bool ConfirmOverwrite(QWidget* parent, const std::string& fileName) override;
    void MessageBox(QWidget* parent, const std::string& text, const std::string& caption,
                    const std::string& detail) override;
    bool ExecuteOpenProject(QWidget* parent, std::string& fileName) override;
    bool ExecuteSaveProject(QWidget* parent, std::string& fileName) override;
    TSaveChanges AskSaveChanges(QWidget* parent, const std::string& name) override;
    void ShowAbout(QWidget* parent, const std::string& caption, const std::string& text) override;
    void ShowModal(QDialog& window) override;
    std::unique_ptr<IProgress> ShowProgress(QWidget* parent, const std::string& text) override;

    int ProgressDelay = 500; // milliseconds a task runs before its progress appears
};

} // namespace Raskelt
