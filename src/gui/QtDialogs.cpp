#include "QtDialogs.h"

#include <tuple>
#include <utility>

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFormLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>

#include "FontMapping.h"
#include "WindowMemory.h"

namespace Raskelt {
namespace {

// Qt's progress dialog, which appears once the task has run for the delay. It leaves the parent
// open to input: a modal one would swallow the parent's close box, which cancels the task.
class TQtProgress final : public IProgress {
public:
    TQtProgress(QWidget* parent, const QString& text, int delay, std::function<void()> onCancel)
        : FDialog(text, TQtDialogs::tr("Cancel"), 0, 1, parent), FBar(new QProgressBar) {
        FDialog.setWindowTitle("Raskelt");
        FDialog.setWindowModality(Qt::NonModal);
        FDialog.setAutoReset(false);
        // Values go to the bar itself: the dialog's own setValue would run the event loop.
        FDialog.setBar(FBar);
        // The share done as the language writes a percentage: "31%", German "31 %".
        FBar->setFormat(TQtDialogs::tr("%p%", "progress bar"));
        FDialog.setRange(0, 1);
        FDialog.setMinimumDuration(delay);
        FDialog.setValue(0);
        if (onCancel)
            QObject::connect(&FDialog, &QProgressDialog::canceled, &FDialog, std::move(onCancel));
    }

