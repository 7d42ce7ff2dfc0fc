/*
 * Checks NoteGridEventModel, a record of callback slots, against a hand-written table of slot
 * indices, names and signatures. Building the table checks the types at compile time; the tests
 * then walk it to see that each slot answers to its own index and that the members lie in that
 * order. Further tests call slots through callIfBound and callIfBoundOr, which accept an empty
 * slot, and compare a slot's behaviour with that of a std::function. Handlers are kept in a
 * separate table reached through boundSlots, so copying, emptying and rebinding are tested for
 * their effect on other records too.
 */
#include <gtest/gtest.h>

#include "core/NoteGridEventModel.h"
#include "core/MidiFile.h"
#include "core/ltUndoManager.h"

#include <cstdint>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace
{
// One row of the slot table. Slots differ in type and cannot share one member pointer type, so a
// row reaches its slot through two plain function pointers that hide the type.
struct SlotCase
{
    int index;
    const char* name;
    // Fills the row's slot with a do-nothing handler. The lambdas written by SLOT_CASE capture
    // nothing, which is what lets them convert to this pointer type.
    void (*bind) (NoteGridEventModel&);
    // Gives the place of the member inside the record passed in. It is used for comparing
    // positions, and the slot is not called through it.
    const void* (*address) (const NoteGridEventModel&);
};

/** A handler of any slot type that does nothing and answers a value-initialised result. */
template <typename Signature>
struct NullHandler;

// Splits a signature such as int (bool) into its result and parameters. The general template above
// has no definition, so an argument that is not a function type fails to compile.
template <typename Result, typename... Params>
struct NullHandler<Result (Params...)>
{
    static std::function<Result (Params...)> make()
    {
        return [] (Params...) -> Result
        {
            // A void handler has nothing to return, so this branch is dropped for it at compile
            // time. Otherwise Result {} gives 0, false, a null pointer or an empty object, which
            // needs a result type that can be built without arguments.
            if constexpr (! std::is_void_v<Result>)
                return Result {};
        };
    }
};

// The member must have exactly the slot's signature and index; binding it must bind that
// index alone.
#define SLOT_CASE(index, member, ...)                                                                  \
    SlotCase { index, #member,                                                                       \
               [] (NoteGridEventModel& m)                                                            \
               {                                                                                     \
                   static_assert (std::is_same_v<decltype (m.member), NoteGridEventModel::SlotHandler<__VA_ARGS__, index>>, \
                                  #member " has the wrong type");                                    \
                   m.member = NullHandler<__VA_ARGS__>::make();                                      \
               },                                                                                    \
               [] (const NoteGridEventModel& m) -> const void* { return &m.member; } }

// Every slot of the record, in index order: index, name and type.
const SlotCase slotCases[] {
    // A row such as SLOT_CASE (42, getTempo, int ()) compiles only while getTempo is a
    // SlotHandler<int (), 42>. The name string is made from the member itself, so a slot that is
    // renamed, retyped or given another index has to be changed here as well.
    SLOT_CASE (0, onViewPositionChanged, void (int, int)),
    SLOT_CASE (1, requestAutoScroll, void (juce::Point<int>, float, float)),
    SLOT_CASE (2, setHorizontalScrollProportion, void (float)),
    SLOT_CASE (3, setHorizontalScrollPosition, void (int)),
    SLOT_CASE (4, setVerticalScrollProportion, void (float)),
    SLOT_CASE (5, setKeyboardViewPosition, void (int, int)),
    SLOT_CASE (6, onSliceCountChanged, void (int)),
    SLOT_CASE (7, unusedSlot7, void ()),
    SLOT_CASE (8, onClipOffsetChanged, void (int)),
    SLOT_CASE (9, onSpeedChoiceChanged, void (int)),
    SLOT_CASE (10, applyKeyMatchScale, void (juce::Array<int>&)),
    SLOT_CASE (11, onBarsPerClipChanged, void (int)),
    SLOT_CASE (12, getBarsPerClip, int ()),
    SLOT_CASE (13, toggleQuantizeSnap, void ()),
    SLOT_CASE (14, onPadClicked, void (int)),
    SLOT_CASE (15, onClipNotesChanged, void (int)),
    SLOT_CASE (16, onClipNoteRangeChanged, void (int)),
    SLOT_CASE (17, queryGridEditable, bool ()),
    SLOT_CASE (18, showFooterMessage, void (juce::String)),
    SLOT_CASE (19, onBrowserFileSelected, void (const juce::File&)),
    SLOT_CASE (20, openMidiFile, void (const juce::File&)),
    SLOT_CASE (21, openMidiFileFromRoot, void (const juce::File&)),
    SLOT_CASE (22, openMidiFileFromRoot2, void (const juce::File&)),
    SLOT_CASE (23, onMidiFileLoaded, void (const ltMidi::MidiFile&)),
    SLOT_CASE (24, setMidiFile, void (const ltMidi::MidiFile&)),
    SLOT_CASE (25, onTrackPadClicked, void (int)),
    SLOT_CASE (26, onTrackPadToggled, void (int)),
    SLOT_CASE (27, zoomGridStepA, void (bool)),
    SLOT_CASE (28, zoomGridStepB, void (bool)),
    SLOT_CASE (29, showPlayTime, void (double)),
    SLOT_CASE (30, showPlayPosition, void (double, int, int, int)),
    SLOT_CASE (31, syncKeyboardZoom, void (float, float)),
    SLOT_CASE (32, loadNotesIntoGrid, void (juce::OwnedArray<ltMidi::ltMidiNote>&, juce::Array<int>&)),
    SLOT_CASE (33, onNoteButtonDeleted, void (int, double, double)),
    SLOT_CASE (34, onNoteButtonChanged, void (int, int)),
    SLOT_CASE (35, onNoteButtonEdited, void (ltMidi::ltMidiNote*)),
    SLOT_CASE (36, setTimeLineMarks, void (juce::Array<int>&)),
    SLOT_CASE (37, requestGridRepaint, void ()),
    SLOT_CASE (38, playPadNotes, void (juce::OwnedArray<ltMidi::ltMidiNote>&, juce::Array<int>&)),
    SLOT_CASE (39, stopPlayback, void ()),
    SLOT_CASE (40, resetPlayPosition, void ()),
    SLOT_CASE (41, syncHostTempo, void ()),
    SLOT_CASE (42, getTempo, int ()),
    SLOT_CASE (43, setPlaybackSpeedFactor, void (float)),
    SLOT_CASE (44, setPedalEnabled, void (bool)),
    SLOT_CASE (45, setPadButtonState, void (int, unsigned char, bool)),
    SLOT_CASE (46, setSampleRate, void (int)),
    SLOT_CASE (47, getSampleRate, int ()),
    SLOT_CASE (48, setTicksPerQuarter, void (int)),
    SLOT_CASE (49, setGridTickScale, void (double)),
    SLOT_CASE (50, getTicksPerQuarter, int ()),
    SLOT_CASE (51, showBubbleMessage, void (juce::Component*, juce::String)),
    SLOT_CASE (52, showBubbleMessageAt, void (juce::Rectangle<int>, juce::String)),
    SLOT_CASE (53, showHelpPanel, void (bool)),
    SLOT_CASE (54, getEditorFlagA, bool ()),
    SLOT_CASE (55, copyProcessorNotes, void (juce::OwnedArray<ltMidi::ltMidiNote>&)),
    SLOT_CASE (56, getCurrentClipIndex, int ()),
    SLOT_CASE (57, highlightPad, void (int)),
    SLOT_CASE (58, setGridClipIndex, void (int)),
    SLOT_CASE (59, setLoopEnabled, void (bool)),
    SLOT_CASE (60, setPlayCursorX, void (int)),
    SLOT_CASE (61, getGridZoom, float (bool)),
    SLOT_CASE (62, onGridZoomChanged, void (float)),
    SLOT_CASE (63, isLoopOn, bool ()),
    SLOT_CASE (64, unusedSlot64, void ()),
    SLOT_CASE (65, setMidiTriggerEnabled, void (bool)),
    SLOT_CASE (66, isPadClickSilent, bool ()),
    SLOT_CASE (67, setPadClickNoSound, void (bool)),
    SLOT_CASE (68, getEditorFlagB, bool ()),
    SLOT_CASE (69, setEditorFlagB, void (bool)),
    SLOT_CASE (70, onGridNotesRendered, void (juce::Array<int>)),
    SLOT_CASE (71, copyClipNotesA, void (int)),
    SLOT_CASE (72, loadClipIntoGrid, void (int)),
    SLOT_CASE (73, setKeyMatchEnabled, void (bool)),
    SLOT_CASE (74, unusedSlot74, void ()),
    SLOT_CASE (75, unusedSlot75, void ()),
    SLOT_CASE (76, insertGeneratedNotes, void (int)),
    SLOT_CASE (77, setProcessorString, void (juce::String&)),
    SLOT_CASE (78, setBrowserLocation, void (const juce::String&, const juce::String&)),
    SLOT_CASE (79, unusedSlot79, void ()),
    SLOT_CASE (80, showConfigPanel, void ()),
    SLOT_CASE (81, getBrowserRootFolder, juce::String ()),
    SLOT_CASE (82, toggleHostPlaySync, void (bool)),
    SLOT_CASE (83, onHostPlayPosition, void (double)),
    SLOT_CASE (84, openCcCurveEditor, void ()),
    SLOT_CASE (85, closeCcCurveEditor, void ()),
    SLOT_CASE (86, isCcCurveEditorVisible, bool ()),
    SLOT_CASE (87, slotIntFromGridA, void (int)),
    SLOT_CASE (88, onGridNoteEdited, void (ltMidi::ltMidiNote*, int)),
    SLOT_CASE (89, touchPadPitchBends, void (int, int)),
    SLOT_CASE (90, applyCcCurvePoints, void (int, int, int, juce::Array<juce::Point<int>>&, juce::Array<juce::Point<float>>&)),
    SLOT_CASE (91, showComponentForNote, void (int, juce::Component*)),
    SLOT_CASE (92, getPreviewNoteArray, juce::OwnedArray<ltMidi::ltMidiNote>* ()),
    SLOT_CASE (93, onNoteButtonEnter, void (juce::Component*, bool)),
    SLOT_CASE (94, onNoteButtonExit, void (juce::Component*, bool)),
    SLOT_CASE (95, setOfflinePlaying, void (bool)),
    SLOT_CASE (96, getEditorFlagC, bool ()),
    SLOT_CASE (97, requestEditorDetach, void (NoteGridEventModel::ComponentName)),
    SLOT_CASE (98, rebuildPadNoteCache, void ()),
    SLOT_CASE (99, syncPadNoteCache, void ()),
    SLOT_CASE (100, gridCommandA, void ()),
    SLOT_CASE (101, gridCommandB, void ()),
    SLOT_CASE (102, gridCommandC, void ()),
    SLOT_CASE (103, canTriggerPads, bool ()),
    SLOT_CASE (104, gridCommandD, void ()),
    SLOT_CASE (105, isHostPlaying, bool ()),
    SLOT_CASE (106, getSlicerFlagF, bool ()),
    SLOT_CASE (107, openChordLookup, void ()),
    SLOT_CASE (108, detectNotesFromAudio, void (juce::String, config::audioDetection)),
    SLOT_CASE (109, setGridFlagG, void (bool)),
    SLOT_CASE (110, deleteSelectedNotes, void ()),
    SLOT_CASE (111, undoRedoNotes, void (bool)),
    SLOT_CASE (112, getUndoManager, ltUndoManager* ()),
    SLOT_CASE (113, pushUndoNotes, void (juce::OwnedArray<ltMidi::ltMidiNote>&, int)),
    SLOT_CASE (114, pushUndoSnapshot, void ()),
    SLOT_CASE (115, commitNoteEdit, void (juce::OwnedArray<ltMidi::ltMidiNote>&, int, int, juce::String)),
    SLOT_CASE (116, isSanFenSunYiOn, bool ()),
    SLOT_CASE (117, setSanFenSunYiEnabled, void (bool)),
    SLOT_CASE (118, getRootKey, int ()),
    SLOT_CASE (119, setRootKey, void (int)),
    SLOT_CASE (120, showSanFenSunYiPanel, void (bool)),
    SLOT_CASE (121, toggleSanFenSunYiPanel, void ()),
    SLOT_CASE (122, unusedSlot122, void ()),
    SLOT_CASE (123, requestShowPanel, void (NoteGridEventModel::ComponentName, bool, juce::String)),
    SLOT_CASE (124, onArpToggled, void ()),
    SLOT_CASE (125, sendPadNotesToEditor, void (juce::OwnedArray<ltMidi::ltMidiNote>&)),
    SLOT_CASE (126, togglePhraseLibrary, void ()),
    SLOT_CASE (127, setMidiChannelEnabled, void (bool)),
    SLOT_CASE (128, isMidiChannelOn, bool ()),
    SLOT_CASE (129, setNoteChannel, void (ltMidi::ltMidiNote*, int)),
    SLOT_CASE (130, getPlayPosition, double ()),
    SLOT_CASE (131, cycleSpeedChoice, void ()),
    SLOT_CASE (132, getPadIntByIndex, int (int)),
    SLOT_CASE (133, setSlicerValueK, void (int)),
    SLOT_CASE (134, getSlicerValueK, int ()),
    SLOT_CASE (135, pushPendingNoteChange, void (ltMidi::ltMidiNote*)),
    SLOT_CASE (136, copyRhythmToClip, void (int, juce::OwnedArray<ltMidi::ltMidiNote>&)),
    SLOT_CASE (137, copyTonesToClip, void (int, juce::OwnedArray<ltMidi::ltMidiNote>&)),
    SLOT_CASE (138, unusedSlot138, void ()),
    SLOT_CASE (139, unusedSlot139, void ()),
    SLOT_CASE (140, onPadsRebuilt, void (int)),
    SLOT_CASE (141, onPadLockChanged, void (int, bool)),
    SLOT_CASE (142, isPadFlagA, bool (int)),
    SLOT_CASE (143, resetPadRestoreState, void ()),
    SLOT_CASE (144, snapshotPadsToCache, void ()),
    SLOT_CASE (145, savePadsContext, void ()),
    SLOT_CASE (146, setActivePadIndex, void (int)),
    SLOT_CASE (147, isPadFlagB, bool (int)),
    SLOT_CASE (148, setDroppedImage, void (const juce::Image&)),
    SLOT_CASE (149, getDroppedImage, juce::Image ()),
    SLOT_CASE (150, resetPadSelection, void ()),
    SLOT_CASE (151, getPadSelection, int ()),
    SLOT_CASE (152, setPadValueL, void (int)),
    SLOT_CASE (153, requestPlayPad, void (int)),
    SLOT_CASE (154, onPhraseAction, void (NoteGridEventModel::enum_phraseAction)),
    SLOT_CASE (155, getGridIntM, int ()),
    SLOT_CASE (156, setRecordArmed, void (bool)),
    SLOT_CASE (157, playMetronomeClick, void (int, int, int, int, int)),
    SLOT_CASE (158, isRecRecording, bool ()),
    SLOT_CASE (159, finishRecording, void ()),
    SLOT_CASE (160, setReturnCursorX, void (int)),
    SLOT_CASE (161, getReturnCursorX, int ()),
    SLOT_CASE (162, recomputeTickDuration, void ()),
    SLOT_CASE (163, getTickDuration, double ()),
    SLOT_CASE (164, setGridFlagQ, void (bool)),
    SLOT_CASE (165, isRecordMetronomeOn, bool ()),
    SLOT_CASE (166, toggleRecordMetronome, void ()),
    SLOT_CASE (167, setQuantizeSnapFlag, void (bool)),
    SLOT_CASE (168, isQuantizeSnapFlag, bool ()),
    SLOT_CASE (169, layoutViewportZoom, void (float, int, int)),
    SLOT_CASE (170, getEditorIntR, int ()),
    SLOT_CASE (171, getEditorIntS, int ()),
    SLOT_CASE (172, isListeningOn, bool ()),
    SLOT_CASE (173, getPlayCursorMode, bool ()),
    SLOT_CASE (174, isRazorModeOn, bool ()),
    SLOT_CASE (175, isSlashModeOn, bool ()),
    SLOT_CASE (176, onNoteDrawPreview, void (bool, juce::Rectangle<int>)),
    SLOT_CASE (177, addDrawnNote, void (juce::Rectangle<int>)),
    SLOT_CASE (178, selectNotesByRubberBand, void (bool, juce::Point<int>, bool)),
    SLOT_CASE (179, showNoteHint, void (juce::Component*)),
    SLOT_CASE (180, applyWheelZoom, void (bool, float)),
    SLOT_CASE (181, gridCommandT, void ()),
    SLOT_CASE (182, isScaleNote, bool (int)),
    SLOT_CASE (183, getVoiceRange, juce::Range<int> (int)),
    SLOT_CASE (184, importPhrasePackage, void (juce::File&)),
    SLOT_CASE (185, isLoopAreaEnabled, bool ()),
    SLOT_CASE (186, getLoopAreaValue, float ()),
    SLOT_CASE (187, setLoopRange, void (int, double, double)),
    SLOT_CASE (188, getPlayPositionParts, void (double&, double&, int&, int&)),
    SLOT_CASE (189, isLoopRangeOn, bool ()),
    SLOT_CASE (190, setStepInputEnabled, void (bool)),
};

#undef SLOT_CASE

// Together with the check that each row sits at its own index, the equal count means that no index
// is left out or listed twice. A new slot needs a row here before the tests build again.
static_assert (std::size (slotCases) == NoteGridEventModel::numSlots, "the table lists every slot");

// Collects the indices for which isSlotBound answers true. Comparing the whole set, and not one
// index, also catches a binding that shows up under a second index.
std::set<int> boundIndices (const NoteGridEventModel& record)
{
    std::set<int> bound;
    for (int i = 0; i < NoteGridEventModel::numSlots; ++i)
        if (record.isSlotBound (i))
            bound.insert (i);
    return bound;
}
} // namespace

TEST (NoteGridEventModelTest, BuiltWithAllSlotsEmptyAndUniquelyNamed)
{
    const NoteGridEventModel record;

    EXPECT_TRUE (boundIndices (record).empty());
    // These are the nearest indices outside the valid range on either side. Both must answer
    // false, not read beyond the table.
    EXPECT_FALSE (record.isSlotBound (-1));
    EXPECT_FALSE (record.isSlotBound (NoteGridEventModel::numSlots));

    // A set drops duplicates, so its size reaches numSlots only if no two slots share a name.
    std::set<std::string> names;
    for (const auto* name : NoteGridEventModel::slotNames)
    {
        // Building a std::string from a null pointer is undefined, so a null name has to end the
        // test before the insert.
        ASSERT_NE (name, nullptr);
        names.insert (name);
    }
    EXPECT_EQ ((int) names.size(), NoteGridEventModel::numSlots);
}

TEST (NoteGridEventModelTest, SlotsSitAtTheirIndicesInDeclarationOrder)
{
    // One record is kept for all the address comparisons. The records made inside the loop are
    // separate objects, and their addresses would say nothing about the order of members.
    const NoteGridEventModel layout;
    // Zero lies below the address of any real member, so the first comparison holds without a
    // special case.
    std::uintptr_t previousAddress = 0;

    for (const auto& c : slotCases)
    {
        SCOPED_TRACE (c.name);
        // The subtraction gives the row's position in the array. It works because c is a reference
        // to the element itself; a copy would have an unrelated address.
        EXPECT_EQ (c.index, &c - slotCases) << "the table is in index order";
        EXPECT_STREQ (NoteGridEventModel::slotNames[(size_t) c.index], c.name);

        // A fresh record for each row keeps earlier bindings out of the set, so the expected
        // result is exactly one index.
        NoteGridEventModel record;
        c.bind (record);
        EXPECT_EQ (boundIndices (record), std::set<int> { c.index });

        const auto address = reinterpret_cast<std::uintptr_t> (c.address (layout));
        // Strictly rising addresses show that the members are declared in index order and that no
        // two of them share a place, however small an empty slot is.
        EXPECT_LT (previousAddress, address);
        previousAddress = address;
    }
}

// These names contain their own index, which makes a shift visible: a slot inserted ahead of
// unusedSlot64 would put another name at index 64.
TEST (NoteGridEventModelTest, UnusedSlotsKeepTheirPlaces)
{
    for (const int index : { 7, 64, 74, 75, 79, 122, 138, 139 })
        EXPECT_EQ (std::string (NoteGridEventModel::slotNames[(size_t) index]),
                   "unusedSlot" + std::to_string (index));
}

TEST (NoteGridEventModelTest, ForwardingToAnEmptySlotDoesNothing)
{
    // A parent forwards its child's footer messages upward, as every panel does.
    NoteGridEventModel parent, child;
    // The handler refers to parent and looks at its slot when called, not when bound. The parent
    // can therefore be given its handler later, and the same child handler will reach it. The
    // parent has to outlive the calls made through the child.
    child.showFooterMessage = [&parent] (juce::String text)
    {
        NoteGridEventModel::callIfBound (parent.showFooterMessage, text);
    };

    // The child's slot is bound, so the call does run the lambda and ends at the parent's empty
    // slot. Without callIfBound inside the lambda, that empty slot would throw
    // std::bad_function_call.
    EXPECT_NO_THROW (NoteGridEventModel::callIfBound (child.showFooterMessage, juce::String ("lost")));

    juce::StringArray received;
    parent.showFooterMessage = [&received] (juce::String text) { received.add (text); };
    NoteGridEventModel::callIfBound (child.showFooterMessage, juce::String ("arrives"));

    // The text sent before the parent was bound is dropped and not held back, so only the second
    // one is received.
    EXPECT_EQ (received, juce::StringArray ("arrives"));
}

TEST (NoteGridEventModelTest, EmptyGettersAnswerDefaultsOrTheFallback)
{
    // The record is const, so these calls also require that an empty slot can be queried without
    // changing the record.
    const NoteGridEventModel record;

    // An empty slot answers with a value-initialised result of its own type: 0 for int, false for
    // bool, null for a pointer, and a default-built object for class types.
    EXPECT_EQ (NoteGridEventModel::callIfBound (record.getTempo), 0);
    EXPECT_FALSE (NoteGridEventModel::callIfBound (record.isRazorModeOn));
    EXPECT_EQ (NoteGridEventModel::callIfBound (record.getUndoManager), nullptr);
    EXPECT_TRUE (NoteGridEventModel::callIfBound (record.getDroppedImage).isNull());
    // The argument has to be given to match the slot's signature, although no handler receives it.
    // A default-built juce::Range starts and ends at 0 and so is empty.
    EXPECT_TRUE (NoteGridEventModel::callIfBound (record.getVoiceRange, 2).isEmpty());
    EXPECT_TRUE (NoteGridEventModel::callIfBound (record.getBrowserRootFolder).isEmpty());
    // Here the caller chooses the answer of an empty slot: 1, where callIfBound would give 0.
    EXPECT_EQ (NoteGridEventModel::callIfBoundOr (record.getGridIntM, 1), 1);
}

TEST (NoteGridEventModelTest, BoundSlotsPassArgumentsAndAnswers)
{
    NoteGridEventModel record;
    // The answer depends on the argument, so a lost or altered argument would show: part 3 gives
    // 40 + 3 = 43 to 52 + 3 = 55.
    record.getVoiceRange = [] (int part) { return juce::Range<int> (40 + part, 52 + part); };
    record.getGridIntM = [] { return 9; };
    // This slot answers through its reference parameters. callIfBound has to pass the caller's own
    // variables on; if it copied them, the four values checked below would still be 0.
    record.getPlayPositionParts = [] (double& start, double& end, int& bars, int& beats)
    {
        start = 1.5;
        end = 3.0;
        bars = 2;
        beats = 4;
    };

    EXPECT_EQ (NoteGridEventModel::callIfBound (record.getVoiceRange, 3), juce::Range<int> (43, 55));
    // Once the slot is bound, the fallback of 1 is ignored and the handler's 9 comes back.
    EXPECT_EQ (NoteGridEventModel::callIfBoundOr (record.getGridIntM, 1), 9);

    double start = 0, end = 0;
    int bars = 0, beats = 0;
    NoteGridEventModel::callIfBound (record.getPlayPositionParts, start, end, bars, beats);
    EXPECT_EQ (start, 1.5);
    EXPECT_EQ (end, 3.0);
    EXPECT_EQ (bars, 2);
    EXPECT_EQ (beats, 4);
}

TEST (NoteGridEventModelTest, PanelsAreNamedWithOrWithoutTheEnumerationsName)
{
    // Both spellings must name the same enumerator, in constant expressions too, so callers may
    // write the panel with or without ComponentName.
    static_assert (NoteGridEventModel::MessagePanel == NoteGridEventModel::ComponentName::MessagePanel);
    static_assert (NoteGridEventModel::ECurvePanel == NoteGridEventModel::ComponentName::ECurvePanel);

    // The numbers are fixed here as well as the names, so reordering the enumeration or inserting
    // a panel among these fails the test.
    struct Case { NoteGridEventModel::ComponentName shortName, fullName; int value; };

    const Case cases[] = {
        { NoteGridEventModel::MessagePanel, NoteGridEventModel::ComponentName::MessagePanel, 3 },
        { NoteGridEventModel::MakePhrasePanel, NoteGridEventModel::ComponentName::MakePhrasePanel, 4 },
        { NoteGridEventModel::ZoomHorizontal, NoteGridEventModel::ComponentName::ZoomHorizontal, 5 },
        { NoteGridEventModel::NoteChannelPanel, NoteGridEventModel::ComponentName::NoteChannelPanel, 6 },
        { NoteGridEventModel::ChannelMapPanel, NoteGridEventModel::ComponentName::ChannelMapPanel, 7 },
        { NoteGridEventModel::ECurvePanel, NoteGridEventModel::ComponentName::ECurvePanel, 8 },
    };

    NoteGridEventModel record;
    std::vector<int> shown;
    // push_back turns the panel into an int without a cast. That relies on ComponentName being an
    // unscoped enumeration; a scoped one would not compile here.
    record.requestShowPanel = [&shown] (NoteGridEventModel::ComponentName panel, bool, juce::String) { shown.push_back (panel); };

    for (const auto& c : cases)
    {
        EXPECT_EQ (c.shortName, c.fullName);
        NoteGridEventModel::callIfBound (record.requestShowPanel, c.shortName, true, juce::String());
        // The handler adds one entry per call, so the last entry belongs to the current row.
        EXPECT_EQ (shown.back(), c.value);
    }
}

//==============================================================================
namespace
{
// Declared without a definition, so that using it with a type that is not a SlotHandler fails to
// compile.
template <typename Slot>
struct SlotTraits;

// Takes a slot's type apart, so that one test template can serve all signatures. Arguments stores
// the parameters as decayed values: a juce::Array<int>& parameter becomes a stored
// juce::Array<int>, which can be built empty, whereas a tuple of references could not be
// default-built.
template <typename Result, typename... Params, int Index>
struct SlotTraits<NoteGridEventModel::SlotHandler<Result (Params...), Index>>
{
    using Function = std::function<Result (Params...)>;
    using Arguments = std::tuple<std::decay_t<Params>...>;
    static constexpr int index = Index;

    /** A handler that counts its calls and answers a value-initialised result. */
    static Function counting (int& calls)
    {
        // The generic parameter list accepts whatever the slot's signature passes, and the
        // arguments are ignored. The counter is captured by reference, so all copies of the
        // handler add to the same variable, which must outlive them.
        return [&calls] (auto&&...) -> Result
        {
            ++calls;

            if constexpr (! std::is_void_v<Result>)
                return Result {};
        };
    }
};

// Calls a slot with the stored arguments and drops the answer. The elements are passed as lvalues
// because some signatures take a non-const reference, such as juce::Array<int>&, which a temporary
// could not bind to; by-value and const parameters accept lvalues as well.
template <typename Slot>
void call (const Slot& slot, typename SlotTraits<Slot>::Arguments& arguments)
{
    std::apply ([&slot] (auto&... a) { slot (a...); }, arguments);
}

/** Every behaviour a slot shares with a std::function member, on one slot. */
template <typename Slot>
void checkSlotBehavesAsAFunction (Slot NoteGridEventModel::* member, const char* name)
{
    using Traits = SlotTraits<Slot>;
    SCOPED_TRACE (name);
    // The braces value-initialise the tuple, so numbers are 0 and pointers null. That is enough
    // here, since the counting handler never looks at its arguments.
    typename Traits::Arguments arguments {};
    int calls = 0;

    NoteGridEventModel record;
    // This is a reference into record, so whatever is done through slot below changes the record
    // itself.
    auto& slot = record.*member;
    EXPECT_FALSE (slot);
    EXPECT_TRUE (slot == nullptr);
    EXPECT_TRUE (nullptr == slot);
    // Calling an empty slot directly throws, as an empty std::function does. The quiet default is
    // a feature of callIfBound, not of the slot.
    EXPECT_THROW (call (slot, arguments), std::bad_function_call);

    slot = Traits::counting (calls);
    EXPECT_TRUE (slot);
    EXPECT_TRUE (slot != nullptr);
    // The index written into the slot's type has to be the one under which the record reports the
    // binding, and no other index may appear.
    EXPECT_EQ (boundIndices (record), std::set<int> { Traits::index });
    call (slot, arguments);
    EXPECT_EQ (calls, 1);

    // get hands the handler out as an ordinary std::function. It still refers to the same counter,
    // so calling it brings the count to 2.
    const typename Traits::Function converted = slot.get();
    ASSERT_TRUE (converted);
    std::apply ([&converted] (auto&... a) { converted (a...); }, arguments);
    EXPECT_EQ (calls, 2);

    // Copies are independent of the record they came from, both ways.
    auto copy = std::make_unique<NoteGridEventModel> (record);
    // The original is emptied first and the copy called afterwards. If both records shared one
    // handler table, the copy would lose its handler here as well.
    slot = nullptr;
    EXPECT_TRUE (slot == nullptr);
    EXPECT_FALSE (record.isSlotBound (Traits::index));
    ASSERT_TRUE ((*copy).*member);
    call ((*copy).*member, arguments);
    EXPECT_EQ (calls, 3);

    // Assigns from a slot in one record to the same slot in another.
    slot = (*copy).*member;
    // The source record is destroyed before the call, so the assigned slot must hold a handler of
    // its own and not refer to the table of the destroyed record.
    copy.reset();
    ASSERT_TRUE (slot);
    call (slot, arguments);
    EXPECT_EQ (calls, 4);

    NoteGridEventModel assigned;
    // Goes through copy assignment into an existing record, where the step above used copy
    // construction. The original is again emptied before the assigned record is called, and the
    // fifth call must still arrive.
    assigned = record;
    // An empty function must leave the slot unbound. If it were stored like any other handler, the
    // slot would count as bound and throw when called.
    slot = typename Traits::Function();
    EXPECT_FALSE (slot) << "an empty std::function empties the slot";
    ASSERT_TRUE (assigned.*member);
    call (assigned.*member, arguments);
    EXPECT_EQ (calls, 5);
}
} // namespace

TEST (NoteGridEventModelTest, EverySlotBehavesAsAFunctionMember)
{
// The slot list macro applies the macro it is given to the slot names. Each slot has a type of its
// own, so the template must be instantiated by name for each one and cannot be run from a loop.
// The semicolon belongs to the macro body because it has to separate the repeated expansions.
#define KORVANTA_CHECK_SLOT(name) checkSlotBehavesAsAFunction (&NoteGridEventModel::name, #name);
    KORVANTA_NOTE_GRID_SLOTS (KORVANTA_CHECK_SLOT)
#undef KORVANTA_CHECK_SLOT
}

TEST (NoteGridEventModelTest, EmptySlotsCostAByteEachAndBindingUsesTheTableOnly)
{
    // The bound allows one byte per slot, the table pointer and up to a pointer's size of padding.
    // With 191 slots and 8-byte pointers that is 191 + 16 = 207 bytes, far less than 191
    // std::function members would take. A data member added to the slot type would break it.
    EXPECT_LE (sizeof (NoteGridEventModel), (size_t) NoteGridEventModel::numSlots + 2 * sizeof (void*));

    NoteGridEventModel record;
    // No handler table exists until the first binding, so a record with only empty slots needs no
    // separate storage.
    EXPECT_EQ (record.boundSlots, nullptr);
    record.getTempo = [] { return 96; };
    record.isScaleNote = [] (int part) { return part == 2; };
    // Two slots that lie far apart are bound in the same record. Adding the second must keep the
    // first, and the calls below show that each index still finds its own handler.
    EXPECT_EQ (boundIndices (record), (std::set<int> { 42, 182 }));
    EXPECT_EQ (record.getTempo(), 96);
    EXPECT_TRUE (record.isScaleNote (2));

    // Index 42 already has a handler in the table. The new one has to take its place; if it were
    // merely added behind the old one, a lookup could still find 96.
    record.getTempo = [] { return 97; };
    EXPECT_EQ (record.getTempo(), 97) << "rebinding replaces the handler";
}
