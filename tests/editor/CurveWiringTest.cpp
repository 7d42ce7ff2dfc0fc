/*
 * Exercises the path from curves drawn on note buttons to the controller events queued in the
 * processor's previewNotes and the records kept per pad in padPitchBends. A test fills a button's
 * marker and sample lists directly, then calls applyNoteCurves or one of the grid's callbacks, and
 * reads both places back. TestContext stands in for the curve editor, so a test picks the shown
 * note, the curve type and the marker selection by setting plain fields. The fixture's clip is
 * shown as pad 3, which is why the stored records are looked up there.
 */
#include "core/ConfigMidi.h"
#include "core/PadCurveStore.h"
#include "core/PluginProcessor.h"
#include "editor/CurveWiring.h"
#include "pianoroll/NoteGrid.h"
#include "tests/core/DataFolderFixture.h"
#include "tests/PointLists.h"
#include "tests/slicer/GridEditorAnswers.h"

#include <memory>
#include <set>
#include <vector>

namespace
{
using config::midi::Modulation;
using config::midi::Pan;
using config::midi::PitchBend;
using config::midi::Volume;
using Points = juce::Array<juce::Point<int>>;
using Values = juce::Array<juce::Point<float>>;

/** A grid of its own and the curve editor's state as plain values. */
class TestContext final : public CurveWiringContext
{
public:
    NoteGrid* findNoteGrid() override { return &grid; }
    juce::Array<MidiClipButton*> findPads() override { return {}; }
    NoteButton* curveEditorNote() override { return editorNote; }
    NoteButton* curveEditorMarkedNote() override { return markedNote; }
    int curveEditorType() override { return editorType; }
    bool hasSelectedCurveMarkers() override { return hasSelectedMarkers; }
    void waitForCurveEditorUpdate() override {}
    void emptyCurveEditorPanel() override { ++panelEmptied; }

    // Declared before the grid so that it is destroyed after it: SetUp hands this history to the
    // grid's bindings, and members are destroyed in reverse order.
    ltUndoManager gridHistory;
    NoteGrid grid { nullptr, nullptr };
    NoteButton* editorNote = nullptr;
    NoteButton* markedNote = nullptr;
    int editorType = PitchBend;
    // Gate for gridCommandA: while this is false the command copies nothing.
    bool hasSelectedMarkers = false;
    // Counts the calls, so a test can tell one clear of the panel from none or from several.
    int panelEmptied = 0;
};

/** A summary of a live (not stopped) controller event. */
struct Event
{
    // Here id is the note's id, while type and value come from the event's nVelocity and nKey, as
    // liveEvents() fills them.
    int id, type, value;
    double start;

    // Exact comparison of start works because the expected ticks, such as 1440 for the middle of
    // 960..1920, are whole numbers that a double holds exactly.
    bool operator== (const Event& o) const { return id == o.id && type == o.type && value == o.value && start == o.start; }
};

// GoogleTest prints a mismatching event through this operator. It must stay in the namespace of
// Event to be found by argument-dependent lookup.
std::ostream& operator<< (std::ostream& os, const Event& e)
{
    return os << "{" << e.id << ", " << e.type << ", " << e.value << ", " << e.start << "}";
}
} // namespace

class CurveWiringTest : public DataFolderFixture
{
protected:
    // The wiring takes references to the processor and the context, so the processor is made
    // first. The grid is bound to the wiring before showClip puts the notes in it.
    void SetUp() override
    {
        DataFolderFixture::SetUp();
        processor = std::make_unique<PalvestrumAudioProcessor>();
        wiring = std::make_unique<CurveWiring> (*processor, context);
        wiring->bindGridRecord (context.grid);

        // Gives ids 10, 11 and 12 on channels 2, 3 and 4, lying end to end at ticks 0..960,
        // 960..1920 and 1920..2880. The expected events below are worked out from these spans.
        for (int i = 0; i < 3; ++i)
        {
            auto* note = clip.add (new ltMidi::ltMidiNote());
            note->id = 10 + i;
            note->nKey = 60 + i;
            note->nVelocity = 100;
            note->dStartTime = 960.0 * i;
            note->dEndTime = note->dStartTime + 960.0;
            note->channel = 2 + i;
        }

        context.grid.setBounds (0, 0, 800, 2560);
        bindGridEditorAnswers (context.grid, context.gridHistory);
        showClip (3);
    }