    bool Update(int done, int total) override {
        if (FDialog.wasCanceled())
            return false;
        // A range of 0 to 0 is Qt's busy bar.
        FBar->setRange(0, std::max(total, 0));
        FBar->setValue(total > 0 ? done : 0);
        return true;
    }

private:
    QProgressDialog FDialog;
    QProgressBar* FBar;
};

// The scripts' captions of the core's table, named here for the translation.
[[maybe_unused]] constexpr const char* ScriptCaptions[] = {
    QT_TRANSLATE_NOOP("Raskelt::TFontChooser", "Western"),
    QT_TRANSLATE_NOOP("Raskelt::TFontChooser", "Central European"),
    QT_TRANSLATE_NOOP("Raskelt::TFontChooser", "Cyrillic"),
    QT_TRANSLATE_NOOP("Raskelt::TFontChooser", "Greek"),
    QT_TRANSLATE_NOOP("Raskelt::TFontChooser", "Turkish"),
    QT_TRANSLATE_NOOP("Raskelt::TFontChooser", "Hebrew"),
    QT_TRANSLATE_NOOP("Raskelt::TFontChooser", "Arabic"),
    QT_TRANSLATE_NOOP("Raskelt::TFontChooser", "Baltic"),
    QT_TRANSLATE_NOOP("Raskelt::TFontChooser", "Vietnamese"),
    QT_TRANSLATE_NOOP("Raskelt::TFontChooser", "Thai"),
};

// Captions of Qt's embedded chooser whose translations share a mnemonic ("Durch&gestrichen" and
// "&Größe"); named here so that this program's translation gives them their own.
[[maybe_unused]] constexpr const char* ChooserCaptions[] = {
    QT_TRANSLATE_NOOP("QFontDialog", "Stri&keout"),
    QT_TRANSLATE_NOOP("QFontDialog", "Wr&iting System"),
};

// The family's style nearest to the style of the other family: the same slant (italic and
// oblique are one), then the nearest weight, then the shortest name; for an unknown style the
// family's regular one.
QString NearestStyle(const QString& family, const QString& otherFamily, const QString& otherStyle) {
    const QFont other = QFontDatabase::font(otherFamily, otherStyle, 12);
    const bool known = QFontDatabase::styles(otherFamily).contains(otherStyle);
    const bool slanted = known && other.style() != QFont::StyleNormal;
    const int weight = known ? other.weight() : QFont::Normal;
    QString nearest;
    int best = 0;
    for (const QString& style : QFontDatabase::styles(family)) {
        const QFont face = QFontDatabase::font(family, style, 12);
        const int score = ((face.style() != QFont::StyleNormal) != slanted ? 1'000'000 : 0) +
                          std::abs(face.weight() - weight) * 100 + static_cast<int>(style.size());
        if (nearest.isEmpty() || score < best) {
            nearest = style;
            best = score;
        }
    }
    return nearest;
}

} // namespace

TFontChooser::TFontChooser(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Font"));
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
    // The embedded chooser's size field stops at 512 points.
    for (QLineEdit* field : Chooser->findChildren<QLineEdit*>())
        if (qobject_cast<const QIntValidator*>(field->validator()))
            field->setValidator(new QIntValidator(1, MaxPoints, field));
    // Its lists are made in the order family, style, size.
    const QList<QListView*> lists = Chooser->findChildren<QListView*>();
    if (lists.size() == 3) {
        FFamilies = lists[0];
        FStyles = lists[1];
        // Connected after the chooser's own handlers, these answer once it has chosen a style.
        connect(FFamilies->selectionModel(), &QItemSelectionModel::currentChanged, this,
                &TFontChooser::FamilyChanged);
        connect(FStyles->selectionModel(), &QItemSelectionModel::currentChanged, this,
                &TFontChooser::StyleChanged);
    }

    Script = new QComboBox(this);
    for (const TCharsetInfo& info : Charsets())
        Script->addItem(tr(info.Caption), static_cast<int>(info.Charset));

    auto* scriptRow = new QFormLayout;
    scriptRow->addRow(tr("Sc&ript:"), Script);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Chooser);
    layout->addLayout(scriptRow);
    layout->addWidget(buttons);
    RememberPlacement(*this, "font/geometry");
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
    // The font's own style, not one kept from the family shown before.
    FFamily.clear();
    FSetting = true;
    Chooser->setCurrentFont(QFontOf(font));
    SortStyles();
    // A style kept as its face names it ("Condensed") that the family lists under another name
    // ("Book" of "DejaVu Sans Condensed"): the entry whose face has that name.
    if (FFamilies && FStyles && !font.StyleName.empty()) {
        const QString family = FFamilies->currentIndex().data().toString();
        const QString wanted = QString::fromStdString(font.StyleName);
        if (FStyles->currentIndex().data().toString() != wanted && !SelectStyle(wanted))
            SelectStyle(ListedStyle(family, wanted));
    }
    FSetting = false;
    Script->setCurrentIndex(Script->findData(static_cast<int>(font.Charset)));
    if (FFamilies && FStyles) {
        FFamily = FFamilies->currentIndex().data().toString();
        FStyle = FStyles->currentIndex().data().toString();
    }
}

void TFontChooser::StyleChanged() {
    if (FSetting)
        return;
    // While the family changes the chooser picks a style of its own; FamilyChanged corrects it.
    if (FFamilies->currentIndex().data().toString() == FFamily)
        FStyle = FStyles->currentIndex().data().toString();
}

void TFontChooser::FamilyChanged() {
    const QString family = FFamilies->currentIndex().data().toString();
    if (FSetting || family == FFamily)
        return;
    const QString before = FFamily;
    FFamily = family;
    SortStyles();
    if (!SelectStyle(FStyle))
        SelectStyle(NearestStyle(family, before, FStyle));
    FStyle = FStyles->currentIndex().data().toString();
}

void TFontChooser::SortStyles() {
    auto* model = FStyles ? qobject_cast<QStringListModel*>(FStyles->model()) : nullptr;
    if (!model || !FFamilies)
        return;
    const QString family = FFamilies->currentIndex().data().toString();
    const QString current = FStyles->currentIndex().data().toString();
    QStringList styles = model->stringList();
    // Lightest first; at one weight the upright face, then the slanted one, the shorter name first.
    const auto key = [&family](const QString& style) {
        const QFont face = QFontDatabase::font(family, style, 12);
        return std::tuple(face.weight(), face.style() != QFont::StyleNormal, style.size(), style);
    };
    std::stable_sort(styles.begin(), styles.end(),
                     [&key](const QString& a, const QString& b) { return key(a) < key(b); });
    if (styles == model->stringList())
        return;
    const bool setting = std::exchange(FSetting, true);
    model->setStringList(styles);
    SelectStyle(current);
    FSetting = setting;
}

