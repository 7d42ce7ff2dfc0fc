/*
 * Tests a pad button that holds one MIDI clip: taking a clip, press and hover zones, file drops,
 * stepping through a file's clips, and painting. Some tests use a bare pad with a null second
 * argument, while others take pads from a SlicerHarness, whose log records the editor callbacks
 * with their arguments. Those tests usually set up the pad, clear the log, perform one action and
 * then compare the order of calls through slotNames or the arguments through callsTo. Harness
 * answers such as barsPerClip or padSelection must be set before the action, because the pad asks
 * for them while handling it.
 */
#include "slicer/SlicerHarness.h"
#include "slicer/SlicerTestFiles.h"
#include "TestMidiFiles.h"
#include "pianoroll/ViewTestEvents.h"

#include "slicer/ClipMidiExport.h"
#include "tests/TestNotes.h"

#include <gtest/gtest.h>

namespace
{
using ViewTestEvents::mouseAt;

// Takes the message from the editor's own text lookup, so expectations do not depend on the
// language in use.
juce::String text (SlicerHarness& h, const char* id) { return juce::String::fromUTF8 (h.editor.GetLanguage (id)); }

void fillClip (ltMidi::MidiClip& clip, std::initializer_list<std::tuple<int, double, double>> notes)
{
    for (auto [key, start, end] : notes)
        testNotes::add (clip.notes, { 0, key, start, end });
}

/** Gives pad `index` a one-note clip (key 64, ticks 0 to 96). */
MidiClipButton& padWithNote (SlicerHarness& h, int index)
{
    // The clip ends with this function while tests go on reading the pad's notes, so setMidiClip
    // must leave the pad with notes of its own.
    ltMidi::MidiClip clip;
    fillClip (clip, { { 64, 0.0, 96.0 } });
    auto& pad = *h.pad (index);
    pad.setMidiClip (&clip);
    return pad;
}

// Calls the handler directly and sends no release, so a test sees the effects of the press alone.
void leftPress (juce::Component& c, juce::Point<float> at)
{
    c.mouseDown (mouseAt (c, at, at, juce::ModifierKeys::leftButtonModifier));
}

void leftRelease (juce::Component& c, juce::Point<float> at)
{
    c.mouseUp (mouseAt (c, at, at, juce::ModifierKeys::leftButtonModifier));
}

juce::Point<float> bodyOf (juce::Component& c) { return { c.getWidth() / 2.0f, c.getHeight() / 2.0f }; }
// Two pixels in from the edge at half height lies inside the strip as long as 12 % of the width is
// more than 2 px. Without a file the same point counts as the body for a press.
juce::Point<float> nextStripOf (juce::Component& c) { return { c.getWidth() - 2.0f, c.getHeight() / 2.0f }; }
juce::Point<float> previousStripOf (juce::Component& c) { return { 2.0f, c.getHeight() / 2.0f }; }
} // namespace

TEST (MidiClipButton, TakingAClipStartsItAtTickZeroWithItsKeyRange)
{
    MidiClipButton pad (0, nullptr);
    ltMidi::MidiClip clip;
    clip.bpm = 93;
    fillClip (clip, { { 62, 192.0, 288.0 }, { 70, 240.0, 400.0 }, { 55, 300.0, 320.0 } });

    pad.setMidiClip (&clip);

    ASSERT_EQ (pad.notes.size(), 3);
    ASSERT_EQ (pad.loadedNotes.size(), 3);
    // The earliest start, 192, is taken off every start and end: 240..400 becomes 48..208 and
    // 300..320 becomes 108..128. Lengths and gaps stay as they were.
    const double starts[] { 0.0, 48.0, 108.0 }, ends[] { 96.0, 208.0, 128.0 };

    for (int i = 0; i < 3; ++i)
    {
        EXPECT_DOUBLE_EQ (pad.notes[i]->dStartTime, starts[i]);
        EXPECT_DOUBLE_EQ (pad.notes[i]->dEndTime, ends[i]);
        EXPECT_DOUBLE_EQ (pad.loadedNotes[i]->dStartTime, starts[i]);
        // The two lists hold separate note objects, so changing a note in one leaves the other as
        // loaded.
        EXPECT_NE (pad.notes[i], pad.loadedNotes[i]);
    }

    EXPECT_EQ (pad.highestKey, 70);
    EXPECT_EQ (pad.lowestKey, 55);
    EXPECT_EQ (pad.bpm, 93);

    // A clip without notes changes nothing.
    ltMidi::MidiClip empty;
    empty.bpm = 60;
    pad.setMidiClip (&empty);
    EXPECT_EQ (pad.notes.size(), 3);
    EXPECT_EQ (pad.bpm, 93);
}

