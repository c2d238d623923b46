#include "QtDialogs.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QProgressBar>
#include <QProgressDialog>
#include <QVBoxLayout>

#include "FontMapping.h"

namespace Raskelt {
namespace {

// Qt's progress dialog, window-modal, that appears once the task has run for the delay.
class TQtProgress final : public IProgress {
public:
    TQtProgress(QWidget* parent, const QString& text, int delay)
        : FDialog(text, "Cancel", 0, 1, parent), FBar(new QProgressBar) {
        FDialog.setWindowTitle("Raskelt");
        FDialog.setWindowModality(Qt::WindowModal);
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
    connect(Chooser, &QDialog::rejected, this, &QDialog::reject);

    Script = new QComboBox(this);
    for (const TCharsetInfo& info : Charsets())
        Script->addItem(info.Caption, static_cast<int>(info.Charset));

    auto* scriptRow = new QFormLayout;
    scriptRow->addRow("Sc&ript:", Script);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Chooser);
    layout->addLayout(scriptRow);
    layout->addWidget(buttons);
}

bool TFontChooser::eventFilter(QObject* watched, QEvent* event) {
    // The embedded chooser would close itself on Escape and ignore Enter: this dialog answers.
    if (watched == Chooser && event->type() == QEvent::KeyPress) {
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

bool TQtDialogs::ExecuteSave(QWidget* parent, std::string& fileName) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!fileName.empty())
        dialog.selectFile(QString::fromStdString(fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    fileName = dialog.selectedFiles().front().toStdString();
    return true;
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
