/*
 * Runs PhraseBindings, which inserts phrases into the grid, previews them, extracts tones or
 * rhythms and applies note channels, against a real processor and a grid in a harness. The fixture
 * itself is the context through which the handlers find the grid, toggles and texts. Edits show up
 * in the harness's clip and its log of slot calls, and previews show up in the processor's
 * offlineNotes. That list is shared with the audio thread, so reads and clears go through its
 * mutex. Clicks on the channel toggle are posted, so a test must run the message loop before it
 * looks for their effect.
 */
#include <gtest/gtest.h>

#include <limits>

#include "tests/MidiBufferText.h"
#include "tests/core/ProcessorFixture.h"
#include "tests/editor/PhraseNotes.h"
#include "tests/pianoroll/GridHarness.h"

#include "core/ComponentIds.h"
#include "core/InterfaceText.h"
#include "core/PluginProcessor.h"
#include "dialogs/setNoteChannelPannel.h"
#include "editor/PhraseBindings.h"
#include "phrase/MidiNote_Phrase.h"
#include "tests/core/AudioThreadBlocks.h"

#include <atomic>
#include <cmath>
#include <future>
#include <thread>

namespace
{
using ltPhrase::MidiNote_Phrase;
using Slot = NoteGridEventModel::Slot;

using Item = PhraseItem;

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
} // namespace

