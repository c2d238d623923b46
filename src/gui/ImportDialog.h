#pragma once

#include <optional>
#include <string>

#include <QDialog>

#include "Import.h"

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace Raskelt {

// Asks what a file to import does not say (its format when the guess is wrong, an array's cell,
// layout and first code, a picture's cell, columns, gap and threshold) and shows the first glyphs
// as they will be read; OK only while the choices read the file.
class TImportDialog final : public QDialog {
    Q_OBJECT
public:
    // The file's content, as shown under its name.
    TImportDialog(const std::string& path, std::string content, QWidget* parent = nullptr);

    // The import the choices give; none while they give none.
    const std::optional<TImported>& Result() const { return FResult; }
    // The choices made.
    TImportOptions Options() const;

    QComboBox* CmbFormat = nullptr;
    QLineEdit* EdtCell = nullptr;
    QComboBox* CmbLayout = nullptr;
    QSpinBox* SpnFirst = nullptr;
    QSpinBox* SpnColumns = nullptr;
    QSpinBox* SpnGap = nullptr;
    QSpinBox* SpnThreshold = nullptr;
    QLabel* LblGlyphs = nullptr;  // the first glyphs as read
    QLabel* LblSummary = nullptr; // what was read, or why nothing was
    QDialogButtonBox* Buttons = nullptr;

private:
    // Reads the content with the choices made and shows the outcome.
    void Read();

    std::string FPath;
    std::string FContent;
    std::optional<TImported> FResult;
};

} // namespace Raskelt
