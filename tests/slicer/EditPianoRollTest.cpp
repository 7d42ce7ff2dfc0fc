/*
 * Checks how a piano-roll page places its child areas and passes calls between them through
 * callable slots. In the routing test a fresh page is built for each route, a recorder takes over
 * the slot at the far end and writes its arguments to a log as text, and only then is the slot or
 * method at the near end called. The layout test instead drives one page through a table of sizes.
 * The rendering test opens clips from the demo file through the same routes and compares the
 * pixels with those of the empty page.
 */
#include "BinaryData.h"
#include "core/MidiClip.h"
#include "core/MidiFile.h"
#include "core/NoteListUtils.h"
#include "core/ltUndoManager.h"
#include "core/ConfigUtils.h"
#include "slicer/EditPianoRoll.h"
#include "slicer/MidiClipButton.h"
#include "core/ComponentIds.h"
#include "tests/RealWindow.h"
#include "tests/slicer/GridEditorAnswers.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
using Bounds = juce::Rectangle<int>;

// One page size with the bounds expected of the four areas, in the page's own coordinates because
// they are its direct children. The table fills the fields by position, so their order here must
// match the rows.
struct LayoutCase
{
    int width, height;
    Bounds top, settings, side, contents;
};

//==============================================================================
TEST (EditPianoRollTest, LaysOutStripsThatShrinkToThePage)
{
    // At 1000 x 700 the top strip takes 30 and the settings panel 150, which leaves 700 - 30 - 150
    // = 520 for the middle row; there the side bar takes 80 of the width and the contents the
    // other 920. A height of 181 is one pixel more than both strips need, so the middle row is 1
    // high.
    const LayoutCase cases[] = {
        { 1000, 700, { 0, 0, 1000, 30 }, { 0, 550, 1000, 150 }, { 0, 30, 80, 520 }, { 80, 30, 920, 520 } },
        { 400, 181, { 0, 0, 400, 30 }, { 0, 31, 400, 150 }, { 0, 30, 80, 1 }, { 80, 30, 320, 1 } },
        // Too low for the grid: the settings panel takes what the top strip leaves.
        { 500, 100, { 0, 0, 500, 30 }, { 0, 30, 500, 70 }, { 0, 30, 80, 0 }, { 80, 30, 420, 0 } },
        { 500, 20, { 0, 0, 500, 20 }, { 0, 20, 500, 0 }, { 0, 20, 80, 0 }, { 80, 20, 420, 0 } },
        // Narrower than the keyboard column: the column takes the whole width.
        { 60, 400, { 0, 0, 60, 30 }, { 0, 250, 60, 150 }, { 0, 30, 60, 220 }, { 60, 30, 0, 220 } },
        { 0, 0, { 0, 0, 0, 0 }, { 0, 0, 0, 0 }, { 0, 0, 0, 0 }, { 0, 0, 0, 0 } },
    };

    // One page serves all the rows, so a layout that depended on its earlier bounds would fail. It
    // also gives the 0 x 0 row a meaning: JUCE calls resized() only when the size changes, and a
    // new component already is 0 x 0.
    EditPianoRoll page (nullptr);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        page.setSize (c.width, c.height);
        EXPECT_EQ (page.topPanel.getBounds(), c.top);
        EXPECT_EQ (page.settingsPanel.getBounds(), c.settings);
        EXPECT_EQ (page.sideBar.getBounds(), c.side);
        EXPECT_EQ (page.contentsArea.getBounds(), c.contents);
    }

    // The listening indicator is a hidden child the page never places.
    EXPECT_EQ (page.listeningLabel.getParentComponent(), &page);
    EXPECT_FALSE (page.listeningLabel.isVisible());
    EXPECT_TRUE (page.listeningLabel.getBounds().isEmpty());
    EXPECT_EQ (page.topPanel.getComponentID(), "timeShow_ID");

    // This runs after the 0 x 0 row, so it also shows that an area squeezed to nothing keeps its
    // visible flag and its parent.
    const juce::Component* order[] = { &page.topPanel, &page.settingsPanel, &page.sideBar, &page.contentsArea };
    for (auto* child : order)
    {
        EXPECT_TRUE (child->isVisible());
        EXPECT_EQ (child->getParentComponent(), &page);
    }
}