/**
    The phrase handlers around a real processor and a grid in its harness, nested in a
    window that also holds the toolbar's MIDI-channel and phrase toggles (the grid's Alt+H
    clicks the first) and, on the page, the slicer bar's key-match boxes.
*/
class PhraseBindingsTest : public ProcessorFixture,
                           protected PhraseBindingsContext
{
protected:
    void SetUp() override
    {
        ProcessorFixture::SetUp();
        // The base class has to run first, as the bindings below are built on the processor it
        // makes.
        harness = std::make_unique<GridHarness>();

        window.setBounds (0, 0, 1700, 1000);
        window.addAndMakeVisible (harness->page);
        // The toolbar toggle and the key-match boxes carry the ids by which they can be found from
        // inside the window.
        midiToggle.setComponentID (config::componentIds::midiChannel);
        midiToggle.setClickingTogglesState (true);
        window.addAndMakeVisible (midiToggle);

        keyBox.setComponentID (config::componentIds::keyMatchKey);
        modeBox.setComponentID (config::componentIds::keyMatchMode);

        // A ComboBox reserves id 0 for no selection, so items count from 1. The key-match request
        // counts from 0, which makes it one less than the id.
        for (int i = 1; i <= 30; ++i)
        {
            keyBox.addItem (juce::String (i), i);
            modeBox.addItem (juce::String (i), i);
        }

        harness->page.addAndMakeVisible (keyBox);
        harness->page.addAndMakeVisible (modeBox);

        record.showBubbleMessage = [this] (juce::Component*, juce::String text) { bubbles.add (text); };
        record.requestShowPanel = [this] (NoteGridEventModel::ComponentName panel, bool shown, juce::String)
        { panelRequests.add ({ (int) panel, shown }); };
        // The cast has to happen here: the base is protected, so make_unique could not convert the
        // fixture to the context itself.
        bindings = std::make_unique<PhraseBindings> (*processor, static_cast<PhraseBindingsContext&> (*this));
    }

    void TearDown() override
    {
        // The bindings refer to the processor and reach into the harness, so they go first. The
        // page is then taken out of the window while the harness that owns it still exists.
        bindings.reset();
        window.removeAllChildren();
        harness.reset();
        ProcessorFixture::TearDown();
    }

    /** Shows a clip of these notes (id, key, start, end), 3840 ticks long at 96 ticks per
        quarter; the key-match slot records its request beside the grid's other slots. */
    void showClip (const std::vector<testNotes::NoteSpec>& notes)
    {
        harness->setClip (notes);
        harness->loadClip (0, 3840, 96);
        // The slot is filled after loading and keeps its request as text, so a test can compare
        // the call and its arguments in one step.
        harness->grid.applyKeyMatchScale = [this] (juce::Array<int>& request)
        {
            juce::StringArray parts;
            for (auto v : request)
                parts.add (juce::String (v));
            harness->calls.push_back ({ NoteGridEventModel::indexOf (Slot::applyKeyMatchScale), "applyKeyMatchScale",
                                        parts.joinIntoString (",") });
        };
        // Loading raises slots of its own; clearing the log leaves the calls that the test itself
        // causes.
        harness->clearLog();
    }

    juce::Array<MidiNote_Phrase*> phrase (const std::vector<Item>& items) { return phraseNotes.add (items); }

    // Gives an articulation its output channel in the processor's configuration, which is read
    // first if nothing has loaded it yet. A failed ASSERT leaves this helper but not the calling
    // test.
    void mapChannel (const juce::String& articulation, int channel)
    {
        if (processor->configXml == nullptr)
        {
            ASSERT_TRUE (processor->readConfig());
        }

        // Runs before the lookup, so that the map element is there to be found.
        processor->checkPhraseChannelMapElement();
        ASSERT_NE (processor->configXml, nullptr);
        auto* map = processor->configXml->getChildByName ("phraseChannelMap");
        ASSERT_NE (map, nullptr);
        map->getChildByName (articulation)->setAttribute ("channel", channel);
    }

    std::vector<std::pair<int, int>> playingKeysAndStarts()
    {
        const std::lock_guard<std::mutex> lock (processor->offlineNotesMutex);
        std::vector<std::pair<int, int>> out;

        // Starts are rounded to whole ticks, because a preview's lead time need not be a whole
        // number of them.
        for (const auto* note : processor->offlineNotes)
            out.push_back ({ note->nKey, (int) std::lround (note->dStartTime) });

        return out;
    }

    void clearPlaying()
    {
        const std::lock_guard<std::mutex> lock (processor->offlineNotesMutex);
        processor->offlineNotes.clear();
    }

    // Keys come in selection order, not in order of time or pitch.
    std::vector<int> keysOfSelection() const
    {
        std::vector<int> keys;

        for (const auto* button : harness->grid.noteButtonManager.userSelectedArray)
            keys.push_back (button->note.nKey);

        return keys;
    }

    // PhraseBindingsContext
    NoteGrid* findNoteGrid() override { return gridFound ? &harness->grid : nullptr; }
    // No pads take part in these tests.
    juce::Array<MidiClipButton*> findPads() override { return {}; }
    juce::Component* findPianoRollPage() override { return &harness->page; }
    juce::Button* findMidiChannelToggle() override { return &midiToggle; }
    juce::Button* findPhraseLibraryToggle() override { return &phraseToggle; }
    juce::String text (const char* textId) override { return config::utils::interfaceText (processor.get(), textId); }
    config::Languge& language() override { return *processor; }
    NoteGridEventModel& editorRecord() override { return record; }

    std::unique_ptr<GridHarness> harness;
    juce::Component window;
    juce::ToggleButton midiToggle, phraseToggle;
    juce::ComboBox keyBox, modeBox;
    NoteGridEventModel record;
    juce::StringArray bubbles;
    juce::Array<std::pair<int, bool>> panelRequests;
    bool gridFound = true;
    PhraseNotes phraseNotes;
    std::unique_ptr<PhraseBindings> bindings;
};

