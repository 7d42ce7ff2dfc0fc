/*
 * Runs the toolbar's step-input toggle. A click flips the button, copies its state into the
 * processor's flag, then either disarms the step recorder or prepares the grid and arms the
 * recorder. Arming and the restart flag do not depend on a grid; stopping playback, the cursor key
 * and the bubble do.
 */
#include "editor/StepInputBindings.h"

#include "core/MidiRecorder.h"
#include "editor/Header.h"
#include "pianoroll/NoteGrid.h"

namespace
{
// The divisor doubles from 1 up to this value, so 0.25 matches at 4 and reads "1/4", while a
// triplet length such as 1/3 matches nothing and gives an empty text, which suppresses the bubble.
constexpr int longestStepDivisor = 64;
} // namespace

StepInputBindings::StepInputBindings (StepInputBindingsContext& contextToUse)
    : context (contextToUse)
{
}

StepInputBindings::~StepInputBindings() = default;

void StepInputBindings::bind()
{
    context.toolbar().stepInputButton.onClick = [this] { stepInputClicked(); };
}

//==============================================================================
juce::String StepInputBindings::stepLengthBubble (float quantizeFraction)
{
    // Exact comparisons on purpose: only the plain binary note values name a length.
    for (int divisor = 1; divisor <= longestStepDivisor; divisor *= 2)
        if (quantizeFraction == 1.0f / (float) divisor)
            return "1/" + juce::String (divisor) + "  [Hot key(B)]";

    return {};
}

void StepInputBindings::stepInputClicked()
{
    auto& toolbar = context.toolbar();

    if (toolbar.recordButton.getToggleState())
    {
        // Without notification, so the disarming is left to the slot called next.
        toolbar.recordButton.setToggleState (false, juce::dontSendNotification);
        NoteGridEventModel::callIfBound (toolbar.setRecordArmed, false);
    }

    auto& button = toolbar.stepInputButton;
    button.setToggleState (! button.getToggleState(), juce::dontSendNotification);
    context.stepInputFlag() = button.getToggleState();

    auto& recorder = context.stepRecorder();

    if (! context.stepInputFlag())
    {
        recorder.disarm();
        return;
    }

    auto* grid = context.findNoteGrid();

    if (grid != nullptr)
    {
        // Space is sent only during playback, where it serves to stop the grid.
        if (grid->isPlaying.load())
            grid->keyPressed (juce::KeyPress (' ', {}, 0));

        grid->keyPressed (juce::KeyPress ('W', {}, 0));
    }

    recorder.state = MidiRecorder::recordingState;
    context.stepInputRestart() = true;
    context.lockShownPad();

    if (grid == nullptr)
        return;

    const auto bubble = stepLengthBubble (grid->quantizeFraction);

    // The viewport is the grid's grandparent (the grid sits in the viewport's holder).
    if (auto* holder = grid->getParentComponent(); bubble.isNotEmpty() && holder != nullptr)
        NoteGridEventModel::callIfBound (grid->showBubbleMessage, holder->getParentComponent(), bubble);
}