    // Reverse order of SetUp: the wiring refers to the processor and must be gone before it.
    void TearDown() override
    {
        wiring.reset();
        processor.reset();
        DataFolderFixture::TearDown();
    }

    /** Shows the clip as pad `pad`'s in the grid: the grid restores every note's curves. */
    void showClip (int pad)
    {
        // Just the first value, the pad, varies between calls.
        juce::Array<int> values { pad, 4, 4, 3840, 64, 60, 960, 120, 0 };
        context.grid.renderNotes (clip, values);
        // A failing ASSERT leaves this helper and not the calling test, which would run on.
        ASSERT_EQ (buttons().size(), 3);
    }

    juce::OwnedArray<NoteButton>& buttons() { return context.grid.noteButtonManager.buttons; }
    // Takes an index, not a note id: button (1) carries note id 11.
    NoteButton& button (int i) { return *buttons()[i]; }

    // Fills the selection list alone; the buttons' own isSelected flags are left as they are.
    void select (std::initializer_list<int> indices)
    {
        auto& selection = context.grid.noteButtonManager.userSelectedArray;
        selection.clear();

        for (const auto i : indices)
            selection.add (&button (i));
    }

    /** Draws a curve on a note as the curve editor does: its markers and its samples. */
    static void draw (NoteButton& b, int type, std::initializer_list<juce::Point<int>> points,
                      std::initializer_list<juce::Point<float>> values)
    {
        *b.curves().pointsOf (type) = pts (points);
        *b.curves().curveOf (type) = vals (values);
    }

    // Keeps the queue's order, so the tests can also check which event comes first. The lock is
    // held while the live pointers are read into plain values, which stay usable after it is
    // released.
    std::vector<Event> liveEvents()
    {
        std::vector<Event> events;
        const std::lock_guard<std::mutex> lock (processor->offlineNotesMutex);

        for (const auto* e : processor->previewNotes)
            if (! e->StopNow)
                events.push_back ({ e->id, (int) e->nVelocity, e->nKey, e->dStartTime });

        return events;
    }

    // A superseded event stays in previewNotes with StopNow set, so it has to be counted apart
    // from the live ones.
    int stoppedEvents()
    {
        int stopped = 0;

        for (const auto* e : processor->previewNotes)
            stopped += e->StopNow ? 1 : 0;

        return stopped;
    }

    // Reads into fresh lists, so the result holds just what the store has for this pad, note and
    // type.
    std::pair<Points, Values> stored (int pad, int noteId, int type)
    {
        Points points;
        Values values;
        ltMidi::PadCurveStore::appendStored (processor->padPitchBends, pad, noteId, type, points, values);
        return { points, values };
    }

    TestContext context;
    std::unique_ptr<PalvestrumAudioProcessor> processor;
    std::unique_ptr<CurveWiring> wiring;
    juce::OwnedArray<ltMidi::ltMidiNote> clip;
};

