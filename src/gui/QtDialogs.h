#pragma once

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>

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

    // Sizes from 1 to this many points can be typed.
    static constexpr int MaxPoints = 1000;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The family and style lists of the embedded chooser; null when Qt's layout is not as known.
    QListView* FFamilies = nullptr;
    QListView* FStyles = nullptr;
    // The family shown and the style last chosen in it, which another family keeps if it has it.
    QString FFamily;
    QString FStyle;
    bool FSetting = false; // while SetSelectedFont shows a font

    // Another family: its style of the same name, else its regular style.
    void FamilyChanged();
    void StyleChanged();
    // Puts the style list in weight order, the style shown kept.
    void SortStyles();
    // The style list's entry of the name; false when the family has none.
    bool SelectStyle(const QString& name);
};

// A list of the installed families with a field that narrows it to those containing its text.
class TFamilyChooser final : public QDialog {
    Q_OBJECT
public:
    explicit TFamilyChooser(QWidget* parent);

    QLineEdit* EdSearch;
    QListWidget* LBFamilies;

    // The family selected; empty for none.
    QString Family() const;
    void SetFamily(const QString& family);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows only the families that contain the text, ignoring case.
    void Narrow(const QString& text);
};

// The dialogs on Qt's widgets.
class TQtDialogs final : public IDialogs {
    Q_DECLARE_TR_FUNCTIONS(Raskelt::TQtDialogs)

public:
    bool ExecuteFont(QWidget* parent, TFont& font) override;
    bool ExecuteFamily(QWidget* parent, std::string& family) override;
    bool ExecuteSave(QWidget* parent, std::string& fileName) override;
    bool ConfirmOverwrite(QWidget* parent, const std::string& fileName) override;
    void MessageBox(QWidget* parent, const std::string& text, const std::string& caption,
                    const std::string& detail) override;
    bool ExecuteOpenProject(QWidget* parent, std::string& fileName) override;
    bool ExecuteOpenStrings(QWidget* parent, std::string& fileName) override;
    bool ExecuteImportTable(QWidget* parent, std::string& fileName) override;
    bool ExecuteSaveProject(QWidget* parent, std::string& fileName) override;
    bool ExecuteSaveHeader(QWidget* parent, std::string& fileName) override;
    TSaveChanges AskSaveChanges(QWidget* parent, const std::string& name) override;
    void ShowAbout(QWidget* parent, const std::string& caption, const std::string& text) override;
    void ShowModal(QDialog& window) override;
    std::unique_ptr<IProgress> ShowProgress(QWidget* parent, const std::string& text,
                                            std::function<void()> onCancel) override;

    int ProgressDelay = 500; // milliseconds a task runs before its progress appears
};

} // namespace Raskelt