TEST (MidiClipButton, PressAndHoverZones)
{
    using Zone = MidiClipButton::Zone;
    // The hover value is 0 for the previous strip, 1 for the next strip and 2 for neither. It
    // takes no account of a file, so the point 5,30 without one hovers as 0 although a press there
    // hits the body.
    struct Case { int w, h, x, y; bool hasFile; Zone zone; int hover; };

    // 100 x 60: strips 12 px wide (0.12 w), band y 16..43; lock corner the bottom-right 16 x 16.
    const Case cases[] {
        { 100, 60, 99, 59, false, Zone::lockCorner, 2 },
        { 100, 60, 84, 44, true, Zone::lockCorner, 2 },
        { 100, 60, 83, 44, true, Zone::body, 2 },
        { 100, 60, 5, 30, true, Zone::previousStrip, 0 },
        { 100, 60, 5, 30, false, Zone::body, 0 },
        { 100, 60, 11, 16, true, Zone::previousStrip, 0 },
        { 100, 60, 12, 30, true, Zone::body, 2 },
        { 100, 60, 5, 15, true, Zone::body, 2 },
        { 100, 60, 5, 44, true, Zone::body, 2 },
        { 100, 60, 88, 30, true, Zone::nextStrip, 1 },
        { 100, 60, 87, 30, true, Zone::body, 2 },
        { 10, 10, 9, 9, true, Zone::lockCorner, 2 },   // a tiny pad is all lock corner
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.w) + "x" + juce::String (c.h) + " at " + juce::String (c.x) + "," + juce::String (c.y));
        EXPECT_EQ (MidiClipButton::zoneForPress (c.w, c.h, c.x, c.y, c.hasFile), c.zone);
        EXPECT_EQ (MidiClipButton::stripForHover (c.w, c.h, c.x, c.y), c.hover);
    }
}

TEST (MidiClipButton, KeyNamesFollowTheSignatureAndTheMode)
{
    // Negative keys count flats and positive ones sharps, with the accidental written before the
    // letter. In minor, -3 has the three flats of E flat major and so is C. Values outside -7..7
    // fall back to the names for 0, C and A.
    struct Case { int key; bool isMajor; const char* name; };
    const Case cases[] { { -8, true, "C" }, { -7, true, "bC" }, { -2, true, "bB" }, { -1, true, "F" }, { 0, true, "C" },
                         { 1, true, "G" }, { 6, true, "#F" }, { 7, true, "#C" }, { 8, true, "C" },
                         // minor: the relative minor of the same signature
                         { -8, false, "A" }, { -7, false, "bA" }, { -3, false, "C" }, { -1, false, "D" }, { 0, false, "A" },
                         { 1, false, "E" }, { 3, false, "#F" }, { 7, false, "#A" }, { 8, false, "A" } };

    for (const auto& c : cases)
        EXPECT_EQ (MidiClipButton::keyName (c.key, c.isMajor), c.name) << c.key << (c.isMajor ? " major" : " minor");
}

