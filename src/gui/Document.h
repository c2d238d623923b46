#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QObject>
#include <QString>
#include <QUndoStack>

#include "GlyphCanvas.h"
#include "GlyphSheet.h"
#include "Settings.h"
#include "Strings.h"

namespace Raskelt {

// What a change of the document touched, or'ed together in TDocument::Changed.
enum TDocumentChange {
    ChangedFont = 1 << 0, // the font, its size unit, and whether one was chosen
    ChangedRange = 1 << 1,
    ChangedMode = 1 << 2,
    ChangedStorage = 1 << 3,
    ChangedRendering = 1 << 4,
    ChangedMap = 1 << 5,
    ChangedFallbacks = 1 << 6,
    ChangedGlyphs = 1 << 7,
    ChangedOutput = 1 << 8, // the files written: the table and its header
    ChangedStrings = 1 << 9,
    ChangedAll = (1 << 10) - 1,
};

// Everything one conversion of the window is made of.
struct TDocumentState {
    TSettings Settings;
    bool FontChosen = false; // the user confirmed a font, or a project or memory gave one
    // The file the glyph edits were imported from; empty when they were not.
    std::string GlyphsFrom = {};
    bool operator==(const TDocumentState&) const = default;
};

// The window's one conversion: its settings, the project file they belong to, and a glyph canvas
// kept set to their font, map, fallbacks and rendering. Every change is a command on the one undo
// stack; Changed tells every view what it touched.
class TDocument final : public QObject {
    Q_OBJECT
public:
    // The document at the start: no font chosen, the desktop's sans face at 8 points.
    explicit TDocument(QObject* parent = nullptr);
    // The document of the settings, with a font chosen.
    explicit TDocument(const TSettings& settings, QObject* parent = nullptr);
    explicit TDocument(const TDocumentState& state, QObject* parent = nullptr);

    const TSettings& Settings() const { return FState.Settings; }
    // The settings without the map entries placed for the strings: as the user gave them.
    TSettings OwnSettings() const;
    bool FontChosen() const { return FState.FontChosen; }
    // The file the glyph edits were imported from; empty when they were not.
    const std::string& GlyphsFrom() const { return FState.GlyphsFrom; }
    // The open project's file; empty when none is open.
    const std::string& ProjectPath() const { return FProjectPath; }
    // True when a project is open and the state differs from the one last saved or opened.
    bool Modified() const;
    QUndoStack& UndoStack() { return FUndo; }
    // Set to the settings' font, map, fallbacks and rendering.
    TGlyphCanvas& Canvas() { return FCanvas; }
    const TGlyphCanvas& Canvas() const { return FCanvas; }

    // Each of these pushes one command when the value differs from the current one. A key other
    // than 0 merges the command with the one before it that touched the same and has the key, so
    // that a drag undoes as one change; a merge that ends where it began leaves no command. Throws
    // TFontError, changing nothing, for a font or fallback the canvas cannot use.
    void SetFont(const TFont& font);
    void SetRange(int first, int last, int key = 0);
    void SetMode(TMode mode);
    void SetStorage(TStorage storage);
    void SetRendering(const TRendering& rendering, int key = 0);
    // Whether a font drawn on a pixel grid is converted at the smallest size that draws it exactly.
    void SetPixelGrid(bool on);
    void SetMap(const std::map<int, char32_t>& map, const QString& text);
    void SetFallbacks(const std::vector<TFallback>& fallbacks);
    // Sets the code's glyph edit, or removes it for none; commands of one stroke (not 0) of one
    // code merge.
    void SetGlyph(int code, const std::optional<TBitRows>& bits, const QString& text,
                  int stroke = 0);
    void SetOutput(const std::string& output);
    // The header written with the table; empty for none.
    void SetHeader(const std::string& header);
    // Takes an imported table's settings (its glyphs as edits, its cell, range, mode, storage,
    // symbol and comment lines) in place of the current ones but for the output, as one command.
    void ImportTable(const TSettings& imported, const std::string& from = {});
    // Sets the strings files, read again even when they are the same, and places their
    // characters as a conversion does: the placements become entries of the map (and with pack
    // the range changes), undone with the files. Files that cannot be read or placed are set all
    // the same; StringsReport tells what is wrong. The strings are placed afresh, from the same
    // strings, after every change of the font, range or map.
    void SetStrings(const std::vector<std::string>& files);
    // What the strings come to on the canvas: the strings of each placed code and the first
    // error a conversion would raise; found again after every change, without reading the files.
    const TStringsReport& StringsReport() const { return FStringsReport; }

