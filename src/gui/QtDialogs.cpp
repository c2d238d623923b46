#include "QtDialogs.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QKeyEvent>
#include <QListView>
#include <QMessageBox>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include "FontMapping.h"

namespace Raskelt {
namespace {

// Qt's progress dialog, which appears once the task has run for the delay. It leaves the parent
// open to input: a modal one would swallow the parent's close box, which cancels the task.
class TQtProgress final : public IProgress {
public:
    TQtProgress(QWidget* parent, const QString& text, int delay)
        : FDialog(text, "Cancel", 0, 1, parent), FBar(new QProgressBar) {
        FDialog.setWindowTitle("Raskelt");
        FDialog.setWindowModality(Qt::NonModal);
        FDialog.setAutoReset(false);
        // Values go to the bar itself: the dialog's own setValue would run the event loop.
        FDialog.setBar(FBar);
        FDialog.setRange(0, 1);
        FDialog.setMinimumDuration(delay);
        FDialog.setValue(0);
    }

    bool Update(int done, int total) override {
        if (FDialog.wasCanceled())
            return false;
        FBar->setRange(0, std::max(total, 1));
        FBar->setValue(done);
        return true;
    }

private:
    QProgressDialog FDialog;
    QProgressBar* FBar;
};

} // namespace

TFontChooser::TFontChooser(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Font");
    Chooser = new QFontDialog(this);
    Chooser->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    Chooser->setWindowFlags(Qt::Widget);
    Chooser->setSizeGripEnabled(false);
    if (QLayout* inner = Chooser->layout())
        inner->setContentsMargins(0, 0, 0, 0);
    Chooser->installEventFilter(this);
    // The embedded chooser accepts itself on Enter in its family or style list; this dialog
    // answers first, and takes any other acceptance of the embedded one as its own.
    for (QListView* list : Chooser->findChildren<QListView*>())
        list->installEventFilter(this);
    connect(Chooser, &QDialog::accepted, this, &QDialog::accept);
    connect(Chooser, &QDialog::rejected, this, &QDialog::reject);

    Script = new QComboBox(this);
    for (const TCharsetInfo& info : Charsets())
        Script->addItem(info.Caption, static_cast<int>(info.Charset));

    auto* scriptRow = new QFormLayout;
    scriptRow->addRow("Sc&ript:", Script);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Chooser);
    layout->addLayout(scriptRow);
    layout->addWidget(buttons);
}

bool TFontChooser::eventFilter(QObject* watched, QEvent* event) {
    // The embedded chooser would close itself on Escape and Enter: this dialog answers.
    if (event->type() == QEvent::KeyPress &&
        (watched == Chooser || qobject_cast<QListView*>(watched))) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

TFont TFontChooser::SelectedFont() const {
    return FontOf(Chooser->currentFont(), static_cast<TCharset>(Script->currentData().toInt()));
}

void TFontChooser::SetSelectedFont(const TFont& font) {
    Chooser->setCurrentFont(QFontOf(font));
    Script->setCurrentIndex(Script->findData(static_cast<int>(font.Charset)));
}

bool TQtDialogs::ExecuteFont(QWidget* parent, TFont& font) {
    TFontChooser chooser(parent);
    chooser.SetSelectedFont(font);
    if (chooser.exec() != QDialog::Accepted)
        return false;
    font = chooser.SelectedFont();
    return true;
}

namespace {

// Runs a file chooser that offers fileName; true and fileName replaced when the user confirms.
bool ExecuteFileDialog(QFileDialog& dialog, std::string& fileName) {
    if (!fileName.empty())
        dialog.selectFile(QString::fromStdString(fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    fileName = dialog.selectedFiles().front().toStdString();
    return true;
}

} // namespace

bool TQtDialogs::ExecuteSave(QWidget* parent, std::string& fileName) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters({"C source (*.c)", "All files (*)"});
    dialog.setDefaultSuffix("c");
    return ExecuteFileDialog(dialog, fileName);
}

bool TQtDialogs::ExecuteOpenProject(QWidget* parent, std::string& fileName) {
    QFileDialog dialog(parent, "Open Project");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({"Raskelt project (*.json)", "All files (*)"});
    return ExecuteFileDialog(dialog, fileName);
}

bool TQtDialogs::ExecuteSaveProject(QWidget* parent, std::string& fileName) {
    QFileDialog dialog(parent, "Save Project");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({"Raskelt project (*.json)", "All files (*)"});
    dialog.setDefaultSuffix("json");
    return ExecuteFileDialog(dialog, fileName);
}

TSaveChanges TQtDialogs::AskSaveChanges(QWidget* parent, const std::string& name) {
    QMessageBox box(QMessageBox::Warning, "Raskelt",
                    "The project " + QString::fromStdString(name) + " has unsaved changes.",
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setInformativeText("Do you want to save them?");
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
    case QMessageBox::Save:
        return TSaveChanges::Save;
    case QMessageBox::Discard:
        return TSaveChanges::Discard;
    default:
        return TSaveChanges::Cancel;
    }
}

void TQtDialogs::ShowAbout(QWidget* parent, const std::string& caption, const std::string& text) {
    QMessageBox::about(parent, QString::fromStdString(caption), QString::fromStdString(text));
}

bool TQtDialogs::ConfirmOverwrite(QWidget* parent, const std::string& fileName) {
    QString name = QFileInfo(QString::fromStdString(fileName)).fileName();
    return QMessageBox::question(
               parent, "Confirm Save As", name + " already exists.\nDo you want to replace it?",
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

void TQtDialogs::MessageBox(QWidget* parent, const std::string& text, const std::string& caption,
                            const std::string& detail) {
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(caption),
                    QString::fromStdString(text), QMessageBox::Ok, parent);
    if (!detail.empty())
        box.setInformativeText(QString::fromStdString(detail));
    box.exec();
}

void TQtDialogs::ShowModal(QDialog& window) {
    window.exec();
}

std::unique_ptr<IProgress> TQtDialogs::ShowProgress(QWidget* parent, const std::string& text) {
    return std::make_unique<TQtProgress>(parent, QString::fromStdString(text), ProgressDelay);
}

} // namespace Raskelt
