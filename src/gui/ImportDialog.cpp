/*
 * Lets the user choose how a table's content is to be read and shows at once what comes of it. The
 * content is held in memory, and a change to any field runs Read, which collects the fields
 * through Options, imports the content anew and replaces FResult. The summary, the glyph picture,
 * the enabled fields and the OK button all follow from that one attempt, so they agree with the
 * fields as they stand.
 */
#include "ImportDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "CoreTexts.h"
#include "ErrorText.h"

namespace Raskelt {
namespace {

constexpr int ShownGlyphs = 16; // the first glyphs the dialog shows
constexpr int PictureWidth = 480;

// The first glyphs side by side, each bit a square of ink or paper, a grey line between cells.
QImage GlyphsPicture(const TImported& imported) {
    const TSettings& settings = imported.Settings;
    const TExtent cell = settings.Cell;
    const int count = std::min<int>(static_cast<int>(settings.Glyphs.size()), ShownGlyphs);
    // The largest whole scale at which the row fits PictureWidth, from 1 to 12. Sixteen glyphs in
    // 8 x 8 cells give 480 / (16 * 9) = 3, so the picture is 16 * 25 + 1 = 401 pixels wide and 8 *
    // 3 + 2 = 26 high. The inner max avoids a division by zero when there are no glyphs.
    const int scale = std::clamp(PictureWidth / std::max(1, count * (cell.Width + 1)), 1, 12);
    const int width = count * (cell.Width * scale + 1) + 1;
    const int height = cell.Height * scale + 2;
    // At scale 1 large cells can still exceed PictureWidth, so each side is capped at 1920 pixels;
    // the bounds check in the loop drops what lies beyond.
    QImage image(std::min(width, 4 * PictureWidth), std::min(height, 4 * PictureWidth),
                 QImage::Format_RGB32);
    // The lines between cells are never drawn: they are this grey showing through, as is any part
    // of a cell that a smaller glyph leaves uncovered.
    image.fill(QColor(0x80, 0x80, 0x80));
    int left = 1;
    int shown = 0;
    for (const auto& [code, glyph] : settings.Glyphs) {
        if (shown++ == count)
            break;
        for (int y = 0; y < glyph.Height; ++y)
            for (int x = 0; x < glyph.Width; ++x) {
                const QRgb colour = glyph.At(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
                for (int dy = 0; dy < scale; ++dy)
                    for (int dx = 0; dx < scale; ++dx) {
                        const int px = left + x * scale + dx;
                        const int py = 1 + y * scale + dy;
                        if (px < image.width() && py < image.height())
                            image.setPixel(px, py, colour);
                    }
            }
        left += cell.Width * scale + 1;
    }
    return image;
}

} // namespace

TImportDialog::TImportDialog(const std::string& path, std::string content, QWidget* parent)
    : QDialog(parent), FPath(path), FContent(std::move(content)) {
    setWindowTitle(tr("Import Table"));
    CmbFormat = new QComboBox(this);
    // Options maps these entries by position, so their order must match its Formats array, shifted
    // by one for the guess.
    CmbFormat->addItems({tr("Guessed from the content"), tr("Raskelt table"), tr("Plain array"),
                         tr("GFX header"), tr("Picture")});
    EdtCell = new QLineEdit(this);
    EdtCell->setPlaceholderText(tr("e.g. 8x8"));
    CmbLayout = new QComboBox(this);
    // The index is cast straight to TArrayLayout, so the entries must keep the order of its
    // values.
    CmbLayout->addItems({tr("Rows, leftmost pixel in 0x80 (Landscape)"),
                         tr("Columns, top pixel in 0x01 (Portrait)"),
                         tr("Rows, leftmost pixel in 0x01"), tr("Columns, top pixel in 0x80")});
    SpnFirst = new QSpinBox(this);
    SpnFirst->setRange(0, 0xFF);
    SpnFirst->setDisplayIntegerBase(16);
    SpnFirst->setPrefix("0x");
    SpnFirst->setValue(0x20);
    SpnColumns = new QSpinBox(this);
    SpnColumns->setRange(0, 4096);
    // The special text stands for the minimum, 0, which Options turns into no column count at all.
    SpnColumns->setSpecialValueText(tr("As many as fit"));
    SpnGap = new QSpinBox(this);
    SpnGap->setRange(0, 4096);
    SpnGap->setSpecialValueText(tr("None"));
    SpnThreshold = new QSpinBox(this);
    SpnThreshold->setRange(1, 255);
    SpnThreshold->setValue(128);
    LblGlyphs = new QLabel(this);
    LblSummary = new QLabel(this);
    LblSummary->setWordWrap(true);
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto* form = new QFormLayout;
    form->addRow(tr("&Format:"), CmbFormat);
    form->addRow(tr("&Cell (WxH):"), EdtCell);
    form->addRow(tr("&Layout of an array:"), CmbLayout);
    form->addRow(tr("Fi&rst code:"), SpnFirst);
    form->addRow(tr("Columns of a &picture:"), SpnColumns);
    form->addRow(tr("&Gap between cells:"), SpnGap);
    form->addRow(tr("Ink darker &than:"), SpnThreshold);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString::fromStdString(FPath), this));
    layout->addLayout(form);
    layout->addWidget(LblGlyphs);
    layout->addWidget(LblSummary);
    layout->addWidget(Buttons);

