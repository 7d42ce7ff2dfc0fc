/*
 * Clicks the step input and REC buttons through their handlers and checks what each does to the
 * two recorders, the shown pad and the grid. REC records into recMidiRecorder and step input into
 * midiRecorder2, and switching one on ends the other. The on/off flag lives in the processor,
 * which is why a new window can show it again. A table test covers the text that names the step
 * length.
 */
#include "tests/editor/EditorFixture.h"

#include "pianoroll/NoteGrid.h"
#include "slicer/MidiClipButton.h"
#include "tests/RealWindow.h"

class StepInputBindingsTest : public EditorFixture
{
protected:
    Header& header() { return editor->getToolbar(); }
    NoteGrid& grid() { return editor->getNoteGrid(); }

    // Adds blank notes directly, so a take exists to be discarded without any MIDI input.
    static void record (MidiRecorder& recorder, int count)
    {
        for (int i = 0; i < count; ++i)
            recorder.recordedNotes.add (new ltMidi::ltMidiNote());
    }
};

TEST_F (StepInputBindingsTest, SwitchingOnStopsRecRewindsArmsAndLocksTheShownPad)
{
    auto& rec = *processor->recMidiRecorder;
    auto& steps = *processor->midiRecorder2;
    // Slot 0 of params picks the shown pad, here pad 1, which is the one that must end up locked.
    grid().params[0] = 1;
    auto* pad = editor->getPadPanel().getPad (1);
    ASSERT_NE (pad, nullptr);

    header().recordButton.onClick();
    record (rec, 2);
    ASSERT_EQ (rec.state.load(), MidiRecorder::recordingState);
    // Unlocked after REC's click, so the lock found later can only come from step input.
    pad->isLocked = false;

    juce::StringArray bubbles;
    juce::Component* bubbleTarget = nullptr;
    grid().showBubbleMessage = [&] (juce::Component* target, juce::String text)
    {
        bubbleTarget = target;
        bubbles.add (text);
    };
    int rewinds = 0;
    // Counts only rewinds to x 0; a move elsewhere leaves the count alone.
    grid().setReturnCursorX = [&rewinds] (int x) { rewinds += x == 0 ? 1 : 0; };
    // 0.0625 is 1/16, the step length the bubble must name.
    grid().quantizeFraction = 0.0625f;
    editor->stepInputRestart() = false;

    // A clip is playing: step input stops it before it rewinds.
    juce::OwnedArray<ltMidi::ltMidiNote> clip;
    grid().currentNotes = &clip;
    grid().isPlaying = true;
    int stops = 0;
    // The stub only counts and leaves isPlaying set.
    editor->stopPlayback = [&stops] { ++stops; };

    header().stepInputButton.onClick();
    // The clip is a local that dies before the editor, so the grid must let go of it here.
    grid().currentNotes = nullptr;
    EXPECT_EQ (stops, 1);

    EXPECT_FALSE (header().recordButton.getToggleState());
    EXPECT_EQ (rec.state.load(), MidiRecorder::idleState);
    EXPECT_TRUE (rec.recordedNotes.isEmpty()) << "REC's take is discarded";

    EXPECT_TRUE (header().stepInputButton.getToggleState());
    EXPECT_TRUE (processor->isStepInputOn);
    EXPECT_EQ (steps.state.load(), MidiRecorder::recordingState);
    EXPECT_TRUE (editor->stepInputRestart());
    EXPECT_TRUE (pad->isLocked);
    EXPECT_EQ (rewinds, 1);
    EXPECT_EQ (bubbles, juce::StringArray ("1/16  [Hot key(B)]"));
    EXPECT_EQ (bubbleTarget, &editor->getGridViewport());
}

TEST_F (StepInputBindingsTest, SwitchingOffThrowsTheStepsAwayAndKeepsThePadLocked)
{
    auto& steps = *processor->midiRecorder2;
    grid().params[0] = 0;
    auto* pad = editor->getPadPanel().getPad (0);

    header().stepInputButton.onClick();
    record (steps, 4);
    // Any beat other than -1 works, so that the reset to -1 can be seen.
    steps.lastBeat = 3;
    int bubbles = 0;
    grid().showBubbleMessage = [&bubbles] (juce::Component*, juce::String) { ++bubbles; };

    header().stepInputButton.onClick();
    EXPECT_FALSE (header().stepInputButton.getToggleState());
    EXPECT_FALSE (processor->isStepInputOn);
    EXPECT_EQ (steps.state.load(), MidiRecorder::idleState);
    EXPECT_EQ (steps.lastBeat.load(), -1);
    EXPECT_TRUE (steps.recordedNotes.isEmpty());
    EXPECT_TRUE (pad->isLocked);
    EXPECT_EQ (bubbles, 0) << "switching off says nothing";

    // REC's own click switches step input off again, through the same flag.
    header().stepInputButton.onClick();
    header().recordButton.onClick();
    EXPECT_FALSE (processor->isStepInputOn);
    EXPECT_FALSE (header().stepInputButton.getToggleState());

    // A new window shows the kept state.
    header().recordButton.onClick();
    header().stepInputButton.onClick();
    openEditor();
    EXPECT_TRUE (header().stepInputButton.getToggleState());
}

TEST (StepInputBubbleTest, OnlyThePlainNoteValuesNameTheStep)
{
    // An empty string means no bubble text. 0.0078125 is 1/128, below the smallest named step;
    // 0.1875 is 3/16, between two plain values; 2.0 lies above the largest.
    const std::pair<float, const char*> cases[] {
        { 1.0f, "1/1" },     { 0.5f, "1/2" },      { 0.25f, "1/4" },       { 0.125f, "1/8" },
        { 0.0625f, "1/16" }, { 0.03125f, "1/32" }, { 0.015625f, "1/64" },  { 0.0078125f, "" },
        { 1.0f / 3.0f, "" }, { 0.1875f, "" },      { 2.0f, "" },           { 0.0f, "" },
    };

    for (const auto& [fraction, expected] : cases)
    {
        // An unnamed step must give a wholly empty text, without the hot key suffix.
        const auto want = juce::String (expected).isEmpty() ? juce::String() : juce::String (expected) + "  [Hot key(B)]";
        EXPECT_EQ (StepInputBindings::stepLengthBubble (fraction), want) << fraction;
    }
}
