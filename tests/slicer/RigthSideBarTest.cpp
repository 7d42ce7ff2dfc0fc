/*
 * Checks the track list: one pad per track of a parsed file, its place, colours and text, and what
 * a press on it does. parseTracks writes a MIDI file into memory and parses it back, and
 * setMidiFile builds the pads from the result. A press stores the choice in the bar at once, while
 * the click callback arrives later through the message loop. The round-trip handler then announces
 * the file again, which replaces the pads, so those tests pump the loop between a press and its
 * outcome.
 */
#include "core/MidiFile.h"
#include "slicer/RigthSideBar.h"
#include "slicer/TrackPadLook.h"
#include "tests/pianoroll/ViewTestEvents.h"

#include <gtest/gtest.h>

#include <array>

namespace
{
/** Parses into `file` one note track per name (an empty name gives no name event), after a
    conductor track that holds no notes. */
void parseTracks (ltMidi::MidiFile& file, const juce::StringArray& names)
{
    juce::MidiFile midi;
    midi.setTicksPerQuarterNote (480);

    juce::MidiMessageSequence conductor;
    conductor.addEvent (juce::MidiMessage::tempoMetaEvent (500000));
    midi.addTrack (conductor);

    for (int i = 0; i < names.size(); ++i)
    {
        juce::MidiMessageSequence track;
        if (names[i].isNotEmpty())
            track.addEvent (juce::MidiMessage::textMetaEvent (3, names[i]));
        track.addEvent (juce::MidiMessage::noteOn (1, 48 + i, (juce::uint8) 100).withTimeStamp (0));
        track.addEvent (juce::MidiMessage::noteOff (1, 48 + i).withTimeStamp (480));
        midi.addTrack (track);
    }

    juce::MemoryOutputStream bytes;
    // File type 1 keeps the tracks apart, with the tempo in a track of its own.
    midi.writeTo (bytes, 1);

    // Reads the bytes in place without a copy, so they must outlive this stream.
    juce::MemoryInputStream in (bytes.getData(), bytes.getDataSize(), false);
    ASSERT_TRUE (file.ParseStream (in, 1));
    // The conductor track is not counted: three names give three entries.
    ASSERT_EQ (file.trackClips.size(), names.size());
}

/** Pumps the message loop until `done` holds or a second has passed. */
bool pumpUntil (const std::function<bool()>& done)
{
    for (int i = 0; i < 200 && ! done(); ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    // Asks once more, so a result from the last turn of the loop still counts.
    return done();
}

void press (trackPad& pad)
{
    // A mouse-down alone, with no release; the pad reacts to the press.
    pad.mouseDown (ViewTestEvents::mouseAt (pad, { 10.0f, 10.0f }, { 10.0f, 10.0f }, juce::ModifierKeys::leftButtonModifier));
}

juce::Image renderPad (trackPad& pad)
{
    return pad.createComponentSnapshot (pad.getLocalBounds(), false);
}

//==============================================================================
class RigthSideBarTest : public ::testing::Test
{
protected:
    RigthSideBarTest() { bar.setBounds (0, 0, 200, 400); }

    // Rebuilds the texts from each pad's index and name with the look's own function; nothing is
    // read from pixels.
    juce::StringArray padTexts() const
    {
        juce::StringArray texts;
        for (auto* pad : bar.panel.pads)
            texts.add (trackPadLook::textFor (pad->trackIndex, pad->trackName));
        return texts;
    }

    /** Parses the tracks into `file` and announces it to the track list. */
    void announce (const juce::StringArray& names)
    {
        parseTracks (file, names);
        bar.setMidiFile (file);
    }

    RigthSideBar bar;
    ltMidi::MidiFile file;
};

TEST_F (RigthSideBarTest, OnePadPerNoteTrackStackedInTheMiddle)
{
    EXPECT_EQ (bar.panel.getBounds(), bar.getLocalBounds());
    EXPECT_EQ (bar.panel.background, juce::Colour (0xFF232C30)) << "the default window background, darkened";

    announce ({ "Bass", "Lead", "" });

    ASSERT_EQ (bar.panel.pads.size(), 3);
    EXPECT_EQ (padTexts(), juce::StringArray ({ " 0.Bass", " 1.Lead", " No name " }));

    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE (i);
        auto* pad = bar.panel.pads[i];
        EXPECT_EQ (pad->getParentComponent(), &bar) << "pads lie in front of the panel";
        EXPECT_GT (bar.getIndexOfChildComponent (pad), bar.getIndexOfChildComponent (&bar.panel));
        // Three pads of 30 make 90, and (400 - 90) / 2 = 155 centres the stack.
        EXPECT_EQ (pad->getBounds(), juce::Rectangle<int> (0, 155 + 30 * i, 200, 30));
        EXPECT_EQ (pad->trackIndex, i);
        EXPECT_EQ (pad->isSelected, i == 0);
        EXPECT_EQ (pad->getName(), pad->trackName);
    }

    // Now (100 - 90) / 2 = 5, and the pads are wider than the bar itself.
    bar.setBounds (0, 0, 60, 100);
    EXPECT_EQ (bar.panel.pads[0]->getBounds(), juce::Rectangle<int> (0, 5, 80, 30)) << "at least 80 wide";
}

TEST_F (RigthSideBarTest, PadColoursDarkenWithTheIndex)
{
    struct Case
    {
        int index;
        juce::uint8 green, fillGreen;
    };

    // Green falls more slowly as the index grows: by 7, by 5, then by 31 over eight steps. The
    // fill is darker still, 0x4B being 75 against 128.
    for (const auto& c : { Case { 0, 128, 0x4B }, Case { 1, 121, 0x47 }, Case { 2, 116, 0x44 }, Case { 10, 85, 0x31 } })
    {
        SCOPED_TRACE (c.index);
        const auto colour = trackPadLook::colourForIndex (c.index);
        EXPECT_EQ (colour, juce::Colour (0, c.green, 0));
        EXPECT_EQ (trackPadLook::fillFor (colour), juce::Colour (0, c.fillGreen, 0));
    }

    EXPECT_EQ (trackPadLook::fillFor (trackPadLook::selectedColour()), juce::Colour (0xFF657F87));
}

TEST_F (RigthSideBarTest, SelectedPadPaintsLightBlueWithLargerWhiteText)
{
    announce ({ "Bass", "Lead" });
    auto& plain = *bar.panel.pads[1];
    auto& chosen = *bar.panel.pads[0];

    const auto plainImage = renderPad (plain);
    const auto chosenImage = renderPad (chosen);
    const auto inside = juce::Point<int> (190, 15); // right of the text

    EXPECT_EQ (plainImage.getPixelAt (inside.x, inside.y), juce::Colour (0xFF004700));
    EXPECT_EQ (chosenImage.getPixelAt (inside.x, inside.y), juce::Colour (0xFF657F87));
    // padColour changes during painting, so the pad must be rendered before this check.
    EXPECT_EQ (chosen.padColour, juce::Colours::lightblue) << "taken on its first selected paint";

    // Counts the rows, within the left 100 columns, that hold at least one pixel of exactly the
    // ink colour; blended glyph edges do not count.
    const auto inkRows = [] (const juce::Image& image, juce::Colour ink)
    {
        auto rows = 0;
        for (int y = 0; y < image.getHeight(); ++y)
        {
            auto found = false;
            for (int x = 0; x < 100; ++x)
                found = found || image.getPixelAt (x, y) == ink;
            rows += found ? 1 : 0;
        }
        return rows;
    };

    EXPECT_GT (inkRows (chosenImage, juce::Colours::white), 0) << "white text";
    EXPECT_EQ (inkRows (plainImage, juce::Colours::white), 0);
    EXPECT_GT (inkRows (plainImage, juce::Colour (0xFFB6B6B6)), 0) << "grey text";
}

TEST_F (RigthSideBarTest, SelectionBeyondTheTracksFallsBackToTheFirst)
{
    // Index 4 does not exist among three tracks, so the announcement resets it to 0.
    bar.selectedTrack = 4;
    announce ({ "A", "B", "C" });

    EXPECT_EQ (bar.selectedTrack, 0);
    EXPECT_TRUE (bar.panel.pads[0]->isSelected);

    const ltMidi::MidiFile empty;
    bar.setMidiFile (empty);
    EXPECT_TRUE (bar.panel.pads.isEmpty()) << "a file without tracks leaves no pads";
    EXPECT_EQ (bar.getNumChildComponents(), 1);
}

//==============================================================================
/** The editor's round trip: a click reaches the browser, which stores the track and
    announces the file again, so the list is rebuilt with the new track highlighted. */
class TrackClickRoundTrip : public RigthSideBarTest
{
protected:
    TrackClickRoundTrip()
    {
        announce ({ "Bass", "Lead", "" });

        // Announcing the file again deletes the clicked pad, so this must not run inside that
        // pad's own mouseDown.
        bar.onTrackPadClicked = [this] (int index)
        {
            clicks.add (index);
            file.selectedTrack = index;
            bar.setMidiFile (file);
        };
    }

