#include "core/ComponentIds.h"
#include "core/ConfigUtils.h"
#include "core/PadTrigger.h"
#include "pianoroll/GridNoteListOps.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/editor/GridEditFixture.h"
#include "tests/pianoroll/ViewTestEvents.h"

#include <set>

/**
    Key snap as the host hears it: a clip snapped from the slicer bar and played from its
    pad, by a click and by a MIDI pad trigger, goes out of processBlock with the snapped
    keys; Ctrl+Z brings the old keys back everywhere; with key match on for all clips, the
    next clip shown is snapped before it plays.
*/
class KeyMatchPlaybackTest : public GridEditFixture
{
protected:
    static constexpr double sampleRate = 44100.0;
    static constexpr int blockSize = 512;

    /** About 1.5 s: a clip of 384 ticks at 96 per quarter and 120 bpm lasts 2 beats. */
    static constexpr int blocksPerClip = 130;

    void SetUp() override
    {
        GridEditFixture::SetUp();
        processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor->prepareToPlay (sampleRate, blockSize);
    }

    /** The note-on keys of `numBlocks` blocks, with `input` in the first. */
    std::set<int> play (int numBlocks, const juce::MidiMessage& input = juce::MidiMessage::controllerEvent (1, 1, 0))
    {
        std::set<int> keys;

        for (const auto& sent : runBlocks (numBlocks, blockSize, input))
            keys.insert (sent.key);

        return keys;
    }

    void silence()
    {
        const std::lock_guard<std::mutex> lock (processor->offlineNotesMutex);
        processor->offlineNotes.clear();
    }

    /** A left click in the middle of the pad, as the mouse gives it: it plays and shows the clip. */
    std::set<int> clickAndHear (MidiClipButton& pad)
    {
        silence();
        const auto centre = pad.getLocalBounds().getCentre().toFloat();
        pad.mouseDown (ViewTestEvents::mouseAt (pad, centre, centre, juce::ModifierKeys::leftButtonModifier));
        pad.mouseUp (ViewTestEvents::mouseAt (pad, centre, centre));
        return play (blocksPerClip);
    }

    /** The pad played by a MIDI note from the host, from the processor's pad note cache. */
    std::set<int> triggerAndHear (MidiClipButton& pad)
    {
        silence();
        return play (blocksPerClip, juce::MidiMessage::noteOn (1, ltMidi::PadTrigger::firstPadKey + pad.padIndex, (juce::uint8) 100));
    }

    juce::Button& slicerButton (const char* componentId)
    {
        auto* button = config::utils::findComponentWithIDAs<juce::Button> (editor.get(), componentId);
        EXPECT_NE (button, nullptr) << componentId;
        return *button;
    }

    static std::set<int> keySet (const juce::OwnedArray<ltMidi::ltMidiNote>& notes)
    {
        std::set<int> keys;
        for (const auto* note : notes)
            keys.insert (note->nKey);
        return keys;
    }

    std::set<int> cachedKeys (int padIndex)
    {
        const std::lock_guard<std::mutex> lock (processor->offlineNotesMutex);
        const auto found = processor->padNotes.find (padIndex);
        return found != processor->padNotes.end() ? keySet (*found->second) : std::set<int>();
    }
};

TEST_F (KeyMatchPlaybackTest, SnappedClipPlaysSnappedAndCtrlZPlaysTheOldKeysAgain)
{
    // C, D#, F, G, A#: in D major they become C#, D, E, G, A.
    const std::set<int> original { 60, 63, 65, 67, 70 };
    const std::set<int> inDMajor { 61, 62, 64, 67, 69 };
    auto& pad = padWith (0, { { 1, 60, 0, 64 }, { 2, 63, 64, 128 }, { 3, 65, 128, 192 }, { 4, 67, 192, 256 }, { 5, 70, 256, 320 } });

    EXPECT_EQ (clickAndHear (pad), original);
    ASSERT_EQ (grid().currentNotes, &pad.notes) << "the click showed the clip";

    chooseKeyAndMode (3, 1);
    press (juce::KeyPress ('K')); // the grid's K clicks the slicer bar's key-snap button
    ASSERT_TRUE (DialogTestSupport::pumpUntil ([&] { return keySet (pad.notes) == inDMajor; }));
    EXPECT_EQ (cachedKeys (pad.padIndex), inDMajor);
    EXPECT_EQ (triggerAndHear (pad), inDMajor);

    // Ctrl+Z: the old keys in the grid, the pad cache and what a pad trigger plays.
    press (juce::KeyPress ('z', juce::ModifierKeys::ctrlModifier, 0));
    EXPECT_EQ (keySet (pad.notes), original);
    for (const auto* note : pad.notes)
        EXPECT_EQ (buttonFor (note->id)->note.nKey, note->nKey) << "the grid shows the old key";
    EXPECT_EQ (cachedKeys (pad.padIndex), original);
    EXPECT_EQ (triggerAndHear (pad), original);

    // Redone, the snapped clip played from its pad with the mouse.
    press (juce::KeyPress ('z', juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier, 0));
    EXPECT_EQ (keySet (pad.notes), inDMajor);
    EXPECT_EQ (clickAndHear (pad), inDMajor);
}

TEST_F (KeyMatchPlaybackTest, WithKeyMatchForAllClipsTheNextClipShownPlaysSnapped)
{
    auto& first = padWith (0, { { 1, 60, 0, 96 } });
    auto& second = padWith (1, { { 11, 63, 0, 96 }, { 12, 70, 96, 192 } });
    clickAndHear (first);

    chooseKeyAndMode (3, 1);
    slicerButton (config::componentIds::keyMatchAllClips).triggerClick();
    ASSERT_TRUE (DialogTestSupport::pumpUntil ([this] { return processor->isKeyMatchEnabled.load(); }));

    // Heard in key from its first click: the grid snaps the clip as it shows it.
    const std::set<int> inDMajor { 62, 69 };
    EXPECT_EQ (clickAndHear (second), inDMajor);
    ASSERT_TRUE (DialogTestSupport::pumpUntil ([&] { return keySet (second.notes) == inDMajor; }));
    EXPECT_EQ (cachedKeys (second.padIndex), inDMajor);
    EXPECT_EQ (clickAndHear (second), inDMajor);
    EXPECT_EQ (triggerAndHear (second), inDMajor);

    // With "only selected notes" on, a new clip is left as it is, and sounds so.
    auto& third = padWith (2, { { 21, 63, 0, 96 } });
    slicerButton (config::componentIds::keyMatchSelectedOnly).triggerClick();
    DialogTestSupport::pumpBriefly();
    EXPECT_EQ (clickAndHear (third), (std::set<int> { 63 }));
    DialogTestSupport::pumpBriefly();
    EXPECT_EQ (keySet (third.notes), (std::set<int> { 63 }));
}