TEST_F (CurveWiringTest, ApplyQueuesBendsFirstAndStoresUnderTheShownPad)
{
    auto& b = button (1);   // ticks 960..1920, channel 3
    // Modulation is drawn before the bend on purpose: the expected events still start with the
    // bend.
    draw (b, Modulation, { { 0, 280 }, { 470, 0 } }, { { 0.0f, 0.0f }, { 1.0f, 1.0f } });
    draw (b, PitchBend, { { 0, 140 } }, { { 0.0f, 0.5f } });
    b.curveSettingA = 24;

    wiring->applyNoteCurves (&b, true);

    // A sample's x runs over the note's length and its y over the controller's range, cut to an
    // integer. Bend 0.5 gives 0.5 * 16383 = 8191.5, so 8191 at tick 960; modulation 1.0 at x 1
    // gives 127 at tick 1920. Type 14 marks a bend, type 1 modulation.
    EXPECT_EQ (liveEvents(), (std::vector<Event> { { 11, 14, 8191, 960.0 }, { 11, 1, 0, 960.0 }, { 11, 1, 127, 1920.0 } }));
    EXPECT_EQ (processor->previewNotes[0]->channel, 3);

    ASSERT_EQ (processor->padPitchBends[3].size(), 4) << "a record per type, empty ones too";
    // The button's curveSettingA arrives in the record as pitchRange, beside the note's channel, 2
    // + 1 = 3.
    EXPECT_EQ (processor->padPitchBends[3][0]->pitchRange, 24);
    EXPECT_EQ (processor->padPitchBends[3][0]->channel, 3);
    EXPECT_EQ (stored (3, 11, Modulation).second, vals ({ { 0.0f, 0.0f }, { 1.0f, 1.0f } }));

    // Applying again leaves one live set; without `store` the store keeps its last state.
    draw (b, PitchBend, { { 0, 0 } }, { { 0.0f, 1.0f } });
    // The second apply marks the three earlier events as stopped and queues three new ones, with
    // the bend now at 16383. The store must still hold 0.5 afterwards.
    wiring->applyNoteCurves (&b, false);
    EXPECT_EQ (liveEvents(), (std::vector<Event> { { 11, 14, 16383, 960.0 }, { 11, 1, 0, 960.0 }, { 11, 1, 127, 1920.0 } }));
    EXPECT_EQ (stoppedEvents(), 3);
    EXPECT_EQ (stored (3, 11, PitchBend).second, vals ({ { 0.0f, 0.5f } }));
}

TEST_F (CurveWiringTest, ANoteWithoutCurvesStopsItsEventsAndStoresEmptyRecords)
{
    // A sample without a marker: events are made from the samples, so this alone gives one event.
    draw (button (0), Volume, {}, { { 0.5f, 1.0f } });
    wiring->applyNoteCurves (&button (0), false);
    ASSERT_EQ (liveEvents().size(), 1u);

    button (0).curves().curveOf (Volume)->clearQuick();
    // Leaving the note with true applies and stores its curves. The first apply passed false, so
    // the four records counted below come from this call.
    context.grid.onNoteButtonExit (&button (0), true);

    EXPECT_TRUE (liveEvents().empty());
    EXPECT_EQ (processor->padPitchBends[3].size(), 4);

    // Anything that is not a note button is ignored.
    juce::Component other;
    context.grid.onNoteButtonExit (&other, true);
    context.grid.onNoteButtonExit (nullptr, true);
    EXPECT_EQ (processor->padPitchBends[3].size(), 4);
}

TEST_F (CurveWiringTest, NothingIsQueuedOrStoredWhileTheGridDetaches)
{
    draw (button (0), PitchBend, {}, { { 0.0f, 0.5f } });
    {
        // The inner scope releases the mutex before the apply. std::mutex is not recursive, so
        // code that locks it again on this thread must not run while it is held here.
        const std::lock_guard<std::mutex> lock (context.grid.stateMutex);
        context.grid.isClosing = true;
    }

    wiring->applyNoteCurves (&button (0), true);
    EXPECT_TRUE (processor->previewNotes.isEmpty());
    // Not even an empty entry for pad 3 may appear.
    EXPECT_TRUE (processor->padPitchBends.empty());
}

TEST_F (CurveWiringTest, ABatchActsAsOneApplyPerNoteInOrder)
{
    // Two buttons of one id: applied one after the other, only the later one's events live.
    button (2).note.id = 10;
    draw (button (0), PitchBend, { { 1, 1 } }, { { 0.0f, 0.25f } });
    draw (button (2), PitchBend, { { 2, 2 } }, { { 0.0f, 0.75f } });
    draw (button (1), Pan, {}, { { 0.5f, 1.0f } });

    wiring->applyNoteCurves (juce::Array<NoteButton*> { &button (0), &button (1), &button (2) }, true);

    // Pan at x 0.5 of note 11 lands at 960 + 480 = 1440. The bend of button 2 gives 0.75 * 16383 =
    // 12287.25, cut to 12287, at its own start 1920. The bend of button 0 is stopped because the
    // later button has the same id.
    EXPECT_EQ (liveEvents(), (std::vector<Event> { { 11, 10, 127, 1440.0 }, { 10, 14, 12287, 1920.0 } }));
    EXPECT_EQ (stored (3, 10, PitchBend).first, pts ({ { 2, 2 } })) << "the later note's curve is kept";
    // Two distinct ids with four types make eight records; the shared id replaces its records
    // instead of adding a second set.
    EXPECT_EQ (processor->padPitchBends[3].size(), 8);
}