TEST (MidiClipButton, ClickSlotSequences)
{
    struct Case
    {
        const char* name;
        bool withNotes, editable, silent, bindSend;
        juce::StringArray expected;
    };

    // The grid is asked first, and a refusal or a pad without notes ends the click there. After
    // that the order is fixed: pad index, tempo and ticks per quarter come before any notes are
    // played or handed over, and the grid is filled before its marks and loop range are set.
    const Case cases[] {
        { "a sounding click", true, true, false, true,
          { "queryGridEditable", "setActivePadIndex", "syncHostTempo", "setTicksPerQuarter", "isPadClickSilent",
            "setPlayCursorX", "playPadNotes", "loadNotesIntoGrid", "setTimeLineMarks", "setLoopRange" } },
        { "a silent click hands the notes over", true, true, true, true,
          { "queryGridEditable", "setActivePadIndex", "syncHostTempo", "setTicksPerQuarter", "isPadClickSilent",
            "setPlayCursorX", "sendPadNotesToEditor", "loadNotesIntoGrid", "setTimeLineMarks", "setLoopRange" } },
        { "a silent click without the editor's hand-over", true, true, true, false,
          { "queryGridEditable", "setActivePadIndex", "syncHostTempo", "setTicksPerQuarter", "isPadClickSilent",
            "loadNotesIntoGrid", "setTimeLineMarks", "setLoopRange" } },
        { "the grid refuses", true, false, false, true, { "queryGridEditable" } },
        { "a pad without notes", false, true, false, true, { "queryGridEditable" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SlicerHarness h;
        h.gridEditable = c.editable;
        h.clickSilent = c.silent;

        // With no receiver for the notes, a silent click also leaves the play cursor alone, yet
        // still fills the grid.
        if (! c.bindSend)
            h.editor.sendPadNotesToEditor = nullptr;

        auto& pad = c.withNotes ? padWithNote (h, 3) : *h.pad (3);
        pad.loopStart = 96;
        pad.loopEnd = 192;
        // Drops whatever the setup logged, so that the comparison covers the click alone.
        h.log.clear();

        leftPress (pad, bodyOf (pad));

        EXPECT_EQ (h.slotNames(), c.expected);
        EXPECT_EQ (pad.isCurrentPad, c.withNotes && c.editable);

        // More than one expected call means that the click got past the first question, so
        // arguments exist to compare.
        if (c.expected.size() > 1)
        {
            EXPECT_EQ (h.callsTo ("setActivePadIndex"), std::vector<juce::String> { "3" });
            EXPECT_EQ (h.callsTo ("setTicksPerQuarter"), std::vector<juce::String> { "96" });
            // The notes come first as key@start-end, then the pad's values: index 3, 4/4, length
            // 384 (four quarters of 96 ticks), the key range 64 and 64, 96 ticks per quarter, 120,
            // and a flag. The flag is 1 for a click and 0 when a dropped file refills the grid.
            EXPECT_EQ (h.callsTo ("loadNotesIntoGrid"), std::vector<juce::String> { "[64@0-96] 3,4,4,384,64,64,96,120,1" });
            EXPECT_EQ (h.callsTo ("setLoopRange"), std::vector<juce::String> { "3,96,192" });
        }

        if (! c.silent && c.expected.size() > 1)
        {
            EXPECT_EQ (h.callsTo ("playPadNotes"), std::vector<juce::String> { "[64@0-96] 3" });
        }
    }
}

TEST (MidiClipButton, ReleaseStopsPlaybackUnlessPadsTrigger)
{
    for (bool triggering : { false, true })
    {
        SlicerHarness h;
        h.canTrigger = triggering;
        auto& pad = padWithNote (h, 0);
        // Set by hand because no press comes before this release. It must be cleared in both
        // cases, even when playback is left running.
        pad.isKeyPressed = true;
        h.log.clear();

        leftRelease (pad, bodyOf (pad));

        const juce::StringArray expected = triggering ? juce::StringArray { "canTriggerPads" }
                                                      : juce::StringArray { "canTriggerPads", "stopPlayback", "requestGridRepaint" };
        EXPECT_EQ (h.slotNames(), expected);
        EXPECT_FALSE (pad.isKeyPressed);
    }
}

TEST (MidiClipButton, PressingAPadMakesItTheOnlyCurrentPad)
{
    SlicerHarness h;

    // Marks all four as current, a state that shows whether the press clears the others and not
    // merely sets its own pad.
    for (int i = 0; i < 4; ++i)
        padWithNote (h, i).isCurrentPad = true;

    leftPress (*h.pad (2), bodyOf (*h.pad (2)));

    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (h.pad (i)->isCurrentPad, i == 2) << i;

    EXPECT_EQ (h.callsTo ("setActivePadIndex"), std::vector<juce::String> { "2" });
}

TEST (MidiClipButton, LockCornerTogglesTheLockAndUnlockingForgetsTheFile)
{
    SlicerHarness h;
    auto& pad = padWithNote (h, 1);
    pad.filePath = "/tmp/some.mid";
    // Three pixels in from both edges, well inside the 16 px lock corner.
    const juce::Point<float> corner (pad.getWidth() - 3.0f, pad.getHeight() - 3.0f);

    leftPress (pad, corner);
    EXPECT_TRUE (pad.isLocked);
    EXPECT_EQ (pad.filePath, "/tmp/some.mid");

    leftPress (pad, corner);
    EXPECT_FALSE (pad.isLocked);
    // Unlocking drops the link to the file but keeps the notes, so the pad can still be played.
    EXPECT_TRUE (pad.filePath.isEmpty());
    EXPECT_EQ (pad.notes.size(), 1);
    // Each entry is the pad index followed by the new lock state.
    EXPECT_EQ (h.callsTo ("onPadLockChanged"), (std::vector<juce::String> { "1,1", "1,0" }));
    EXPECT_TRUE (h.callsTo ("playPadNotes").empty());
}

TEST (MidiClipButton, OnlyOneMidiFileIsWelcomeAsADrop)
{
    MidiClipButton pad (0, nullptr);
    // The decision rests on the names alone, as none of these files has to exist. Case is ignored
    // and the last extension counts, so song.mid.txt is refused. Two files are refused even though
    // each would do alone.
    const std::pair<juce::StringArray, bool> cases[] {
        { { "/a/song.mid" }, true },
        { { "/a/SONG.MID" }, true },
        { { "/a/song.midi" }, true },
        { { "/a/song.mid.txt" }, false },
        { { "/a/song.wav" }, false },
        { { "/a/one.mid", "/a/two.mid" }, false },
        { {}, false },
    };

    for (const auto& [files, wanted] : cases)
        EXPECT_EQ (pad.isInterestedInFileDrag (files), wanted) << files.joinIntoString (",");
}

TEST (MidiClipButton, DroppedFileLocksThePadAndItsStripsStepThroughTheClips)
{
    SlicerTestFiles::TempFolder temp;
    const auto file = temp.file ("three bars.MID");
    // The name has a space and an upper-case extension on purpose. The second track starts at key
    // 40, but the pad is expected to show key 60 from the first and to count three clips, one for
    // each of its bars.
    ASSERT_TRUE (SlicerTestFiles::write (file, { SlicerTestFiles::rising (3), SlicerTestFiles::rising (2, 40) }));

    SlicerHarness h;
    h.barsPerClip = 1;
    auto& pad = *h.pad (5);
    // A leftover index from an earlier file. The drop must set it back to 0, or the pad would
    // point past the new file's three clips.
    pad.clipIndex = 7;
    h.log.clear();

    pad.filesDropped ({ file.getFullPathName() }, 0, 0);

    EXPECT_TRUE (pad.isLocked);
    EXPECT_EQ (pad.filePath, file.getFullPathName());
    EXPECT_EQ (pad.clipIndex, 0);
    EXPECT_EQ (pad.getOwnClipCount(), 3);
    ASSERT_EQ (pad.notes.size(), 1);
    EXPECT_EQ (pad.notes[0]->nKey, 60);
    EXPECT_EQ (pad.lengthTicks, 384);
    EXPECT_EQ (pad.ticksPerQuarter, 96);
    // The bar count is read before the file is cut into clips, and the context is saved before the
    // pad is asked to play.
    EXPECT_EQ (h.slotNames(), (juce::StringArray { "getBarsPerClip", "savePadsContext", "requestPlayPad" }));
    EXPECT_EQ (h.callsTo ("requestPlayPad"), std::vector<juce::String> { "5" });

    // Stepping: next, next, then the last clip plays instead; previous goes back.
    struct Step { juce::Point<float> (*where) (juce::Component&); int clipIndex; int key; bool plays; };
    // The steps form one sequence, each starting from the clip the last one left. At either end
    // the index neither wraps nor moves: the press plays the pad and saves nothing, while a real
    // step saves and stays silent.
    const Step steps[] { { nextStripOf, 1, 61, false }, { nextStripOf, 2, 62, false }, { nextStripOf, 2, 62, true },
                         { previousStripOf, 1, 61, false }, { previousStripOf, 0, 60, false }, { previousStripOf, 0, 60, true } };

    for (const auto& step : steps)
    {
        h.log.clear();
        leftPress (pad, step.where (pad));
        EXPECT_EQ (pad.clipIndex, step.clipIndex);
        EXPECT_EQ (pad.notes.getFirst()->nKey, step.key);
        EXPECT_EQ (h.callsTo ("playPadNotes").size(), step.plays ? 1u : 0u);
        EXPECT_EQ (h.callsTo ("savePadsContext").size(), step.plays ? 0u : 1u);
    }
}

TEST (MidiClipButton, ALoadedPadShownInTheGridPutsItsNewClipThere)
{
    SlicerTestFiles::TempFolder temp;
    const auto file = temp.file ("two.mid");
    ASSERT_TRUE (SlicerTestFiles::write (file, { SlicerTestFiles::rising (2, 70) }));

    // The drop goes to pad 2 both times. With pad 2 shown, the grid must take the new clip, and
    // with pad 4 shown it must keep what it has.
    for (int shown : { 2, 4 })
    {
        SlicerHarness h;
        h.padSelection = shown;
        h.pad (2)->filesDropped ({ file.getFullPathName() }, 0, 0);

        if (shown == 2)
        {
            EXPECT_EQ (h.callsTo ("resetPadSelection").size(), 1u);
            // The key range is 70 and 70 from the first note of the file, so the grid gets the new
            // clip's values and not the pad's old ones.
            EXPECT_EQ (h.callsTo ("loadNotesIntoGrid"), std::vector<juce::String> { "[70@0-96] 2,4,4,384,70,70,96,120,0" });
            EXPECT_EQ (h.callsTo ("setTimeLineMarks"), std::vector<juce::String> { "2,4,4,384,70,70,96,120,0" });
        }
        else
        {
            EXPECT_TRUE (h.callsTo ("loadNotesIntoGrid").empty());
        }
    }
}

TEST (MidiClipButton, BrokenDroppedFileKeepsTheClipAndSaysSo)
{
    const juce::File broken[] { TestMidiFiles::notAMidiFile(), TestMidiFiles::badHeaderChunk(), TestMidiFiles::truncated() };

    for (const auto& file : broken)
    {
        SCOPED_TRACE (file.getFileName());
        ASSERT_TRUE (file.existsAsFile());

        SlicerHarness h;
        auto& pad = padWithNote (h, 0);
        // Values that differ from a pad's usual ones, so that a load which fails halfway and
        // leaves something behind would show.
        pad.numerator = 3;
        pad.lengthTicks = 288;
        pad.barsPerClip = 4;
        pad.clipIndex = 2;
        h.barsPerClip = 2;
        h.log.clear();

        pad.filesDropped ({ file.getFullPathName() }, 0, 0);

        // The "64" here is the id of the message text and has nothing to do with the note's key
        // 64.
        EXPECT_EQ (h.callsTo ("showBubbleMessage"), std::vector<juce::String> { text (h, "64") + file.getFullPathName() });
        EXPECT_FALSE (pad.isLocked);
        EXPECT_TRUE (pad.filePath.isEmpty());
        ASSERT_EQ (pad.notes.size(), 1);
        EXPECT_EQ (pad.notes[0]->nKey, 64);
        EXPECT_EQ (pad.numerator, 3);
        EXPECT_EQ (pad.lengthTicks, 288);
        // The bar count and the clip index do change, although the file fails. Notes, metre and
        // length stay.
        EXPECT_EQ (pad.barsPerClip, 2);
        EXPECT_EQ (pad.clipIndex, 0);
        // A failed load still saves the context and asks for the pad to be played, after the
        // message.
        EXPECT_EQ (h.slotNames(), (juce::StringArray { "getBarsPerClip", "showBubbleMessage", "savePadsContext", "requestPlayPad" }));
    }
}

TEST (MidiClipButton, ContextRestoresFieldsAndCutsTheLoopRange)
{
    MidiClipButton pad (0, nullptr);
    config::utils::padContext context;
    context.numerator = 7;
    context.denominator = 8;
    context.lengthTicks = 672;
    context.isLocked = true;
    context.filePath = "/x/y.mid";
    context.clipIndex = 3;
    context.barsPerClip = 4;
    context.isActive = true;
    // The fractions are cut towards zero: 12.9 becomes 12, and -3.7 becomes -3, where rounding
    // down would give -4.
    context.rangeStart = 12.9;
    context.rangeEnd = -3.7;

    pad.prepareContext (context);

    // After the index come the four restored or derived places 7, 8, 672 and the pad's defaults,
    // since a context brings no notes: key range 64 and 64, 96 ticks per quarter and 120.
    EXPECT_EQ (pad.getParms (true), (juce::Array<int> { 0, 7, 8, 672, 64, 64, 96, 120, 1 }));
    EXPECT_TRUE (pad.isLocked);
    EXPECT_TRUE (pad.isCurrentPad);
    EXPECT_EQ (pad.clipIndex, 3);
    EXPECT_EQ (pad.barsPerClip, 4);
    EXPECT_DOUBLE_EQ (pad.loopStart, 12.0);
    EXPECT_DOUBLE_EQ (pad.loopEnd, -3.0);
}

TEST (MidiClipButton, MiniatureDrawsEachNoteAsALineInItsRow)
{
    struct Case { int lengthTicks; bool drawsNote; };

    // 384 ticks fill the width; 40 ticks (fewer than pixels) still scale; 0 draws no note.
    for (const auto& c : { Case { 384, true }, Case { 40, true }, Case { 0, false } })
    {
        SCOPED_TRACE (c.lengthTicks);
        MidiClipButton pad (0, nullptr);
        ltMidi::MidiClip clip;
        // The note fills the first half of the clip, so a line is expected at x 30 and none at x
        // 90 of 120. With length 0 it still gets 10 ticks, so the missing line comes from the
        // clip's length and not from an empty note.
        fillClip (clip, { { 64, 0.0, c.lengthTicks > 0 ? c.lengthTicks / 2.0 : 10.0 } });
        pad.setMidiClip (&clip);
        pad.lengthTicks = c.lengthTicks;
        pad.setBounds (0, 0, 120, 80);

        juce::Image image (juce::Image::ARGB, 120, 80, true);
        {
            // The graphics context ends with this scope, so drawing is finished before pixels are
            // read.
            juce::Graphics g (image);
            pad.paintEntireComponent (g, false);
        }

        // One note: four rows, the note in the middle one (y = 40), from x 0 to half the width.
        // The line is drawn in the dark window background over the grey pad.
        const auto fill = image.getPixelAt (30, 60).getBrightness();
        // Compares with the pad's own fill, sampled at y 60 away from the note, so the check does
        // not depend on exact colours. Callers try y 39 and 40 because the line may fall on either
        // side of the row's position.
        auto isDark = [&] (int x, int y) { return image.getPixelAt (x, y).getBrightness() < fill - 0.1f; };
        EXPECT_EQ (isDark (30, 40) || isDark (30, 39), c.drawsNote);
        EXPECT_FALSE (isDark (90, 40) || isDark (90, 39));
    }
}

TEST (MidiClipButton, ArrowsShowOnHoverOnlyWhereAStepIsPossible)
{
    SlicerTestFiles::TempFolder temp;
    const auto file = temp.file ("three.mid");
    ASSERT_TRUE (SlicerTestFiles::write (file, { SlicerTestFiles::rising (3) }));

    SlicerHarness h;
    auto& pad = *h.pad (0);
    pad.filesDropped ({ file.getFullPathName() }, 0, 0);

    auto render = [&pad]
    {
        juce::Image image (juce::Image::ARGB, pad.getWidth(), pad.getHeight(), true);
        juce::Graphics g (image);
        pad.paintEntireComponent (g, false);
        return image;
    };

    auto differsInStrip = [&pad] (const juce::Image& a, const juce::Image& b, bool left)
    {
        // The compared area is 21 px wide: x 2 to 22 on the left, and from 29 to 9 px before the
        // right edge on the other side. The outermost 2 px at the top and bottom are left out.
        const auto x0 = left ? 2 : pad.getWidth() - 29;

        for (int y = 2; y < pad.getHeight() - 2; ++y)
            for (int x = x0; x < x0 + 21; ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return true;

        return false;
    };

    struct Case { int clipIndex; bool left; bool arrow; };

    // With three clips, index 0 has no previous one and index 2 has no next one, while index 1 can
    // step both ways.
    for (const auto& c : { Case { 0, true, false }, Case { 1, true, true }, Case { 1, false, true }, Case { 2, false, false } })
    {
        SCOPED_TRACE (juce::String (c.clipIndex) + (c.left ? " previous" : " next"));
        pad.clipIndex = c.clipIndex;
        // Moving to the centre first gives a picture without hover for this clip index, so any
        // later difference in the strip comes from the arrow.
        pad.mouseMove (mouseAt (pad, { pad.getWidth() / 2.0f, pad.getHeight() / 2.0f }, {}));
        ASSERT_EQ (pad.hoverStrip, 2);
        const auto plain = render();

        pad.mouseMove (mouseAt (pad, (c.left ? previousStripOf : nextStripOf) (pad), {}));
        // The strip is noted as hovered even where no arrow is drawn. Whether a step is possible
        // affects the painting alone.
        EXPECT_EQ (pad.hoverStrip, c.left ? 0 : 1);
        EXPECT_EQ (differsInStrip (plain, render(), c.left), c.arrow);
    }

    // Leaving the pad ends the hover.
    pad.mouseExit (mouseAt (pad, { -5.0f, -5.0f }, {}));
    EXPECT_EQ (pad.hoverStrip, 2);
}

TEST (MidiClipButton, AFileWithoutClipsOffersNoNextClip)
{
    SlicerTestFiles::TempFolder temp;
    const auto file = temp.file ("no notes.mid");
    ASSERT_TRUE (SlicerTestFiles::write (file, { SlicerTestFiles::Track { { -1, -1 } } }));

    SlicerHarness h;
    auto& pad = padWithNote (h, 0);
    pad.filesDropped ({ file.getFullPathName() }, 0, 0);

    EXPECT_EQ (pad.filePath, file.getFullPathName()) << "the path is kept";
    // A file that yields no clips does not lock the pad, but its path is kept, unlike that of a
    // broken file.
    EXPECT_FALSE (pad.isLocked);
    EXPECT_EQ (pad.getOwnClipCount(), 0);
    EXPECT_EQ (pad.notes[0]->nKey, 64) << "the notes stay";

    h.log.clear();
    leftPress (pad, nextStripOf (pad));
    EXPECT_EQ (pad.clipIndex, 0);
    EXPECT_EQ (h.callsTo ("playPadNotes").size(), 1u) << "the press plays instead of stepping";
}

// Adds nothing to the base fixture, which supplies the corpus folder. It gives this test a suite
// name of its own.
class MidiClipButtonCorpusTest : public MidiCorpusTest
{
};

TEST_F (MidiClipButtonCorpusTest, EveryCorpusFileDroppedOnAPadLoadsOrIsReported)
{
    const auto files = corpus.findChildFiles (juce::File::findFiles, true, "*.mid");
    // Guards against a missing or nearly empty folder, with which the loop below would pass
    // without testing anything.
    ASSERT_GT (files.size(), 20);

    SlicerHarness h;

    for (const auto& file : files)
    {
        SCOPED_TRACE (file.getFileName());
        // The same pad serves every file, so its note, lock and path are put back each time.
        // Otherwise one file's result could pass for the next one's.
        auto& pad = padWithNote (h, 0);
        pad.isLocked = false;
        pad.filePath.clear();
        h.log.clear();

        pad.filesDropped ({ file.getFullPathName() }, 0, 0);

        const auto reported = h.callsTo ("showBubbleMessage");

        // A reported file must leave the old note and no lock, and a locked pad must hold notes
        // that start at tick 0. A file that does neither is accepted too, as one without clips
        // leaves the pad unlocked.
        if (! reported.empty())
        {
            EXPECT_EQ (reported, std::vector<juce::String> { text (h, "64") + file.getFullPathName() });
            EXPECT_FALSE (pad.isLocked);
            EXPECT_EQ (pad.notes[0]->nKey, 64);
        }
        else if (pad.isLocked)
        {
            EXPECT_FALSE (pad.notes.isEmpty());
            EXPECT_DOUBLE_EQ (pad.notes[0]->dStartTime, 0.0);
        }
    }
}

TEST (MidiClipButton, FillAndOutlineShowTheCurrentPad)
{
    struct Case { bool current; bool over; juce::uint32 centre; juce::uint32 outline; };
    const Case cases[] {
        { false, false, 0xff8d8d8d, 0xff7f7f7f },
        { true, false, 0, 0xffffa500 },   // centre: orange at 30 % over white
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.current);
        MidiClipButton pad (0, nullptr);
        pad.setBounds (0, 0, 100, 60);
        pad.isCurrentPad = c.current;

        juce::Image image (juce::Image::ARGB, 100, 60, true);
        {
            juce::Graphics g (image);
            pad.paintEntireComponent (g, false);
        }

        const auto centre = image.getPixelAt (50, 30);

        if (c.current)
        {
            // Alpha 0x4c is 76 of 255, about 30 %, so orange over white comes to roughly 255, 228,
            // 179. The tolerance of 3 covers rounding in the blend. The pad has no notes, so no
            // miniature line crosses the centre.
            const auto expected = juce::Colours::white.overlaidWith (juce::Colour (0x4cffa500));
            EXPECT_NEAR (centre.getRed(), expected.getRed(), 3);
            EXPECT_NEAR (centre.getGreen(), expected.getGreen(), 3);
            EXPECT_NEAR (centre.getBlue(), expected.getBlue(), 3);
        }
        else
        {
            EXPECT_EQ (centre, juce::Colour (c.centre));
        }

        EXPECT_EQ (image.getPixelAt (50, 0), juce::Colour (c.outline)) << "the outline along the top edge";
    }
}
