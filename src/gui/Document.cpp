#include "Document.h"

#include <algorithm>

#include <QUndoCommand>

#include "CharMap.h"
#include "CoreTexts.h"
#include "ErrorText.h"
#include "GlyphCanvas.h"

namespace Raskelt {
namespace {

// A command of the document's history, which says what it holds and how to copy itself.
class TDocumentCommand : public QUndoCommand {
public:
    using QUndoCommand::QUndoCommand;
    virtual std::size_t Bytes() const = 0;
    virtual std::unique_ptr<TDocumentCommand> Copy() const = 0;
};

std::size_t GlyphBytes(const TGlyphEdits& glyphs) {
    std::size_t bytes = 0;
    for (const auto& entry : glyphs)
        bytes += sizeof entry + entry.second.Bits.capacity() + 32;
    return bytes;
}

// The state without its glyph edits, which glyph commands keep.
TDocumentState WithoutGlyphs(TDocumentState state) {
    state.Settings.Glyphs.clear();
    return state;
}

// A change of the settings other than the glyph edits: the settings before and after it, the
// glyph edits left out.
class TSettingsCommand final : public TDocumentCommand {
public:
    TSettingsCommand(TDocument& document, TDocumentState before, TDocumentState after, int changes,
                     const QString& text, int key)
        : TDocumentCommand(text), FDocument(document), FBefore(WithoutGlyphs(std::move(before))),
          FAfter(WithoutGlyphs(std::move(after))), FChanges(changes), FKey(key) {}

    // Commands with a key merge with those that touch the same, with that key.
    int id() const override { return FKey ? FChanges : -1; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = dynamic_cast<const TSettingsCommand*>(other);
        if (!next || FDocument.Replaying() || next->FKey != FKey)
            return false;
        FAfter = next->FAfter;
        setObsolete(FAfter == FBefore);
        return true;
    }
    void redo() override {
        if (!FDocument.Replaying())
            FDocument.ApplySettings(FAfter, FChanges);
    }
    void undo() override { FDocument.ApplySettings(FBefore, FChanges); }
    std::size_t Bytes() const override {
        return sizeof *this + 2 * sizeof(TDocumentState) + GlyphBytes(FBefore.Settings.Glyphs);
    }
    std::unique_ptr<TDocumentCommand> Copy() const override {
        return std::make_unique<TSettingsCommand>(FDocument, FBefore, FAfter, FChanges, text(),
                                                  FKey);
    }

private:
    TDocument& FDocument;
    TDocumentState FBefore;
    TDocumentState FAfter;
    int FChanges;
    int FKey; // 0: never merges
};

// A change of one code's glyph edit: that glyph before and after it (none: the font's).
class TGlyphCommand final : public TDocumentCommand {
public:
    TGlyphCommand(TDocument& document, int code, std::optional<TBitRows> before,
                  std::optional<TBitRows> after, const QString& text, int key)
        : TDocumentCommand(text), FDocument(document), FCode(code), FBefore(std::move(before)),
          FAfter(std::move(after)), FKey(key) {}

    // The commands of one stroke of one code merge.
    int id() const override { return FKey ? ChangedGlyphs : -1; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = dynamic_cast<const TGlyphCommand*>(other);
        if (!next || FDocument.Replaying() || next->FKey != FKey || next->FCode != FCode)
            return false;
        FAfter = next->FAfter;
        setObsolete(FAfter == FBefore);
        return true;
    }
    void redo() override {
        if (!FDocument.Replaying())
            FDocument.ApplyGlyph(FCode, FAfter);
    }
    void undo() override { FDocument.ApplyGlyph(FCode, FBefore); }
    std::size_t Bytes() const override {
        return sizeof *this + (FBefore ? FBefore->Bits.capacity() : 0) +
               (FAfter ? FAfter->Bits.capacity() : 0);
    }
    std::unique_ptr<TDocumentCommand> Copy() const override {
        return std::make_unique<TGlyphCommand>(FDocument, FCode, FBefore, FAfter, text(), FKey);
    }

private:
    TDocument& FDocument;
    int FCode;
    std::optional<TBitRows> FBefore;
    std::optional<TBitRows> FAfter;
    int FKey; // 0: never merges
};

// Several changes done in order and undone in reverse as one step.
class TCompoundCommand final : public TDocumentCommand {
public:
    explicit TCompoundCommand(const QString& text) : TDocumentCommand(text) {}
    void Add(std::unique_ptr<TDocumentCommand> step) { FSteps.push_back(std::move(step)); }
    bool Empty() const { return FSteps.empty(); }