    // Replaces the whole state without a command, forgets the undo history and makes the new
    // state the clean one; throws TFontError, changing nothing, for a font that cannot be used.
    void Reset(const TDocumentState& state, const std::string& projectPath);
    // Back to the state at the start, without a project.
    void Clear();
    // The project's file is now path and holds the current state.
    void MarkSaved(const std::string& path);

    // What the table of the current settings holds, code by code, at the size the pixel grid
    // takes when asked for it (the canvas is then set to that size); built when first asked after
    // a change. Views show it and work out nothing of their own.
    TGlyphSheet& Sheet();

    // The most steps and the most memory the undo history keeps; beyond either the oldest steps
    // are dropped.
    static constexpr int HistorySteps = 1000;
    static constexpr std::size_t HistoryBudget = std::size_t{64} << 20;
    // Bytes the undo history holds in its commands.
    std::size_t HistoryBytes() const;

    // Apply what a command recorded; for the commands only. ApplySettings keeps the glyph edits.
    void ApplySettings(const TDocumentState& given, int changes);
    void ApplyGlyph(int code, const std::optional<TBitRows>& bits);
    // True while the history is pushed again after its oldest steps were dropped: the commands
    // are not done again.
    bool Replaying() const { return FReplaying; }

signals:
    // What of the state changed (TDocumentChange), by a command, its undo or a reset.
    void Changed(int changes);
    // A code's glyph edit changed, by a command or its undo.
    void GlyphChanged(int code);
    // The project's file or its saved state changed: the title follows.
    void ProjectChanged();
    // An undo or redo could not set the canvas to the font or fallbacks it brought back.
    void CanvasFailed(const QString& text, const QString& detail);

private:
    // Pushes the command from the current state to after, unless they are equal; true when pushed.
    bool Change(TDocumentState after, int changes, const QString& text, int key = 0, int code = -1);
    // Sets the canvas to the state's font, sources and rendering; throws TFontError.
    void SetCanvas(const TDocumentState& state);
    // After any change of the settings: the sheet and the strings' report are found again.
    void Refresh();
    // Reads the strings files into FStrings, unless they are those read last and not again.
    void ReadStringsFiles(const std::vector<std::string>& files, bool again);
    // The state with the entries placed before taken out of its map and the strings read last
    // placed in it as a conversion places them; only the user's own entries when they do not fit.
    TDocumentState WithStringsPlaced(TDocumentState state) const;
    // Drops the oldest steps while the history holds more than HistoryBudget.
    void TrimHistory();

    TDocumentState FState;
    TDocumentState FSaved; // what the project's file holds
    std::string FProjectPath;
    TGlyphCanvas FCanvas;
    TStringsReport FStringsReport;
    std::vector<std::string> FStringsFiles; // the files FStrings was read from
    std::vector<TFirmwareString> FStrings;
    std::optional<TRaskeltError> FStringsReadError; // why FStringsFiles could not be read
    std::unique_ptr<TGlyphSheet> FSheet;
    bool FReplaying = false;
    QUndoStack FUndo;
};

// The document's state at the start: the desktop's sans face at 8 points, named, no font chosen.
TDocumentState StartState();

} // namespace Raskelt
