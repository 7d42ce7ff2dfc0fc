#include <gtest/gtest.h>

#include "core/NoteGridEventModel.h"
#include "core/ltUndoManager.h"

#include <cstdint>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace
{
struct SlotCase
{
    int index;
    const char* name;
    void (*bind) (NoteGridEventModel&);
    const void* (*address) (const NoteGridEventModel&);
};

#define SLOT_CASE(index, member, handler) \
    SlotCase { index, #member, [] (NoteGridEventModel& m) { m.member = handler; }, \
               [] (const NoteGridEventModel& m) -> const void* { return &m.member; } }

// A sample across the whole record, in index order.
const SlotCase slotCases[] {
    SLOT_CASE (0, onViewPositionChanged, [] (int, int) {}),
    SLOT_CASE (1, requestAutoScroll, [] (juce::Point<int>, float, float) {}),
    SLOT_CASE (7, unusedSlot7, [] {}),
    SLOT_CASE (18, showFooterMessage, [] (juce::String) {}),
    SLOT_CASE (24, setMidiFile, [] (const ltMidi::MidiFile&) {}),
    SLOT_CASE (32, loadNotesIntoGrid, [] (juce::OwnedArray<ltMidi::ltMidiNote>&, juce::Array<int>&) {}),
    SLOT_CASE (42, getTempo, [] { return 120; }),
    SLOT_CASE (43, setPlaybackSpeedFactor, [] (float) {}),
    SLOT_CASE (45, setPadButtonState, [] (int, unsigned char, bool) {}),
    SLOT_CASE (61, getGridZoom, [] (bool) { return 1.0f; }),
    SLOT_CASE (83, onHostPlayPosition, [] (double) {}),
    SLOT_CASE (97, requestEditorDetach, [] (NoteGridEventModel::ComponentName) {}),
    SLOT_CASE (108, detectNotesFromAudio, [] (juce::String, config::audioDetection) {}),
    SLOT_CASE (112, getUndoManager, [] () -> ltUndoManager* { return nullptr; }),
    SLOT_CASE (123, requestShowPanel, [] (NoteGridEventModel::ComponentName, bool, juce::String) {}),
    SLOT_CASE (138, unusedSlot138, [] {}),
    SLOT_CASE (154, onPhraseAction, [] (NoteGridEventModel::enum_phraseAction) {}),
    SLOT_CASE (180, applyWheelZoom, [] (bool, float) {}),
    SLOT_CASE (183, getVoiceRange, [] (int) { return juce::Range<int> (48, 60); }),
    SLOT_CASE (188, getPlayPositionParts, [] (double&, double&, int&, int&) {}),
    SLOT_CASE (190, setStepInputEnabled, [] (bool) {}),
};

#undef SLOT_CASE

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
    EXPECT_FALSE (record.isSlotBound (-1));
    EXPECT_FALSE (record.isSlotBound (NoteGridEventModel::numSlots));

    std::set<std::string> names;
    for (const auto* name : NoteGridEventModel::slotNames)
    {
        ASSERT_NE (name, nullptr);
        names.insert (name);
    }
    EXPECT_EQ ((int) names.size(), NoteGridEventModel::numSlots);
}

TEST (NoteGridEventModelTest, SlotsSitAtTheirIndicesInDeclarationOrder)
{
    const NoteGridEventModel layout;
    std::uintptr_t previousAddress = 0;

    for (const auto& c : slotCases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_STREQ (NoteGridEventModel::slotNames[(size_t) c.index], c.name);

        NoteGridEventModel record;
        c.bind (record);
        EXPECT_EQ (boundIndices (record), std::set<int> { c.index });

        const auto address = reinterpret_cast<std::uintptr_t> (c.address (layout));
        EXPECT_LT (previousAddress, address);
        previousAddress = address;
    }
}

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
    child.showFooterMessage = [&parent] (juce::String text)
    {
        NoteGridEventModel::callIfBound (parent.showFooterMessage, text);
    };

    EXPECT_NO_THROW (NoteGridEventModel::callIfBound (child.showFooterMessage, juce::String ("lost")));

    juce::StringArray received;
    parent.showFooterMessage = [&received] (juce::String text) { received.add (text); };
    NoteGridEventModel::callIfBound (child.showFooterMessage, juce::String ("arrives"));

    EXPECT_EQ (received, juce::StringArray ("arrives"));
}

TEST (NoteGridEventModelTest, EmptyGettersAnswerDefaultsOrTheFallback)
{
    const NoteGridEventModel record;

    EXPECT_EQ (NoteGridEventModel::callIfBound (record.getTempo), 0);
    EXPECT_FALSE (NoteGridEventModel::callIfBound (record.isRazorModeOn));
    EXPECT_EQ (NoteGridEventModel::callIfBound (record.getUndoManager), nullptr);
    EXPECT_TRUE (NoteGridEventModel::callIfBound (record.getDroppedImage).isNull());
    EXPECT_TRUE (NoteGridEventModel::callIfBound (record.getVoiceRange, 2).isEmpty());
    EXPECT_TRUE (NoteGridEventModel::callIfBound (record.getBrowserRootFolder).isEmpty());
    EXPECT_EQ (NoteGridEventModel::callIfBoundOr (record.getGridIntM, 1), 1);
}

TEST (NoteGridEventModelTest, BoundSlotsPassArgumentsAndAnswers)
{
    NoteGridEventModel record;
    record.getVoiceRange = [] (int part) { return juce::Range<int> (40 + part, 52 + part); };
    record.getGridIntM = [] { return 9; };
    record.getPlayPositionParts = [] (double& start, double& end, int& bars, int& beats)
    {
        start = 1.5;
        end = 3.0;
        bars = 2;
        beats = 4;
    };

    EXPECT_EQ (NoteGridEventModel::callIfBound (record.getVoiceRange, 3), juce::Range<int> (43, 55));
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
    static_assert (NoteGridEventModel::MessagePanel == NoteGridEventModel::ComponentName::MessagePanel);
    static_assert (NoteGridEventModel::ECurvePanel == NoteGridEventModel::ComponentName::ECurvePanel);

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
    record.requestShowPanel = [&shown] (NoteGridEventModel::ComponentName panel, bool, juce::String) { shown.push_back (panel); };

    for (const auto& c : cases)
    {
        EXPECT_EQ (c.shortName, c.fullName);
        NoteGridEventModel::callIfBound (record.requestShowPanel, c.shortName, true, juce::String());
        EXPECT_EQ (shown.back(), c.value);
    }
}
