#include "Document.h"

#include <QUndoCommand>

#include "CharMap.h"
#include "CoreTexts.h"
#include "ErrorText.h"

namespace Raskelt {
namespace {

// One change of the document: the state before and after it, and what it touched.
class TChangeCommand final : public QUndoCommand {
public:
    TChangeCommand(TDocument& document, TDocumentState before, TDocumentState after, int changes,
                   const QString& text, int key, int code)
        : QUndoCommand(text), FDocument(document), FBefore(std::move(before)),
          FAfter(std::move(after)), FChanges(changes), FKey(key), FCode(code) {}

    // Commands with a key merge with those that touch the same, with that key and code.
    int id() const override { return FKey ? FChanges : -1; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const TChangeCommand*>(other);
        if (next->FKey != FKey || next->FCode != FCode)
            return false;
        FAfter = next->FAfter;
        setObsolete(FAfter == FBefore);
        return true;
    }
    void redo() override { FDocument.Apply(FAfter, FChanges, FCode); }
    void undo() override { FDocument.Apply(FBefore, FChanges, FCode); }

private:
    TDocument& FDocument;
    TDocumentState FBefore;
    TDocumentState FAfter;
    int FChanges;
    int FKey;  // 0: never merges
    int FCode; // the glyph edit's code; -1 for any other change
};

// Mode and storage clicks merge, so that clicking back undoes to nothing.
constexpr int ClickKey = 1;

} // namespace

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
    SetCanvas(FState);
    FStringsReport = ReportStrings(FState.Settings, &FCanvas);
    // The stack's index moves after a command's redo: the title asks it then.
    connect(&FUndo, &QUndoStack::indexChanged, this, &TDocument::ProjectChanged);
    connect(&FUndo, &QUndoStack::cleanChanged, this, &TDocument::ProjectChanged);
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
}

void TDocument::Change(TDocumentState after, int changes, const QString& text, int key, int code) {
    if (after == FState)
        return;
    FUndo.push(new TChangeCommand(*this, FState, std::move(after), changes, text, key, code));
}

void TDocument::Apply(const TDocumentState& state, int changes, int code) {
    try {
        SetCanvas(state);
    } catch (const TRaskeltError& error) {
        emit CanvasFailed(QString::fromStdString(TranslatedWhat(error)),
                          QString::fromStdString(TranslatedDetail(error)));
    }
    FState = state;
    FStringsReport = ReportStrings(FState.Settings, &FCanvas);
    emit Changed(changes);
    if (changes & ChangedGlyphs)
        emit GlyphChanged(code);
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

void TDocument::SetRendering(const TRendering& rendering, int key) {
    TDocumentState after = FState;
    after.Settings.Rendering = rendering;
    Change(after, ChangedRendering, tr("Rendering"), key);
}

void TDocument::SetMap(const std::map<int, char32_t>& map, const QString& text) {
    TDocumentState after = FState;
    after.Settings.Map = map;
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
    TDocumentState after = FState;
    if (bits)
        after.Settings.Glyphs[code] = *bits;
    else
        after.Settings.Glyphs.erase(code);
    Change(after, ChangedGlyphs, text, stroke, code);
}

void TDocument::SetOutput(const std::string& output) {
    TDocumentState after = FState;
    after.Settings.Output = output;
    Change(after, ChangedOutput, tr("Output"));
}

void TDocument::SetStrings(const std::vector<std::string>& files) {
    TDocumentState after = FState;
    after.Settings.Strings = files;
    try {
        after.Settings = PlacedSettings(after.Settings, ReadStrings(files));
    } catch (const TRaskeltError&) {
        // Shown by the report; the files are kept, so that the user can mend them.
    }
    SetCanvas(after);
    Change(after, ChangedStrings | ChangedMap | ChangedRange, tr("Strings"));
}

void TDocument::Reset(const TDocumentState& state, const std::string& projectPath) {
    SetCanvas(state);
    FUndo.clear();
    FState = state;
    FSaved = state;
    FStringsReport = ReportStrings(FState.Settings, &FCanvas);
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
