#include "editor/StepInputBindings.h"

#include "core/MidiRange.h"
#include "core/MidiRecorder.h"
#include "editor/Header.h"
#include "editor/ProcessorBindings.h"
#include "pianoroll/NoteGrid.h"

namespace
{
using config::midiRange::highestChannel;
using config::midiRange::lowestChannel;
constexpr int longestStepDivisor = 64;
} // namespace

StepInputBindings::StepInputBindings (StepInputBindingsContext& contextToUse)
    : context (contextToUse)
{
}

StepInputBindings::~StepInputBindings() = default;

void StepInputBindings::bind (NoteGrid* grid)
{
    context.toolbar().stepInputButton.onClick = [this] { stepInputClicked(); };

    if (grid != nullptr)
        grid->setGridFlagQ = [this] (bool up) { stepFilterChannel (up); };
}

//==============================================================================
int StepInputBindings::nextFilterChannel (int channel, bool up) noexcept
{
    if (up)
        return channel < highestChannel ? channel + 1 : lowestChannel;

    return channel > lowestChannel ? channel - 1 : highestChannel;
}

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

void StepInputBindings::stepFilterChannel (bool up)
{
    const juce::MessageManagerLock lock;
    auto* box = context.findChannelFilterBox();

    if (box == nullptr)
        return;

    const auto next = nextFilterChannel (ProcessorBindings::leadingInteger (box->getText()), up);
    box->setText (juce::String (next), juce::sendNotificationAsync);
}
