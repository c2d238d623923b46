#include <gtest/gtest.h>

#include <QSignalSpy>

#include "Document.h"
#include "DocumentSettings.h"
#include "Errors.h"
#include "FixtureFont.h"

using namespace Raskelt;

namespace {

// A bitmap of a single pixel in one byte: the pixel is the highest bit, so ink gives 0x80 and no
// ink 0.
TBitRows Rows(int ink) {
    TBitRows rows;
    rows.Width = 1;
    rows.Height = 1;
    rows.Pitch = 1;
    rows.Bits = {static_cast<unsigned char>(ink ? 0x80 : 0)};
    return rows;
}

} // namespace

// Which changes undo as one: those of one key merge, a run that ends where it began leaves
// nothing to undo, and changes of no key or of other keys stay apart.
TEST(Document, ChangesOfOneGestureUndoAsOne) {
    // Each case runs on a new document; Commands is the number of undo steps that must be left
    // after its changes.
    const struct {
        const char* Name;
        std::function<void(TDocument&)> Changes;
        int Commands;
    } cases[] = {
        {"mode and back",
         [](TDocument& d) {
             d.SetMode(TMode::Portrait);
             d.SetMode(TMode::Landscape);
         },
         0},
        {"mode, storage, mode",
         [](TDocument& d) {
             // The storage change in between ends the run, so the two mode changes cannot cancel
             // out and all three steps stay.
             d.SetMode(TMode::Portrait);
             d.SetStorage(TStorage::Root);
             d.SetMode(TMode::Landscape);
         },
         3},
        {"one drag",
         [](TDocument& d) {
             // The last argument is the key of the gesture: equal keys merge into one step, and
             // the next case, with 7 and 8, keeps two.
             d.SetRange(0x41, 0x42, 7);
             d.SetRange(0x41, 0x45, 7);
         },
         1},
        {"two drags",
         [](TDocument& d) {
             d.SetRange(0x41, 0x42, 7);
             d.SetRange(0x41, 0x45, 8);
         },
         2},
        {"ranges without a gesture",
         [](TDocument& d) {
             d.SetRange(0x41, 0x42);
             d.SetRange(0x41, 0x45);
         },
         2},
        {"one slider",
         [](TDocument& d) {
             d.SetRendering({THinting::Native, 0, 10}, 4);
             d.SetRendering({THinting::Native, 0, 20}, 4);
         },
         1},
        {"one stroke on two codes",
         [](TDocument& d) {
             // The key alone does not merge glyph changes: the code must match too, so one stroke
             // over two codes takes two steps.
             d.SetGlyph(0x41, Rows(1), "Paint", 3);
             d.SetGlyph(0x42, Rows(1), "Paint", 3);
         },
         2},
        {"one stroke and back",
         [](TDocument& d) {
             d.SetGlyph(0x41, Rows(1), "Paint", 3);
             // No rows means the glyph has no edit again, which is where the stroke began, so the
             // merged step disappears.
             d.SetGlyph(0x41, std::nullopt, "Paint", 3);
         },
         0},
        {"the same value", [](TDocument& d) { d.SetMode(TMode::Landscape); }, 0},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.Name);
        TDocument document(SettingsOf(FixtureFont()));
        const TSettings before = document.Settings();
        item.Changes(document);
        EXPECT_EQ(document.UndoStack().count(), item.Commands);
        // The count alone would not show a merge that lost the first value; undoing everything
        // must restore the settings exactly.
        while (document.UndoStack().canUndo())
            document.UndoStack().undo();
        EXPECT_TRUE(document.Settings() == before);
    }
}

// A font the canvas cannot use is refused before any command: nothing changes.
TEST(Document, AFontThatCannotBeUsedChangesNothing) {
    TDocument document;
    ASSERT_FALSE(document.FontChosen());
    const TSettings before = document.Settings();
    // Counts the change signals, so a change made and then taken back would show as well.
    QSignalSpy changed(&document, &TDocument::Changed);
    TFont missing;
    missing.Name = "Raskelt No Such Family";
    EXPECT_THROW(document.SetFont(missing), TFontError);
    EXPECT_THROW(document.SetFallbacks({{"Raskelt No Such Family", ""}}), TFontError);
    EXPECT_TRUE(document.Settings() == before);
    // The canvas is checked apart from the settings, because a refused font must not stay behind
    // in the drawing either.
    EXPECT_EQ(document.Canvas().Font(), before.Font);
    EXPECT_EQ(document.UndoStack().count(), 0);
    EXPECT_TRUE(changed.isEmpty());

    // A usable font is still accepted after the two refusals, and undoing it takes back the chosen
    // state along with the font.
    document.SetFont(FixtureFont());
    EXPECT_TRUE(document.FontChosen());
    EXPECT_EQ(document.Settings().SizeUnit, TSizeUnit::Points);
    document.UndoStack().undo();
    EXPECT_FALSE(document.FontChosen()) << "undone to the start, before any font";
    EXPECT_EQ(document.Canvas().Font(), before.Font);
}