//==============================================================================
TEST_F (PhraseBindingsTest, FourNotePhraseInsertedAtTwoSelectedNotes)
{
    // Phrase at resolution 960 into a clip of 96 ticks per quarter: offsets scale by 0.1.
    processor->ticksPerQuarter = 96.0;
    processor->isKeyMatchEnabled = true;
    // Ids 3 and 5 become 2 and 4 in the request, which is checked as "0,2,4" below.
    keyBox.setSelectedId (3, juce::dontSendNotification);
    modeBox.setSelectedId (5, juce::dontSendNotification);
    // The phrase's second note carries articulation 2, which is Staccato, so it alone of the
    // inserted notes should leave channel 1.
    mapChannel ("Staccato", 4);
    showClip ({ { 1, 60, 0.0, 96.0 }, { 2, 50, 384.0, 480.0 } });
    harness->select ({ 1, 2 });
    const auto widthBefore = harness->buttonFor (1)->getWidth();

    // The phrase's first note reshapes the selected note and the other three are added. Starts of
    // 480, 960 and 1920 scale to 48, 96 and 192. Behind note 1 at 0 these are the starts
    // themselves; behind note 2 at 384 they become 432, 480 and 576.
    bindings->applyPhrase (phrase ({ { 0, 0, 240, 70 }, { 4, 480, 240, 80, 2 }, { 7, 960, 480 }, { 12, 1920, 960 } }),
                           true, true, 960);

    // The selected notes take the first phrase note's length (24 ticks) and velocity.
    const auto* first = harness->clipNote (1);
    ASSERT_NE (first, nullptr);
    EXPECT_DOUBLE_EQ (first->dEndTime, 24.0);
    EXPECT_EQ (first->nVelocity, 70);
    EXPECT_DOUBLE_EQ (harness->clipNote (2)->dEndTime, 408.0);
    // The note shrinks from 96 to 24 ticks, a quarter of its former length.
    EXPECT_EQ (harness->buttonFor (1)->getWidth(), widthBefore / 4) << "the button follows its note's length";

    // Three notes behind each, transposed by the selected note's key, and only they are selected.
    struct Added { int key; double start; double end; int channel; };
    const std::vector<Added> expected { { 64, 48.0, 72.0, 4 }, { 67, 96.0, 144.0, 1 }, { 72, 192.0, 288.0, 1 },
                                        { 54, 432.0, 456.0, 4 }, { 57, 480.0, 528.0, 1 }, { 62, 576.0, 672.0, 1 } };
    ASSERT_EQ (harness->clip.size(), 8);
    const auto& selection = harness->grid.noteButtonManager.userSelectedArray;
    ASSERT_EQ (selection.size(), 6);

    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE (i);
        // The first two entries of the clip are the selected notes themselves, and the added ones
        // follow in order.
        const auto* added = harness->clip[(int) i + 2];
        EXPECT_EQ (added->nKey, expected[i].key);
        EXPECT_DOUBLE_EQ (added->dStartTime, expected[i].start);
        EXPECT_DOUBLE_EQ (added->dEndTime, expected[i].end);
        EXPECT_EQ (added->channel, expected[i].channel) << "Staccato is mapped to channel 4";
        EXPECT_EQ (selection[(int) i]->noteId, added->id);
        // A component that is not a child of the grid has index -1, so this shows that the button
        // was really added.
        EXPECT_TRUE (harness->grid.getIndexOfChildComponent (selection[(int) i]) >= 0);
    }

    EXPECT_TRUE (harness->grid.noteButtonManager.editedArray.isEmpty());
    EXPECT_FALSE (harness->buttonFor (1)->isSelected);

    // Committed before and after the key match of the added notes, then reported.
    std::vector<juce::String> order;
    // Recording begins at the first commit, and three helper calls are left out, so the list shows
    // the order that matters: commit, key match, reports, second commit.
    for (const auto& call : harness->calls)
        if (call.name == "commitNoteEdit" || ! order.empty())
            if (call.name != "onGridNoteEdited" && call.name != "pushUndoNotes" && call.name != "getUndoManager")
                order.push_back (call.name);

    EXPECT_EQ (order, (std::vector<juce::String> { "commitNoteEdit", "applyKeyMatchScale", "onClipNoteRangeChanged",
                                                   "onClipNotesChanged", "commitNoteEdit" }));
    EXPECT_EQ (harness->callsTo (Slot::applyKeyMatchScale)[0].args, "0,2,4");
    int added = 0;
    // An added note is reported with a leading 2, once for each of the six.
    for (const auto& call : harness->callsTo (Slot::onGridNoteEdited))
        added += call.args.startsWith ("2 ") ? 1 : 0;
    EXPECT_EQ (added, 6);

    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_TRUE (midiToggle.getToggleState()) << "per-note channels switched on through the grid's Alt+H";
}