    void redo() override {
        for (const auto& step : FSteps)
            step->redo();
    }
    void undo() override {
        for (auto step = FSteps.rbegin(); step != FSteps.rend(); ++step)
            (*step)->undo();
    }
    std::size_t Bytes() const override {
        std::size_t bytes = sizeof *this;
        for (const auto& step : FSteps)
            bytes += step->Bytes();
        return bytes;
    }
    std::unique_ptr<TDocumentCommand> Copy() const override {
        auto copy = std::make_unique<TCompoundCommand>(text());
        for (const auto& step : FSteps)
            copy->Add(step->Copy());
        return copy;
    }

private:
    std::vector<std::unique_ptr<TDocumentCommand>> FSteps;
};

// Mode and storage clicks merge, so that clicking back undoes to nothing.
constexpr int ClickKey = 1;

// What the strings' placement depends on.
constexpr int PlacementChanges = ChangedFont | ChangedRange | ChangedMap | ChangedStrings;

} // namespace

// The font is set on a canvas without a name first, to learn which face is really rendered; that
// name is then stored in the settings.
TDocumentState StartState() {
    TDocumentState state;
    TFont font;
    font.SetSize(8);
    TGlyphCanvas canvas;
    canvas.SetFont(font);
    font.Name = canvas.RenderedFont().Name;
    state.Settings.Font = font;
    return state;
}

TDocument::TDocument(QObject* parent) : TDocument(StartState(), parent) {}

TDocument::TDocument(const TSettings& settings, QObject* parent)
    : TDocument(TDocumentState{settings, true}, parent) {}

TDocument::TDocument(const TDocumentState& state, QObject* parent)
    : QObject(parent), FState(state) {
    FUndo.setUndoLimit(HistorySteps);
    ReadStringsFiles(FState.Settings.Strings, true);
    FState = WithStringsPlaced(FState);
    SetCanvas(FState);
    Refresh();
    // The stack's index moves after a command's redo: the title asks it then.
    connect(&FUndo, &QUndoStack::indexChanged, this, &TDocument::ProjectChanged);
    connect(&FUndo, &QUndoStack::cleanChanged, this, &TDocument::ProjectChanged);
}

TSettings TDocument::OwnSettings() const {
    return UnplacedSettings(FState.Settings);
}

bool TDocument::Modified() const {
    return !FProjectPath.empty() && !(FState == FSaved);
}

void TDocument::SetCanvas(const TDocumentState& state) {
    const TSettings& settings = state.Settings;
    const TCharSources sources = CharSources(settings);
    if (FCanvas.HasFont() && FCanvas.Font() == settings.Font && FCanvas.Sources() == sources &&
        FCanvas.Rendering() == settings.Rendering)
        return;
    FCanvas.SetFont(settings.Font, sources, settings.Rendering);
    FSheet.reset();
}

void TDocument::ReadStringsFiles(const std::vector<std::string>& files, bool again) {
    if (!again && files == FStringsFiles)
        return;
    FStringsFiles = files;
    FStrings.clear();
    FStringsReadError.reset();
    try {
        FStrings = ReadStrings(files);
    } catch (const TRaskeltError& error) {
        FStringsReadError = error;
    }
}

TDocumentState TDocument::WithStringsPlaced(TDocumentState state) const {
    // Placed again from the user's own map, the characters keeping the slots placed last.
    if (state.Settings.Strings.empty()) {
        state.Settings = PlacedSettings(state.Settings, {});
        return state;
    }
    if (state.Settings.Strings != FStringsFiles || FStringsReadError) {
        state.Settings = UnplacedSettings(state.Settings);
        return state;
    }
    try {
        state.Settings = PlacedSettings(state.Settings, FStrings);
    } catch (const TRaskeltError&) {
        // The report names what does not fit.
        state.Settings = UnplacedSettings(state.Settings);
    }
    return state;
}

bool TDocument::Change(TDocumentState after, int changes, const QString& text, int key, int) {
    if (changes & PlacementChanges) {
        // The same changes of one drag merge, whatever the placement makes of each.
        if (!after.Settings.Strings.empty() || !FState.Settings.Strings.empty())
            changes |= ChangedMap | ChangedRange;
        after = WithStringsPlaced(std::move(after));
    }
    if (after == FState)
        return false;
    FUndo.push(new TSettingsCommand(*this, FState, std::move(after), changes, text, key));
    // The command was done as it was pushed.
    TrimHistory();
    return true;
}

void TDocument::Refresh() {
    FSheet.reset();
    FStringsReport = {};
    if (FState.Settings.Strings.empty())
        return;
    if (FStringsReadError)
        FStringsReport.Error = FStringsReadError;
    else
        FStringsReport = ReportStrings(FState.Settings, FStrings, &FCanvas);
}

void TDocument::ApplySettings(const TDocumentState& given, int changes) {
    // An undo or redo that brings other files back reads them; the strings are placed as the
    // files read now, which may have been read again since the command was done.
    ReadStringsFiles(given.Settings.Strings, false);
    const TDocumentState state = WithStringsPlaced(given);
    if (state.Settings.Map != FState.Settings.Map ||
        state.Settings.FirstChar != FState.Settings.FirstChar ||
        state.Settings.LastChar != FState.Settings.LastChar)
        changes |= ChangedMap | ChangedRange;
    try {
        SetCanvas(state);
    } catch (const TRaskeltError& error) {
        emit CanvasFailed(QString::fromStdString(TranslatedWhat(error)),
                          QString::fromStdString(TranslatedDetail(error)));
    }
    TGlyphEdits glyphs = std::move(FState.Settings.Glyphs);
    FState = state;
    FState.Settings.Glyphs = std::move(glyphs);
    Refresh();
    emit Changed(changes);
}

void TDocument::ApplyGlyph(int code, const std::optional<TBitRows>& bits) {
    if (bits)
        FState.Settings.Glyphs[code] = *bits;
    else
        FState.Settings.Glyphs.erase(code);
    // The sheet keeps what it knows of every other code.
    if (FSheet)
        FSheet->SetGlyph(code, bits);
    FStringsReport = ReportStrings(FState.Settings, &FCanvas);
    emit Changed(ChangedGlyphs);
    emit GlyphChanged(code);
}

TGlyphSheet& TDocument::Sheet() {
    if (FSheet)
        return *FSheet;
    std::optional<TSettings> onGrid;
    try {
        onGrid = SettingsOnPixelGrid(FState.Settings, FCanvas);
        if (onGrid)
            FCanvas.SetFont(onGrid->Font, CharSources(*onGrid), onGrid->Rendering);
    } catch (const TRaskeltError&) {
        // The same face at another size: what the conversion says of it, it says when written.
        onGrid.reset();
        SetCanvas(FState);
    }
    FSheet = std::make_unique<TGlyphSheet>(FCanvas, onGrid ? *onGrid : FState.Settings);
    return *FSheet;
}

std::size_t TDocument::HistoryBytes() const {
    std::size_t bytes = 0;
    for (int i = 0; i < FUndo.count(); ++i)
        bytes += static_cast<const TDocumentCommand*>(FUndo.command(i))->Bytes();
    return bytes;
}

void TDocument::TrimHistory() {
    // The newest steps that fit in the budget are kept, the newest one always.
    int first = FUndo.count();
    std::size_t bytes = 0;
    while (first > 0) {
        const std::size_t step =
            static_cast<const TDocumentCommand*>(FUndo.command(first - 1))->Bytes();
        if (bytes + step > HistoryBudget)
            break;
        bytes += step;
        --first;
    }
    first = std::min(first, FUndo.count() - 1);
    // QUndoStack drops none of its oldest steps by itself: the kept ones are pushed again onto
    // a cleared stack, without being done again. Pushing leaves no step to redo.
    if (first <= 0 || FUndo.index() != FUndo.count())
        return;
    std::vector<std::unique_ptr<TDocumentCommand>> kept;
    for (int i = first; i < FUndo.count(); ++i)
        kept.push_back(static_cast<const TDocumentCommand*>(FUndo.command(i))->Copy());
    const bool clean = FUndo.isClean();
    FReplaying = true;
    FUndo.clear();
    for (auto& command : kept)
        FUndo.push(command.release());
    FReplaying = false;
    if (clean)
        FUndo.setClean();
}

void TDocument::SetFont(const TFont& font) {
    TDocumentState after = FState;
    after.Settings.Font = font;
    after.Settings.SizeUnit = TSizeUnit::Points;
    after.FontChosen = true;
    // Tried first: a font that cannot be used changes nothing.
    SetCanvas(after);
    Change(after, ChangedFont, tr("Font"));
}

void TDocument::SetRange(int first, int last, int key) {
    TDocumentState after = FState;
    after.Settings.FirstChar = first;
    after.Settings.LastChar = last;
    Change(after, ChangedRange, tr("Range"), key);
}

// Shares ClickKey with SetStorage, yet the two never merge: the command id is the change flag, 4
// for the mode and 8 for the storage.
void TDocument::SetMode(TMode mode) {
    TDocumentState after = FState;
    after.Settings.Mode = mode;
    Change(after, ChangedMode, tr("Mode"), ClickKey);
}

void TDocument::SetStorage(TStorage storage) {
    TDocumentState after = FState;
    after.Settings.Storage = storage;
    Change(after, ChangedStorage, tr("Storage Memory"), ClickKey);
}

void TDocument::SetPixelGrid(bool on) {
    TDocumentState after = FState;
    after.Settings.PixelGrid = on;
    Change(after, ChangedFont, tr("Pixel Grid"), ClickKey);
}

void TDocument::SetRendering(const TRendering& rendering, int key) {
    TDocumentState after = FState;
    after.Settings.Rendering = rendering;
    Change(after, ChangedRendering, tr("Rendering"), key);
}

void TDocument::SetMap(const std::map<int, char32_t>& map, const QString& text) {
    TDocumentState after = FState;
    after.Settings.Map = map;
    // Tried before Change, so that an exception leaves FState and the undo history as they were.
    SetCanvas(after);
    Change(after, ChangedMap, text);
}

void TDocument::SetFallbacks(const std::vector<TFallback>& fallbacks) {
    TDocumentState after = FState;
    after.Settings.Fallbacks = fallbacks;
    SetCanvas(after);
    Change(after, ChangedFallbacks, tr("Fallback Fonts"));
}

void TDocument::SetGlyph(int code, const std::optional<TBitRows>& bits, const QString& text,
                         int stroke) {
    const auto found = FState.Settings.Glyphs.find(code);
    std::optional<TBitRows> before;
    if (found != FState.Settings.Glyphs.end())
        before = found->second;
    if (before == bits)
        return;
    FUndo.push(new TGlyphCommand(*this, code, std::move(before), bits, text, stroke));
    TrimHistory();
}

void TDocument::SetOutput(const std::string& output) {
    TDocumentState after = FState;
    after.Settings.Output = output;
    Change(after, ChangedOutput, tr("Output"));
}

void TDocument::SetHeader(const std::string& header) {
    TDocumentState after = FState;
    after.Settings.Header = header;
    Change(after, ChangedOutput, tr("Header"));
}

void TDocument::SetStrings(const std::vector<std::string>& files) {
    ReadStringsFiles(files, true);
    TDocumentState after = FState;
    after.Settings.Strings = files;
    // Files that cannot be placed are kept all the same, so that the user can mend them.
    // The same files, read again, may say something else of the same placement.
    if (!Change(after, ChangedStrings | ChangedMap | ChangedRange, tr("Strings"))) {
        Refresh();
        emit Changed(ChangedStrings);
    }
}

void TDocument::ImportTable(const TSettings& imported, const std::string& from) {
    TDocumentState after = FState;
    after.Settings = imported;
    after.GlyphsFrom = from;
    after.Settings.Output = FState.Settings.Output;
    after.Settings.Preview = FState.Settings.Preview;
    // Its glyphs need no font; the document's stays for what it may add.
    after.Settings.Font = FState.Settings.Font;
    after.Settings.SizeUnit = FState.Settings.SizeUnit;
    after.FontChosen = true;
    ReadStringsFiles(after.Settings.Strings, false);
    after = WithStringsPlaced(std::move(after));
    // One step: the settings, then each glyph that differs, old edits the import lacks removed.
    auto step = std::make_unique<TCompoundCommand>(tr("Import Table"));
    if (!(WithoutGlyphs(after) == WithoutGlyphs(FState)))
        step->Add(std::make_unique<TSettingsCommand>(*this, FState, after, ChangedAll,
                                                     tr("Import Table"), 0));
    std::vector<int> codes;
    for (const auto& entry : FState.Settings.Glyphs)
        codes.push_back(entry.first);
    for (const auto& entry : imported.Glyphs)
        codes.push_back(entry.first);
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    for (int code : codes) {
        std::optional<TBitRows> before;
        if (const auto found = FState.Settings.Glyphs.find(code);
            found != FState.Settings.Glyphs.end())
            before = found->second;
        std::optional<TBitRows> bits;
        if (const auto found = imported.Glyphs.find(code); found != imported.Glyphs.end())
            bits = found->second;
        if (before != bits)
            step->Add(std::make_unique<TGlyphCommand>(*this, code, std::move(before), bits,
                                                      tr("Import Table"), 0));
    }
    if (step->Empty())
        return;
    FUndo.push(step.release());
    TrimHistory();
}

void TDocument::Reset(const TDocumentState& given, const std::string& projectPath) {
    // An opened project shows its strings' characters where a conversion would put them.
    ReadStringsFiles(given.Settings.Strings, true);
    const TDocumentState state = WithStringsPlaced(given);
    SetCanvas(state);
    FUndo.clear();
    FState = state;
    FSaved = state;
    Refresh();
    FProjectPath = projectPath;
    emit Changed(ChangedAll);
    emit ProjectChanged();
}

void TDocument::Clear() {
    Reset(StartState(), {});
}

void TDocument::MarkSaved(const std::string& path) {
    FProjectPath = path;
    FSaved = FState;
    FUndo.setClean();
    emit ProjectChanged();
}

} // namespace Raskelt