// A project is modified while its stack is away from the state it was opened or saved in.
TEST(Document, AProjectIsModifiedAwayFromItsSavedState) {
    TDocument document;
    document.SetMode(TMode::Portrait);
    EXPECT_FALSE(document.Modified()) << "no project: nothing to save";
    // Opening a project starts a new history whose beginning counts as saved.
    document.Reset({SettingsOf(FixtureFont()), true}, "p.json");
    EXPECT_FALSE(document.UndoStack().canUndo()) << "opening forgets the history";
    EXPECT_FALSE(document.Modified());
    document.SetStorage(TStorage::Root);
    EXPECT_TRUE(document.Modified());
    // Saving takes over the new path and moves the saved state to the current position, without
    // dropping the history.
    document.MarkSaved("q.json");
    EXPECT_EQ(document.ProjectPath(), "q.json");
    EXPECT_FALSE(document.Modified());
    // The step undone was part of what was saved, so going back before it also counts as a
    // modification.
    document.UndoStack().undo();
    EXPECT_TRUE(document.Modified());
    // Clearing drops the project path and returns the settings to those of a new start.
    document.Clear();
    EXPECT_EQ(document.ProjectPath(), "");
    EXPECT_TRUE(document.Settings() == StartState().Settings);
}

// Undo steps keep what they change: one-pixel clicks on glyphs of a large cell, every code
// edited, cost that glyph before and after each, not the whole document twice.
TEST(Document, GlyphClicksKeepOnlyTheGlyphTheyChange) {
    TSettings settings = SettingsOf(FixtureFont());
    for (int code = 0x20; code <= 0xFF; ++code)
        settings.Glyphs[code] = BlankRows({170, 190});
    TDocument document(settings);
    document.SetMode(TMode::Portrait);
    const std::size_t before = document.HistoryBytes();
    for (int click = 0; click < 200; ++click) {
        const int code = 0x20 + click % 224;
        TBitRows glyph = document.Settings().Glyphs.at(code);
        SetBit(glyph, click % 170, click % 190, true);
        document.SetGlyph(code, glyph, "Paint", 1000 + click);
    }
    EXPECT_EQ(document.UndoStack().count(), 201);
    EXPECT_LT(document.HistoryBytes() - before, std::size_t{5} << 20);
    // Undone all the way, the settings come back with every edit blank.
    while (document.UndoStack().canUndo())
        document.UndoStack().undo();
    EXPECT_TRUE(document.Settings() == settings);
}

// The history keeps at most its steps, dropping the oldest.
TEST(Document, TheHistoryDropsItsOldestStepsBeyondItsSteps) {
    TDocument document(SettingsOf(FixtureFont(), 0x20, 0x20));
    for (int step = 1; step <= TDocument::HistorySteps + 10; ++step)
        document.SetRange(0x20, 0x20 + step % 200 + 1);
    EXPECT_EQ(document.UndoStack().count(), TDocument::HistorySteps);
    while (document.UndoStack().canUndo())
        document.UndoStack().undo();
    EXPECT_EQ(document.Settings().LastChar, 0x20 + 10 % 200 + 1);
}

// The history keeps at most its budget of memory, dropping its oldest steps; what it keeps still
// undoes and redoes.
TEST(Document, TheHistoryDropsItsOldestStepsBeyondItsBudget) {
    TDocument document(SettingsOf(FixtureFont()));
    TBitRows glyph = BlankRows({2000, 2000}); // 500 kB a glyph, 1 MB a step
    std::vector<TSettings> states;
    for (int step = 0; step < 80; ++step) {
        SetBit(glyph, step, step, true);
        document.SetGlyph(0x41, glyph, "Paint", 5000 + step);
        states.push_back(document.Settings());
    }
    const int kept = document.UndoStack().count();
    EXPECT_LT(kept, 80);
    EXPECT_GT(kept, 40);
    EXPECT_LE(document.HistoryBytes(), TDocument::HistoryBudget);
    while (document.UndoStack().canUndo())
        document.UndoStack().undo();
    EXPECT_TRUE(document.Settings() == states[80 - kept - 1]);
    while (document.UndoStack().canRedo())
        document.UndoStack().redo();
    EXPECT_TRUE(document.Settings() == states.back());
}