// One fixture serves all rows, so bubbles, playing notes, clip and selection are set afresh each
// time. A refusal with a commit count of 0 stops before it touches the clip; the zero-length row
// passes through both commits but leaves the note's end at 96.
TEST_F (PhraseBindingsTest, RefusedCallsChangeNothingButSayWhy)
{
    struct Case { const char* why; bool select; bool insert; bool apply; int resolution; std::vector<Item> items;
                  juce::String bubble; int commits; };
    const juce::String corrupt (PhraseBindings::corruptPhraseText);
    const auto chooseNote = juce::String::fromUTF8 (processor->GetLanguage ("201"));
    const Case cases[] {
        { "an insertion with nothing selected asks for a note", false, true, true, 960, { { 0 } }, chooseNote, 0 },
        { "a resolution of 0 is refused", true, true, true, 0, { { 0 } }, corrupt, 0 },
        { "a negative resolution is refused for a preview too", true, false, true, -96, { { 0 } }, corrupt, 0 },
        { "a first note of no length keeps the selected note's times (still committed)", true, true, true, 960,
          { { 0, 0, 0 } }, corrupt, 2 },
        { "apply false only empties the last phrase", true, true, false, 960, { { 0 } }, {}, 0 },
        { "a phrase of rests plays nothing", true, false, true, 960, { { 0, 0, -480, 90, 8 } }, {}, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        bubbles.clear();
        clearPlaying();
        showClip ({ { 1, 60, 0.0, 96.0 } });
        harness->select ({});

        if (c.select)
            harness->select ({ 1 });

        bindings->applyPhrase (phrase (c.items), c.insert, c.apply, c.resolution);

        // Joined into one text, so a second, unexpected bubble would show as well.
        EXPECT_EQ (bubbles.joinIntoString ("|"), c.bubble);
        EXPECT_EQ (harness->clip.size(), 1);
        EXPECT_DOUBLE_EQ (harness->clip[0]->dEndTime, 96.0);
        EXPECT_TRUE (playingKeysAndStarts().empty());
        EXPECT_EQ (harness->countCalls (Slot::commitNoteEdit), c.commits);
    }

    // This is the handler's own record of the last phrase, not the fixture's member of the same
    // name.
    EXPECT_TRUE (bindings->phraseNotes.isEmpty());
}

TEST_F (PhraseBindingsTest, InsertedNotesOutsideTheKeyRangeAreSkipped)
{
    showClip ({ { 1, 120, 0.0, 96.0 }, { 2, 5, 384.0, 480.0 } });
    harness->select ({ 1, 2 });

    // Key 120 takes 110 but not 130, and key 5 takes 15 but not -5. That makes one added note for
    // each selected one and four in the clip.
    bindings->applyPhrase (phrase ({ { 0, 0, 480 }, { 10, 480 }, { -10, 960 } }), true, true, 96);

    EXPECT_EQ (keysOfSelection(), (std::vector<int> { 110, 15 })) << "130 and -5 have no row";
    EXPECT_EQ (harness->clip.size(), 4);

    // Offsets at the ends of the int range (a shared package's phrase text) are as far
    // out as any: no note, and no overflow on the way.
    harness->select ({ 1, 2 });
    // 120 plus the largest int does not fit in an int, and signed overflow is undefined, so the
    // range has to be checked without forming that sum as an int.
    bindings->applyPhrase (phrase ({ { 0, 0, 480 }, { std::numeric_limits<int>::max(), 480 },
                                     { std::numeric_limits<int>::min(), 960 } }), true, true, 96);
    EXPECT_EQ (harness->clip.size(), 4);
}

// The preview's base key is 69 with nothing selected. With a selection, its notes take turns from
// one call to the next, but while the grid plays, the note nearest the cursor is used instead.
TEST_F (PhraseBindingsTest, PreviewKeyTurnsOffsetsAndClamp)
{
    // 120 bpm, 960 ticks per quarter, play position 0: notes start at tick 3.
    showClip ({ { 1, 48, 0.0, 96.0 }, { 2, 52, 384.0, 480.0 }, { 3, 55, 768.0, 864.0 } });
    const auto twoNotes = phrase ({ { 0, 0, 480 }, { 7, 480, 480 } });

    bindings->applyPhrase (twoNotes, false, true, 960);
    // 69 + 7 = 76, and 480 ticks behind the start at 3 gives 483.
    EXPECT_EQ (playingKeysAndStarts(), (std::vector<std::pair<int, int>> { { 69, 3 }, { 76, 483 } }))
        << "nothing selected: key 69";
    EXPECT_TRUE (processor->isOfflinePlaying.load());

    harness->select ({ 1, 2, 3 });
    std::vector<int> baseKeys;

    for (int i = 0; i < 4; ++i)
    {
        // Cleared each time, so the front entry belongs to the call just made.
        clearPlaying();
        bindings->applyPhrase (twoNotes, false, true, 960);
        baseKeys.push_back (playingKeysAndStarts().front().first);
    }

    EXPECT_EQ (baseKeys, (std::vector<int> { 48, 52, 55, 48 })) << "the selected notes take turns";

    // While the grid plays, the selected note nearest to the cursor wins and the turn stays.
    harness->grid.isPlaying = true;
    // Two pixels left of note 3's button, which makes it the nearest. By turn it would have been
    // note 2 with key 52, so 55 shows that the cursor decided.
    harness->grid.playCursorLine.setTopLeftPosition (harness->buttonFor (3)->getX() - 2, 0);
    clearPlaying();
    bindings->applyPhrase (twoNotes, false, true, 960);
    EXPECT_EQ (playingKeysAndStarts().front().first, 55);
    // Four calls over three notes leave the index at 1, and the call during playback must not move
    // it.
    EXPECT_EQ (bindings->phrasePreviewIndex, 1);
    harness->grid.isPlaying = false;

    // Key match on with C major: C sharp snaps down to C; a low phrase three octaves down
    // is clamped to key 1.
    processor->isKeyMatchEnabled = true;
    keyBox.setSelectedId (1, juce::dontSendNotification);
    modeBox.setSelectedId (1, juce::dontSendNotification);
    // States what the next check rests on: mode 0 is the major scale, without C sharp.
    ASSERT_EQ (NoteGrid::getKeyModeScale (0), (juce::Array<int> { 0, 2, 4, 5, 7, 9, 11 }));
    harness->select ({});
    clearPlaying();
    // 69 - 8 = 61, which lies one semitone from both 60 and 62; the tie goes to the lower key.
    bindings->applyPhrase (phrase ({ { -8, 0, 480 } }), false, true, 960);
    EXPECT_EQ (playingKeysAndStarts().front().first, 60) << "61 lies as far from C as from D";
}

// In this mode the phrase supplies times and velocities, while the grid's notes supply keys and
// channels. With nothing selected, every note of the grid takes part.
TEST_F (PhraseBindingsTest, RhythmPreviewRepeatsThePhraseOverTheTargets)
{
    processor->applyPhraseRhythm = true;
    processor->ticksPerQuarter = 96.0;
    // Put into a known state first, so the check after the preview can tell that the flag was left
    // alone.
    processor->isOfflinePlaying = false;
    showClip ({ { 1, 40, 0.0, 96.0, 2 }, { 2, 41, 96.0, 192.0, 3 }, { 3, 42, 192.0, 288.0 }, { 4, 43, 288.0, 384.0 },
                { 5, 44, 384.0, 480.0 } });

    // Two notes spanning 1.5 quarters repeat every 2 quarters (192 ticks); lead 0.15 ticks
    // at 96 per quarter rounds away.
    const auto twoNotes = phrase ({ { 0, 0, 48, 50 }, { 5, 96, 48, 60 } });
    bindings->applyPhrase (twoNotes, false, true, 96);

    struct Played { int key; int start; int channel; int velocity; };
    // The phrase's two notes lie at 0 and 96 and repeat every 192 ticks. The third target thus
    // starts at 3 + 192 = 195 with velocity 50 again, and the fifth at 3 + 384 = 387.
    const std::vector<Played> expected { { 40, 3, 2, 50 }, { 41, 99, 3, 60 }, { 42, 195, 1, 50 }, { 43, 291, 1, 60 },
                                         { 44, 387, 1, 50 } };
    {
        // Held in a block of its own: clearPlaying takes the same non-recursive mutex and would
        // block if this lock were still held.
        const std::lock_guard<std::mutex> lock (processor->offlineNotesMutex);
        ASSERT_EQ (processor->offlineNotes.size(), 5) << "every note of the grid, one each";

        for (size_t i = 0; i < expected.size(); ++i)
        {
            const auto* n = processor->offlineNotes[(int) i];
            EXPECT_EQ (n->nKey, expected[i].key) << i;
            EXPECT_NEAR (n->dStartTime, expected[i].start, 0.5) << i;
            EXPECT_EQ (n->channel, expected[i].channel) << i;
            EXPECT_EQ (n->nVelocity, expected[i].velocity) << i;
        }
    }

    EXPECT_FALSE (processor->isOfflinePlaying.load()) << "the rhythm preview leaves the play flag alone";

    clearPlaying();
    harness->select ({ 5, 2 });
    bindings->applyPhrase (twoNotes, false, true, 96);
    // Note 5 comes before note 2 although it starts later in the clip. The second target takes the
    // phrase's second position, 3 + 96 = 99.
    EXPECT_EQ (playingKeysAndStarts(), (std::vector<std::pair<int, int>> { { 44, 3 }, { 41, 99 } }))
        << "selected notes in selection order";
}

// Follows a preview through the audio callback to the MIDI it sends, and checks both the block in
// which each note appears and its channel.
TEST_F (PhraseBindingsTest, PreviewNotesComeOutOfProcessBlock)
{
    prepareProcessor (sampleRate, blockSize);
    mapChannel ("Accent", 3);
    showClip ({ { 1, 60, 0.0, 96.0 } });

    // From 0.5 s: 963 ticks, then the second note 960 ticks (0.5 s) later.
    processor->playPosition = 0.5;
    midiToggle.setToggleState (true, juce::dontSendNotification);
    // The toggle was set without notification, so the processor's flag has to be set by hand.
    processor->isMidiChannelEnabled = true;
    bindings->applyPhrase (phrase ({ { 0, 0, 480, 100, 1 }, { 4, 960, 480, 100 } }), false, true, 960);

    const auto blockReaching = [] (double tick)
    {
        // At 120 beats a minute and 960 ticks per quarter, a second has 1920 ticks. Tick 963 lies
        // 75 samples past 0.5 s, in block 1; tick 1923 lies 24075 samples past it, and 24075 / 512
        // = 47.02 rounds up to block 48.
        return (int) std::ceil ((tick / 1920.0 - 0.5) * sampleRate / blockSize);
    };

    std::vector<std::pair<int, std::string>> sent;
    juce::AudioBuffer<float> audio (2, blockSize);

    // One block more than needed is run, so a note that is sent late or twice at the end would be
    // caught.
    for (int block = 1; block <= blockReaching (963.0 + 960.0) + 1; ++block)
    {
        juce::MidiBuffer midi;
        processor->processBlock (audio, midi);

        for (const auto& event : describeMidiBuffer (midi))
            if (event.rfind ("9", 0) == 0 && event.find (" 00@") == std::string::npos)
                sent.push_back ({ block, event });
    }

    // The text is in hexadecimal: 92 is a note-on for channel 3, 45 is key 69, 49 is key 73 and 64
    // is velocity 100.
    EXPECT_EQ (sent, (std::vector<std::pair<int, std::string>> { { blockReaching (963.0), "92 45 64@0" },
                                                                 { blockReaching (1923.0), "90 49 64@0" } }))
        << "key 69 on the accent's channel 3, then key 73 on channel 1";
    processor->releaseResources();
}

// Command 0 extracts tones, 1 extracts a rhythm, and 2 extracts a rhythm and asks the grid to
// paste it. The last needs selected notes; without them it shows a bubble and keeps the rhythm it
// had.
TEST_F (PhraseBindingsTest, ExtractCommandsFillTheSourcesOrApplyTheRhythm)
{
    processor->ticksPerQuarter = 96.0;
    showClip ({ { 1, 60, 0.0, 96.0 }, { 2, 62, 96.0, 192.0 } });
    juce::Array<int> pasted;
    // Replaces the grid's action slot with a recorder, so a paste is noted here and not carried
    // out.
    harness->grid.onPhraseAction = [&pasted] (NoteGridEventModel::enum_phraseAction action) { pasted.add ((int) action); };
    auto& manager = harness->grid.noteButtonManager;
    const auto withRest = phrase ({ { 0, 480, -480, 90, 8 }, { 3, 960, 480, 70 }, { 5, 1440, 960, 80 } });

    bindings->extractFromPhrase (0, withRest, 960);
    ASSERT_EQ (manager.toneNotes.size(), 2) << "the rest is left out";
    EXPECT_EQ (manager.toneNotes[0]->nKey, 72);
    // The rest opens the phrase at 480, so the first note lies at 960 - 480 = 480, and at a tenth
    // of the resolution that is 48. Its key is 69 + 3 = 72.
    EXPECT_DOUBLE_EQ (manager.toneNotes[0]->dStartTime, 48.0) << "measured from the rest, scaled to 96";
    EXPECT_EQ (manager.sourceTicksPerQuarter, 960);

    bindings->extractFromPhrase (1, withRest, 960);
    ASSERT_EQ (manager.rhythmNotes.size(), 2);
    // A rhythm keeps the bare distance 5 as its key, where tones are moved up by 69.
    EXPECT_EQ (manager.rhythmNotes[1]->nKey, 5);
    EXPECT_DOUBLE_EQ (manager.rhythmNotes[1]->dStartTime, 960.0) << "rhythms keep the phrase's ticks";
    // 1440 - 480 = 960 is the start, and the length of 960 gives the end.
    EXPECT_DOUBLE_EQ (manager.rhythmNotes[1]->dEndTime, 1920.0);
    EXPECT_TRUE (pasted.isEmpty());

    harness->select ({});
    // This phrase has three notes, so a store that still holds two shows that the refused command
    // replaced nothing.
    bindings->extractFromPhrase (2, phrase ({ { 0, 0, 240 }, { 2, 240, 240 }, { 4, 480, 240 } }), 960);
    EXPECT_EQ (bubbles.size(), 1) << "apply rhythm asks for notes first";
    EXPECT_EQ (manager.rhythmNotes.size(), 2);
    EXPECT_TRUE (pasted.isEmpty());

    harness->select ({ 1, 2 });
    bindings->extractFromPhrase (2, phrase ({ { 0, 0, 240 }, { 2, 240, 240 }, { 4, 480, 240 } }), 960);
    EXPECT_EQ (manager.rhythmNotes.size(), 3);
    EXPECT_EQ (pasted, (juce::Array<int> { (int) NoteGridEventModel::enum_phraseAction::PasteRhythm }));
}

// Applying a channel takes the lock that the audio thread also uses. The test fails if the handler
// waits for a lock it already holds, here provoked by a record slot that takes the same mutex.
TEST_F (PhraseBindingsTest, ChannelApplyWhileTheAudioThreadPlaysReturns)
{
    prepareProcessor (sampleRate, blockSize);
    showClip ({ { 1, 60, 0.0, 96.0 }, { 2, 62, 96.0, 192.0, 5 }, { 3, 64, 192.0, 288.0 } });
    harness->grid.params[0] = 7;
    harness->select ({ 1, 2 });

    // The editor's own channel slot takes the processor's lock, as its other callers need;
    // the apply handler must not raise it while it holds that lock.
    record.setNoteChannel = [this] (ltMidi::ltMidiNote*, int)
    { const std::lock_guard<std::mutex> lock (processor->offlineNotesMutex); };

    setNoteChannelPannel dialog (nullptr);
    dialog.channelBox.setSelectedId (5, juce::dontSendNotification);
    dialog.setVisible (true);

    AudioThreadBlocks audio (*processor, blockSize);

    // The apply runs on a helper thread under the message-manager lock while this thread
    // keeps dispatching, so a deadlock fails the test after 2 s instead of hanging it.
    std::promise<void> finished;
    auto returned = finished.get_future();
    std::thread applier ([this, &dialog, &finished]
    {
        // From a helper thread this lock is granted when the message thread lets it in, so the
        // loop below has to keep dispatching.
        const juce::MessageManagerLock messageLock;
        bindings->applyChannel (dialog);
        finished.set_value();
    });

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (2);

    // Polls with a wait of zero and spends the time dispatching messages; a plain wait on the
    // future would keep the helper from getting its lock.
    while (returned.wait_for (std::chrono::milliseconds (0)) != std::future_status::ready
           && std::chrono::steady_clock::now() < deadline)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

    const auto didReturn = returned.wait_for (std::chrono::milliseconds (0)) == std::future_status::ready;
    audio.stop();

    if (! didReturn)
    {
        // Joining a blocked thread would hang here, and destroying a joinable std::thread ends the
        // program, so it is detached before FAIL returns from the test.
        applier.detach();
        FAIL() << "applying a channel did not return within 2 s";
    }

    applier.join();
    EXPECT_FALSE (dialog.isVisible());
    EXPECT_EQ (harness->clipNote (1)->channel, 5);
    // Note 3 was not selected and keeps its channel.
    EXPECT_EQ (harness->clipNote (3)->channel, 1);

    processor->releaseResources();
}

TEST_F (PhraseBindingsTest, ChannelApplyQueuesTheChangesAndRefreshesThePadCache)
{
    showClip ({ { 1, 60, 0.0, 96.0 }, { 2, 62, 96.0, 192.0, 5 }, { 3, 64, 192.0, 288.0 } });
    // Index 7 names the pad whose cache entry the apply refreshes.
    harness->grid.params[0] = 7;
    harness->select ({ 1, 2 });
    setNoteChannelPannel dialog (nullptr);
    dialog.channelBox.setSelectedId (5, juce::dontSendNotification);

    bindings->applyChannel (dialog);

    ASSERT_EQ (processor->noteChannelMap.size(), 1) << "note 2 had channel 5 already";
    // The pair is the note's id and its new channel. A note that already has the channel is not
    // queued.
    EXPECT_EQ (processor->noteChannelMap[0], std::make_pair (1, 5));
    ASSERT_NE (processor->padNotes[7], nullptr);
    // The entry holds the whole clip, not just the two selected notes.
    EXPECT_EQ (processor->padNotes[7]->size(), 3);
    EXPECT_EQ ((*processor->padNotes[7])[0]->channel, 5);
    EXPECT_EQ (harness->buttonFor (1)->note.channel, 5);

    EXPECT_FALSE (midiToggle.getToggleState()) << "the click on the channel toggle is posted";
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_TRUE (midiToggle.getToggleState());
}

// An empty selection is no error: the dialog closes, and neither the notes nor the queue nor the
// toggle change.
TEST_F (PhraseBindingsTest, ChannelApplyWithNothingSelectedOnlyHides)
{
    showClip ({ { 1, 60, 0.0, 96.0 } });
    setNoteChannelPannel dialog (nullptr);
    dialog.channelBox.setSelectedId (9, juce::dontSendNotification);
    dialog.setVisible (true);

    bindings->applyChannel (dialog);

    EXPECT_FALSE (dialog.isVisible());
    EXPECT_EQ (harness->clipNote (1)->channel, 1);
    EXPECT_TRUE (processor->noteChannelMap.isEmpty());
    EXPECT_FALSE (midiToggle.getToggleState());
}