//==============================================================================
/** One route: how to put a recorder on its destination and how to raise its source. */
struct Route
{
    const char* name;
    // The recorder it installs keeps a reference to the log, so it may be called only while that
    // log is alive.
    std::function<void (EditPianoRoll&, std::vector<juce::String>&)> recordDestination;
    // Calls the near end alone. What then reaches the recorder has come through the page's own
    // wiring.
    std::function<void (EditPianoRoll&)> raiseSource;
    // The text of the single log entry. Arguments are joined in order, so a swapped pair would
    // show: "12,345" against "345,12".
    juce::String expected;
};

// Turns { 2, 4, 4 } into "2,4,4", and an empty array into an empty string.
juce::String joined (juce::Array<int>& values)
{
    juce::StringArray parts;
    for (auto v : values)
        parts.add (juce::String (v));
    return parts.joinIntoString (",");
}

// The recorders go in after the page's constructor has run. A route therefore passes only if it
// looks up the destination slot at the time of the call; one that had copied the slot's content
// during construction would miss the recorder.
TEST (EditPianoRollTest, EachRouteHandsItsArgumentsToItsDestination)
{
    using Log = std::vector<juce::String>;
    // Serves both int and float arguments. The zoom values 1.5 and 0.75 are exact in binary, so
    // their text has no rounding digits.
    const auto str = [] (auto v) { return juce::String (v); };

    // Lives outside the table because the file route captures it by reference and compares
    // addresses to tell the same object from a copy.
    ltMidi::MidiFile file;

    const std::vector<Route> routes = {
        { "grid view -> keyboard view",
          [str] (EditPianoRoll& p, Log& log) { p.sideBar.setKeyboardViewPosition = [&log, str] (int x, int y) { log.push_back (str (x) + "," + str (y)); }; },
          [] (EditPianoRoll& p) { p.contentsArea.onViewPositionChanged (12, 345); }, "12,345" },
        { "grid zoom -> keyboard zoom",
          [str] (EditPianoRoll& p, Log& log) { p.sideBar.syncKeyboardZoom = [&log, str] (float h, float v) { log.push_back (str (h) + "," + str (v)); }; },
          [] (EditPianoRoll& p) { p.contentsArea.syncKeyboardZoom (1.5f, 0.75f); }, "1.5,0.75" },
        { "grid footer -> page footer",
          [] (EditPianoRoll& p, Log& log) { p.showFooterMessage = [&log] (juce::String t) { log.push_back (t); }; },
          [] (EditPianoRoll& p) { p.contentsArea.showFooterMessage ("saved 3 notes"); }, "saved 3 notes" },
        { "clip notes changed -> pads",
          [str] (EditPianoRoll& p, Log& log) { p.settingsPanel.onClipNotesChanged = [&log, str] (int i) { log.push_back (str (i)); }; },
          [] (EditPianoRoll& p) { p.contentsArea.onClipNotesChanged (7); }, "7" },
        { "clip note range changed -> pads",
          [str] (EditPianoRoll& p, Log& log) { p.settingsPanel.onClipNoteRangeChanged = [&log, str] (int i) { log.push_back (str (i)); }; },
          [] (EditPianoRoll& p) { p.contentsArea.onClipNoteRangeChanged (9); }, "9" },
        { "pad clip -> grid",
          [str] (EditPianoRoll& p, Log& log)
          {
              // Reads notes[0], so whoever raises this route must pass at least one note.
              p.contentsArea.loadNotesIntoGrid = [&log, str] (juce::OwnedArray<ltMidi::ltMidiNote>& notes, juce::Array<int>& values)
              { log.push_back (str (notes.size()) + ":" + str (notes[0]->nKey) + ":" + joined (values)); };
          },
          [] (EditPianoRoll& p)
          {
              // The array owns its note and deletes it when this lambda returns, so the recorder
              // has to read it during the call.
              juce::OwnedArray<ltMidi::ltMidiNote> notes;
              auto* n = notes.add (new ltMidi::ltMidiNote());
              n->nKey = 61;
              // The order is the one used for the demo clip further down: clip index, numerator,
              // denominator, length in ticks, highest key, lowest key, ticks per quarter, bpm and
              // a last 0. Here a 4/4 bar at 480 ticks per quarter gives the length 4 x 480 = 1920.
              juce::Array<int> values { 2, 4, 4, 1920, 72, 48, 480, 120, 0 };
              p.settingsPanel.loadNotesIntoGrid (notes, values);
          },
          "1:61:2,4,4,1920,72,48,480,120,0" },
        { "timeline marks -> grid area",
          [] (EditPianoRoll& p, Log& log) { p.contentsArea.setTimeLineMarks = [&log] (juce::Array<int>& v) { log.push_back (joined (v)); }; },
          [] (EditPianoRoll& p)
          {
              juce::Array<int> values { 1, 3, 4, 1440, 70, 50, 96, 90, 2 };
              p.settingsPanel.setTimeLineMarks (values);
          },
          "1,3,4,1440,70,50,96,90,2" },
        { "repaint -> grid area",
          [] (EditPianoRoll& p, Log& log) { p.contentsArea.requestGridRepaint = [&log] { log.push_back ("repaint"); }; },
          [] (EditPianoRoll& p) { p.settingsPanel.requestGridRepaint(); }, "repaint" },
        { "speed -> grid area",
          [str] (EditPianoRoll& p, Log& log) { p.contentsArea.onSpeedChoiceChanged = [&log, str] (int id) { log.push_back (str (id)); }; },
          [] (EditPianoRoll& p) { p.settingsPanel.onSpeedChoiceChanged (6); }, "6" },
        { "editable query -> grid area's answer",
          [] (EditPianoRoll& p, Log& log) { p.contentsArea.queryGridEditable = [&log] { log.push_back ("asked"); return false; }; },
          [] (EditPianoRoll& p) { EXPECT_FALSE (p.settingsPanel.queryGridEditable()); }, "asked" },
        { "clip offset -> editor",
          [str] (EditPianoRoll& p, Log& log) { p.onClipOffsetChanged = [&log, str] (int o) { log.push_back (str (o)); }; },
          [] (EditPianoRoll& p) { p.settingsPanel.onClipOffsetChanged (-3); }, "-3" },
        { "bars per clip -> editor",
          [str] (EditPianoRoll& p, Log& log) { p.onBarsPerClipChanged = [&log, str] (int b) { log.push_back (str (b)); }; },
          [] (EditPianoRoll& p) { p.settingsPanel.onBarsPerClipChanged (8); }, "8" },
        { "file -> pads",
          [&file] (EditPianoRoll& p, Log& log)
          { p.settingsPanel.setMidiFile = [&log, &file] (const ltMidi::MidiFile& f) { log.push_back (&f == &file ? "the same file" : "a copy"); }; },
          [&file] (EditPianoRoll& p) { p.setMidiFile (file); }, "the same file" },
        { "quantize snap -> grid area",
          [] (EditPianoRoll& p, Log& log) { p.contentsArea.toggleQuantizeSnap = [&log] { log.push_back ("snap"); }; },
          [] (EditPianoRoll& p) { p.toggleQuantizeSnap(); }, "snap" },
    };

    for (const auto& route : routes)
    {
        SCOPED_TRACE (route.name);
        // A new page and log for each route keep one route's recorder from catching the calls of
        // another.
        EditPianoRoll page (nullptr);
        Log log;
        route.recordDestination (page, log);
        route.raiseSource (page);
        // Exactly one entry means that the call neither got lost nor came round twice. The
        // assertion also guards the read of log[0].
        ASSERT_EQ (log.size(), 1u);
        EXPECT_EQ (log[0], route.expected);
    }
}