TEST_F (CurveWiringTest, ShowingAClipAgainRestoresItsCurvesFromItsPad)
{
    draw (button (1), Volume, { { 3, 4 } }, { { 0.5f, 0.5f } });
    wiring->applyNoteCurves (&button (1), true);

    showClip (5);
    // Asked through findCurves(), which returns nullptr for a note without lists; curves() hands
    // out lists even for such a note and would hide the difference.
    EXPECT_EQ (button (1).findCurves(), nullptr) << "pad 5 holds no curves for these ids";

    showClip (3);
    ASSERT_NE (button (1).findCurves(), nullptr);
    EXPECT_EQ (button (1).curves().volumePoints, pts ({ { 3, 4 } }));
    EXPECT_EQ (button (1).curves().volumeCurve, vals ({ { 0.5f, 0.5f } }));
    EXPECT_EQ (button (0).findCurves(), nullptr) << "a note never drawn on stays without lists";

    // A stored curve with samples only replaces the samples and keeps the drawn points.
    {
        // The record gets a value but no points, so restoring from it must treat the two lists
        // separately.
        auto* record = processor->padPitchBends[3].add (new notePitchBendCache());
        record->noteId = 11;
        record->controlType = Pan;
        record->values.add (new juce::Point<float> (0.0f, 1.0f));
    }
    // The reverse of the record: a marker and no samples, so the result shows which list came from
    // where.
    draw (button (1), Pan, { { 9, 9 } }, {});
    context.grid.showComponentForNote (3, &button (1));
    EXPECT_EQ (button (1).curves().panPoints, pts ({ { 9, 9 } }));
    EXPECT_EQ (button (1).curves().panCurve, vals ({ { 0.0f, 1.0f } }));
}

TEST_F (CurveWiringTest, CopyingAllCurvesWaitsForASourceAndSkipsTheSourceNote)
{
    draw (button (0), PitchBend, { { 1, 2 } }, { { 0.0f, 0.5f } });
    draw (button (0), Volume, { { 3, 4 } }, { { 1.0f, 1.0f } });
    draw (button (2), Modulation, { { 7, 7 } }, { { 0.5f, 0.5f } });

    // No source yet: nothing changes (not even emptied).
    select ({ 1, 2 });
    // Command B pastes the curves that command C took. Before a source exists it must leave the
    // targets' lists alone.
    context.grid.gridCommandB();
    EXPECT_EQ (button (2).curves().modulationPoints, pts ({ { 7, 7 } }));

    // Two notes selected: no source is taken.
    context.grid.gridCommandC();
    EXPECT_FALSE (wiring->hasCcCopySource);

    select ({ 0 });
    context.grid.gridCommandC();
    ASSERT_TRUE (wiring->hasCcCopySource);
    // Set by hand, so that the grid names button 0 as the source when the paste runs.
    context.grid.ccSourceButton = &button (0);

    // The source note changes afterwards: the copy keeps what was taken.
    draw (button (0), Pan, { { 5, 5 } }, { { 0.0f, 0.0f } });

    // The source is selected along with its targets, to show that the paste leaves it out.
    select ({ 0, 1, 2 });
    // Button 2, note id 12, is now the note in the curve editor, which keeps it out of the applied
    // ids below.
    context.editorNote = &button (2);
    context.grid.gridCommandB();

    // The paste replaces the four types as a set. Modulation on button 2 is emptied because the
    // source had none, and pan stays empty because it was drawn on the source after the copy was
    // taken.
    for (const auto i : { 1, 2 })
    {
        SCOPED_TRACE (i);
        const auto& lists = button (i).curves();
        EXPECT_EQ (lists.pitchBendPoints, pts ({ { 1, 2 } }));
        EXPECT_EQ (lists.volumeCurve, vals ({ { 1.0f, 1.0f } }));
        EXPECT_TRUE (lists.modulationPoints.isEmpty());
        EXPECT_TRUE (lists.panPoints.isEmpty());
    }

    EXPECT_EQ (button (0).curves().panPoints, pts ({ { 5, 5 } })) << "the source note keeps its own";

    // Applied for every selected note but the one the curve editor shows (its own update applies it).
    std::set<int> applied;
    for (const auto& e : liveEvents())
        applied.insert (e.id);
    // Id 10 belongs to the source: its lists are not overwritten, yet it is applied as a selected
    // note.
    EXPECT_EQ (applied, (std::set<int> { 10, 11 }));
    EXPECT_EQ (stored (3, 11, Volume).first, pts ({ { 3, 4 } }));
}