    // Signals are connected only after every field has its starting value, so setting those does
    // not run Read on a half-built dialog; the call at the end makes the first attempt.
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(CmbFormat, &QComboBox::currentIndexChanged, this, [this] { Read(); });
    connect(EdtCell, &QLineEdit::textChanged, this, [this] { Read(); });
    connect(CmbLayout, &QComboBox::currentIndexChanged, this, [this] { Read(); });
    for (QSpinBox* spin : {SpnFirst, SpnColumns, SpnGap, SpnThreshold})
        connect(spin, &QSpinBox::valueChanged, this, [this] { Read(); });
    Read();
}

TImportOptions TImportDialog::Options() const {
    TImportOptions options;
    constexpr TImportFormat Formats[] = {TImportFormat::Table, TImportFormat::Array,
                                         TImportFormat::Gfx, TImportFormat::Picture};
    // Entry 0 leaves the format unset, to be guessed; "Picture", entry 4, takes Formats[3].
    if (CmbFormat->currentIndex() > 0)
        options.Format = Formats[CmbFormat->currentIndex() - 1];
    // A malformed cell size is left unset instead of thrown, because Read also calls this after a
    // failed attempt, to find the format.
    try {
        if (!EdtCell->text().trimmed().isEmpty())
            options.Cell = ParseCell(EdtCell->text().trimmed().toStdString());
    } catch (const TSettingsError&) {
    }
    options.Layout = static_cast<TArrayLayout>(CmbLayout->currentIndex());
    options.First = SpnFirst->value();
    if (SpnColumns->value() > 0)
        options.Columns = SpnColumns->value();
    options.Gap = SpnGap->value();
    options.Threshold = SpnThreshold->value();
    return options;
}

void TImportDialog::Read() {
    // Dropping the old result first means a failed import leaves none behind, which clears the
    // picture and disables OK.
    FResult.reset();
    QString summary;
    try {
        // Options would silently ignore a malformed size, so it is parsed here first, for its
        // error alone: that stops the import and becomes the summary.
        if (!EdtCell->text().trimmed().isEmpty())
            ParseCell(EdtCell->text().trimmed().toStdString());
        FResult = ImportContent(FContent, Options(), FPath);
        summary = WindowText(ImportSummary(*FResult, FPath));
        for (const TMessage& warning : FResult->Warnings)
            summary += "\n" + WindowText(warning);
    } catch (const TRaskeltError& error) {
        summary = WindowText(
            OneLine(error.Reason().empty() ? error.WhatMessage() : error.ReasonMessage()));
    }
    // Only the choices the file's format reads, by the rule raskelt-cli keeps to.
    const TImportFormat format =
        FResult ? FResult->Format : Options().Format.value_or(GuessImportFormat(FContent));
    // After a failure the format chosen or guessed decides, so the fields needed to correct the
    // input stay usable. A disabled field keeps its value, and Options still passes it on.
    const std::pair<QWidget*, TImportOption> choices[] = {
        {EdtCell, TImportOption::Cell},   {CmbLayout, TImportOption::Layout},
        {SpnFirst, TImportOption::First}, {SpnColumns, TImportOption::Columns},
        {SpnGap, TImportOption::Gap},     {SpnThreshold, TImportOption::Threshold},
    };
    for (const auto& [field, option] : choices)
        field->setEnabled(ImportFormatTakes(format, option));
    LblSummary->setText(summary);
    LblGlyphs->setPixmap(FResult ? QPixmap::fromImage(GlyphsPicture(*FResult)) : QPixmap());
    Buttons->button(QDialogButtonBox::Ok)->setEnabled(FResult.has_value());
}

} // namespace Raskelt