// Calling an empty std::function throws, so each forwarding step has to test its destination
// first. An exception from any call below would fail the test.
TEST (EditPianoRollTest, RoutesIntoEmptySlotsDoNothingAndTheEditableQueryAnswersTrue)
{
    EditPianoRoll page (nullptr);
    page.contentsArea.queryGridEditable = nullptr;
    page.contentsArea.loadNotesIntoGrid = nullptr;
    page.settingsPanel.setMidiFile = nullptr;

    // The routing test shows that a false from the grid area comes back as false, so the true here
    // is the answer for an empty slot.
    EXPECT_TRUE (page.settingsPanel.queryGridEditable());

    juce::OwnedArray<ltMidi::ltMidiNote> notes;
    juce::Array<int> values;
    page.settingsPanel.loadNotesIntoGrid (notes, values);
    page.settingsPanel.onClipOffsetChanged (2);
    page.settingsPanel.onBarsPerClipChanged (4);
    page.contentsArea.showFooterMessage ("nobody listens");
    ltMidi::MidiFile file;
    page.setMidiFile (file);
}

//==============================================================================
/**
    The page rendered headlessly with the demo file's first clip opened in the grid through
    the page's routing: the grid holds the clip's notes and the rendered grid area differs
    from the empty page's (the note blocks; the screenshot shows them on the clip's rows).
*/
TEST (EditPianoRollTest, RendersTheDemoFilesFirstClip)
{
    // Declared before the page so that it is destroyed after it, since the page's grid is bound to
    // it.
    ltUndoManager undo;
    EditPianoRoll page (nullptr);
    bindGridEditorAnswers (page.contentsArea.grid, page.sideBar.keyboard, undo);
    page.setSize (1000, 640);

    // Taken before any file is announced and at the same size as the later picture, so the two can
    // be compared pixel by pixel.
    const auto empty = page.createComponentSnapshot (page.getLocalBounds(), true);

    // The last argument tells the stream not to copy the data, which is fine for a resource built
    // into the program.
    juce::MemoryInputStream stream (BinaryData::demo_mid, (size_t) BinaryData::demo_midSize, false);
    ltMidi::MidiFile demo;
    ASSERT_TRUE (demo.ParseStream (stream, 4));
    ASSERT_GT (demo.trackClips.size(), 0);

    // Counts what reaches the grid area, then hands it on to the grid as the area does.
    int loads = 0;
    page.contentsArea.loadNotesIntoGrid = [&] (juce::OwnedArray<ltMidi::ltMidiNote>& notes, juce::Array<int>& values)
    {
        ++loads;
        page.contentsArea.grid.loadNotesIntoGrid (notes, values);
    };

    page.setMidiFile (demo);

    const auto& first = *demo.trackClips[0]->getFirst();
    juce::OwnedArray<ltMidi::ltMidiNote> clip;
    ltMidi::copyNotes (first.notes, clip);
    ASSERT_GT (clip.size(), 0);
    juce::Array<int> values { first.clipIndex, first.numerator, first.denominator, first.lengthTicks,
                              (int) first.highestKey, (int) first.lowestKey, first.ticksPerQuarter, first.bpm, 0 };
    page.settingsPanel.loadNotesIntoGrid (clip, values);
    // The counter was in place before setMidiFile, so a count of one also shows that announcing a
    // file opens no clip in the grid by itself.
    EXPECT_EQ (loads, 1);
    // The grid keeps the address of the caller's array, so that array must stay alive until
    // another load replaces it, as the press on the pad does below.
    EXPECT_EQ (page.contentsArea.grid.currentNotes, &clip);
    EXPECT_EQ (page.contentsArea.grid.loadedNotes.size(), clip.size());
    EXPECT_EQ (page.contentsArea.grid.params[0], first.clipIndex);

    // A press on the second pad opens that pad's clip through the same route.
    auto* pad = config::utils::findComponentWithIDAs<MidiClipButton> (&page, juce::String (config::componentIds::padPrefix) + "1");
    // The ID ends in "1" for the second pad because the pads count from 0.
    ASSERT_NE (pad, nullptr);
    ASSERT_FALSE (pad->notes.isEmpty());
    const auto centre = pad->getLocalBounds().getCentre().toFloat();
    const juce::MouseEvent press (juce::Desktop::getInstance().getMainMouseSource(), centre,
                                  juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                  pad, pad, juce::Time::getCurrentTime(), centre,
                                  juce::Time::getCurrentTime(), 1, false);
    // Calling the handler directly needs no window. The position is relative to the pad, which the
    // event names as its component.
    pad->mouseDown (press);
    EXPECT_EQ (loads, 2);
    EXPECT_EQ (page.contentsArea.grid.currentNotes, &pad->notes);

    const auto image = page.createComponentSnapshot (page.getLocalBounds(), true);
    RealWindow::savePng (image, "/tmp/korvanta_edit_piano_roll.png");

    // Something changed inside the grid area once the clip is open.
    const auto area = page.contentsArea.getBounds();
    // Samples every second pixel both ways. At 1000 x 640 the area is 920 x 460, which gives 460 x
    // 230 = 105800 samples, of which more than 50 must differ.
    int changed = 0;
    for (int y = area.getY(); y < area.getBottom(); y += 2)
        for (int x = area.getX(); x < area.getRight(); x += 2)
            if (image.getPixelAt (x, y) != empty.getPixelAt (x, y))
                ++changed;
    EXPECT_GT (changed, 50);
}
} // namespace