TEST_F (CurveWiringTest, CopyingOneCurveTakesTheTypeTheEditorShows)
{
    draw (button (0), Volume, { { 3, 4 } }, { { 1.0f, 1.0f } });
    draw (button (0), PitchBend, { { 1, 1 } }, { { 0.0f, 0.5f } });
    draw (button (1), PitchBend, { { 8, 8 } }, { { 0.0f, 0.0f } });
    select ({ 0 });
    context.grid.gridCommandC();

    select ({ 1, 2 });
    // The copy holds both a volume and a bend curve; this type decides which of them command A
    // pastes.
    context.editorType = Volume;
    context.markedNote = &button (0);

    // Without selected markers in the editor's panel, nothing is copied.
    context.grid.gridCommandA();
    EXPECT_EQ (button (1).curves().volumePoints.size(), 0);

    context.hasSelectedMarkers = true;
    context.grid.gridCommandA();

    for (const auto i : { 1, 2 })
        EXPECT_EQ (button (i).curves().volumePoints, pts ({ { 3, 4 } })) << i;

    // The source's bend { 1, 1 } was in the copy too, so an unchanged { 8, 8 } shows that the type
    // was respected.
    EXPECT_EQ (button (1).curves().pitchBendPoints, pts ({ { 8, 8 } })) << "other types untouched";
    EXPECT_EQ (stored (3, 12, Volume).first, pts ({ { 3, 4 } }));
}

TEST_F (CurveWiringTest, ClearingEmptiesStopsAndStoresTheSelectedNotesCurves)
{
    for (const auto i : { 0, 1 })
    {
        draw (button (i), PitchBend, { { 1, 1 } }, { { 0.0f, 0.5f } });
        draw (button (i), Modulation, { { 2, 2 } }, { { 0.5f, 0.5f } });
    }

    wiring->applyNoteCurves (juce::Array<NoteButton*> { &button (0), &button (1) }, true);
    // Two notes with two types of one sample each.
    ASSERT_EQ (liveEvents().size(), 4u);

    // Nothing selected: nothing happens.
    context.grid.gridCommandD();
    EXPECT_EQ (liveEvents().size(), 4u);
    EXPECT_EQ (context.panelEmptied, 0);

    select ({ 1 });
    context.grid.gridCommandD();

    // Note 10 is not selected and keeps its events: bend 0.5 as 8191 at its start, modulation 0.5
    // * 127 = 63.5 as 63 in its middle, 480.
    EXPECT_EQ (liveEvents(), (std::vector<Event> { { 10, 14, 8191, 0.0 }, { 10, 1, 63, 480.0 } }));
    EXPECT_TRUE (button (1).curves().pitchBendPoints.isEmpty());
    EXPECT_TRUE (button (1).curves().modulationCurve.isEmpty());
    EXPECT_TRUE (stored (3, 11, PitchBend).first.isEmpty());
    EXPECT_EQ (stored (3, 10, PitchBend).first, pts ({ { 1, 1 } }));
    // One call for the clear with a selection; the earlier one without a selection added none.
    EXPECT_EQ (context.panelEmptied, 1);
}