bool TFontChooser::SelectStyle(const QString& name) {
    if (name.isEmpty())
        return false;
    QAbstractItemModel* model = FStyles->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (index.data().toString() == name) {
            FStyles->setCurrentIndex(index);
            return true;
        }
    }
    return false;
}

TFamilyChooser::TFamilyChooser(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Fallback Font"));
    EdSearch = new QLineEdit(this);
    EdSearch->setPlaceholderText(tr("Search"));
    EdSearch->setClearButtonEnabled(true);
    LBFamilies = new QListWidget(this);
    QStringList families;
    for (const QString& family : QFontDatabase::families())
        if (!QFontDatabase::isPrivateFamily(family))
            families << PlainFamily(family);
    families.removeDuplicates();
    LBFamilies->addItems(families);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* search = new QLabel(tr("&Family:"), this);
    search->setBuddy(EdSearch);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(search);
    layout->addWidget(EdSearch);
    layout->addWidget(LBFamilies, 1);
    layout->addWidget(buttons);
    connect(EdSearch, &QLineEdit::textChanged, this, &TFamilyChooser::Narrow);
    connect(LBFamilies, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Up and Down in the field move in the list, so that typing and choosing need no mouse.
    EdSearch->installEventFilter(this);
    RememberPlacement(*this, "family/geometry");
}

bool TFamilyChooser::eventFilter(QObject* watched, QEvent* event) {
    if (watched == EdSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
            key == Qt::Key_PageDown) {
            QCoreApplication::sendEvent(LBFamilies, event);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString TFamilyChooser::Family() const {
    const QListWidgetItem* item = LBFamilies->currentItem();
    return item && !item->isHidden() ? item->text() : QString();
}

void TFamilyChooser::SetFamily(const QString& family) {
    const QList<QListWidgetItem*> found = LBFamilies->findItems(family, Qt::MatchExactly);
    if (!found.isEmpty())
        LBFamilies->setCurrentItem(found.front());
}

void TFamilyChooser::Narrow(const QString& text) {
    QListWidgetItem* first = nullptr;
    for (int row = 0; row < LBFamilies->count(); ++row) {
        QListWidgetItem* item = LBFamilies->item(row);
        const bool shown = item->text().contains(text, Qt::CaseInsensitive);
        item->setHidden(!shown);
        if (shown && !first)
            first = item;
    }
    // The first family left is the one OK takes, unless the current one is still shown.
    if (first && (!LBFamilies->currentItem() || LBFamilies->currentItem()->isHidden()))
        LBFamilies->setCurrentItem(first);
}

bool TQtDialogs::ExecuteFamily(QWidget* parent, std::string& family) {
    TFamilyChooser chooser(parent);
    chooser.SetFamily(QString::fromStdString(family));
    if (chooser.exec() != QDialog::Accepted || chooser.Family().isEmpty())
        return false;
    family = chooser.Family().toStdString();
    return true;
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

// Icons and type names of files by their names alone. Telling a type by its content reads the
// file on the chooser's thread, which blocks for good on a file that never ends (/proc/kmsg).
class TNamedFileIcons final : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override {
        if (!info.isFile())
            return QFileIconProvider::icon(info);
        const QMimeType mime = FMimes.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
        return QIcon::fromTheme(mime.iconName(),
                                QIcon::fromTheme(mime.genericIconName(), icon(File)));
    }
    QString type(const QFileInfo& info) const override {
        if (!info.isFile())
            return QFileIconProvider::type(info);
        const QMimeType mime = FMimes.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
        return mime.comment().isEmpty() ? mime.name() : mime.comment();
    }

private:
    QMimeDatabase FMimes;
};

// Runs a file chooser that offers fileName; true and fileName replaced when the user confirms.
bool ExecuteFileDialog(QFileDialog& dialog, std::string& fileName) {
    static TNamedFileIcons icons; // outlives every chooser and its file list's thread
    dialog.setIconProvider(&icons);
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
    dialog.setNameFilters({tr("C source (*.c)"), tr("All files (*)")});
    dialog.setDefaultSuffix("c");
    return ExecuteFileDialog(dialog, fileName);
}

bool TQtDialogs::ExecuteOpenProject(QWidget* parent, std::string& fileName) {
    QFileDialog dialog(parent, tr("Open Project"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({tr("Raskelt project (*.json)"), tr("All files (*)")});
    return ExecuteFileDialog(dialog, fileName);
}

bool TQtDialogs::ExecuteOpenStrings(QWidget* parent, std::string& fileName) {
    QFileDialog dialog(parent, tr("Add Strings"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({tr("Strings (*.txt *.po)"), tr("All files (*)")});
    return ExecuteFileDialog(dialog, fileName);
}

bool TQtDialogs::ExecuteImportTable(QWidget* parent, std::string& fileName) {
    QFileDialog dialog(parent, tr("Import Table"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(
        {tr("C tables, headers and PNG pictures (*.c *.h *.png)"), tr("All files (*)")});
    return ExecuteFileDialog(dialog, fileName);
}

bool TQtDialogs::ExecuteSaveHeader(QWidget* parent, std::string& fileName) {
    QFileDialog dialog(parent, tr("Header File"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({tr("C header (*.h)"), tr("All files (*)")});
    dialog.setDefaultSuffix("h");
    return ExecuteFileDialog(dialog, fileName);
}

bool TQtDialogs::ExecuteSaveProject(QWidget* parent, std::string& fileName) {
    QFileDialog dialog(parent, tr("Save Project"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({tr("Raskelt project (*.json)"), tr("All files (*)")});
    dialog.setDefaultSuffix("json");
    return ExecuteFileDialog(dialog, fileName);
}

TSaveChanges TQtDialogs::AskSaveChanges(QWidget* parent, const std::string& name) {
    QMessageBox box(QMessageBox::Warning, "Raskelt",
                    tr("The project %1 has unsaved changes.").arg(QString::fromStdString(name)),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setInformativeText(tr("Do you want to save them?"));
    box.setDefaultButton(QMessageBox::Save);
    // Alt+S, Alt+D and Alt+C answer; the desktop's own captions may have no mnemonics.
    box.button(QMessageBox::Save)->setText(tr("&Save"));
    box.button(QMessageBox::Discard)->setText(tr("&Discard"));
    box.button(QMessageBox::Cancel)->setText(tr("&Cancel"));
    box.exec();
    if (box.clickedButton() == box.button(QMessageBox::Save))
        return TSaveChanges::Save;
    if (box.clickedButton() == box.button(QMessageBox::Discard))
        return TSaveChanges::Discard;
    return TSaveChanges::Cancel;
}

void TQtDialogs::ShowAbout(QWidget* parent, const std::string& caption, const std::string& text) {
    QMessageBox::about(parent, QString::fromStdString(caption), QString::fromStdString(text));
}

bool TQtDialogs::ConfirmOverwrite(QWidget* parent, const std::string& fileName) {
    QString name = QFileInfo(QString::fromStdString(fileName)).fileName();
    return QMessageBox::question(parent, tr("Confirm Save As"),
                                 tr("%1 already exists.\nDo you want to replace it?").arg(name),
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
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

std::unique_ptr<IProgress> TQtDialogs::ShowProgress(QWidget* parent, const std::string& text,
                                                    std::function<void()> onCancel) {
    return std::make_unique<TQtProgress>(parent, QString::fromStdString(text), ProgressDelay,
                                         std::move(onCancel));
}

} // namespace Raskelt