    juce::Array<int> clicks;
};

TEST_F (TrackClickRoundTrip, ClickRebuildsTheListAfterThePadsOwnPress)
{
    // Turns null when the pad is deleted, which a plain pointer would not show.
    juce::Component::SafePointer<trackPad> clicked (bar.panel.pads[1]);
    press (*clicked);

    // The press itself only stores the choice; the pad survives its own mouseDown.
    ASSERT_NE (clicked.getComponent(), nullptr);
    EXPECT_TRUE (clicked->isSelected);
    EXPECT_EQ (bar.selectedTrack, 1);
    EXPECT_TRUE (clicks.isEmpty());

    ASSERT_TRUE (pumpUntil ([this] { return ! clicks.isEmpty(); }));
    EXPECT_EQ (clicks, juce::Array<int> ({ 1 }));
    EXPECT_EQ (clicked.getComponent(), nullptr) << "the rebuild replaced the pad";
    ASSERT_EQ (bar.panel.pads.size(), 3);
    EXPECT_FALSE (bar.panel.pads[0]->isSelected);
    EXPECT_TRUE (bar.panel.pads[1]->isSelected);
    // The panel and three pads: the old pads were removed, not left beneath the new ones.
    EXPECT_EQ (bar.getNumChildComponents(), 4);

    // A later announcement (a new bar count) keeps track 1 highlighted.
    bar.setMidiFile (file);
    EXPECT_TRUE (bar.panel.pads[1]->isSelected);
    EXPECT_EQ (renderPad (*bar.panel.pads[1]).getPixelAt (190, 15), juce::Colour (0xFF657F87));
}

TEST_F (TrackClickRoundTrip, ClickOnAPadRebuiltMeanwhileIsDropped)
{
    press (*bar.panel.pads[2]);
    bar.setMidiFile (file); // another announcement deletes the pad before the click's turn

    // Gives a click that was wrongly kept time to arrive, so the empty list below means something.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_TRUE (clicks.isEmpty());
    // The handler that writes the file's selectedTrack has not run, so the bar's own value carried
    // the choice through the rebuild.
    EXPECT_EQ (bar.selectedTrack, 2) << "the choice itself was kept";
    EXPECT_TRUE (bar.panel.pads[2]->isSelected);
}

TEST_F (TrackClickRoundTrip, PadIgnoresPressesUntilItsClickIsBound)
{
    trackPad loose (3, "Loose", false);
    // The toggle callback is bound but the click callback is not; a press that got through would
    // set selectedTrack to 3.
    loose.onTrackPadToggled = [this] (int index) { bar.selectedTrack = index; };
    press (loose);

    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_FALSE (loose.isSelected);
    EXPECT_EQ (bar.selectedTrack, 0);
}
} // namespace
