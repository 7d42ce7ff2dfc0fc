/*
 * Joins the toggle, the channel box and the grid so that one flag and one channel decide which
 * notes are filtered out. A toggle click flips the flag and filters at once. A step from the grid
 * only rewrites the box's text, and the box's change handler then does the filtering.
 */
#include "editor/ChannelFilterWiring.h"

#include "core/MidiRange.h"
#include "editor/ProcessorBindings.h"
#include "pianoroll/NoteButton.h"
#include "pianoroll/NoteGrid.h"

namespace
{
using config::midiRange::highestChannel;
using config::midiRange::lowestChannel;
} // namespace

ChannelFilterWiring::ChannelFilterWiring (ChannelFilterWiringContext& contextToUse)
    : context (contextToUse)
{
}

ChannelFilterWiring::~ChannelFilterWiring() = default;

void ChannelFilterWiring::bind (NoteGridEventModel& editorRecord)
{
    auto& toggle = context.channelFilterToggle();
    toggle.setToggleState (context.channelFilterFlag(), juce::dontSendNotification);
    toggle.onClick = [this] { toggleFilter(); };

    context.channelFilterBox().onChange = [this]
    {
        const juce::MessageManagerLock lock;
        applyFilter();
    };

    editorRecord.getGridIntM = [this] { return filterChannel(); };

    // If there is no grid at the time of the call, only the top panel's controls and the editor's
    // record are bound.
    if (auto* grid = context.findNoteGrid())
    {
        grid->getGridIntM = editorRecord.getGridIntM;
        grid->setGridFlagQ = [this] (bool up) { stepFilterChannel (up); };
    }
}

//==============================================================================
int ChannelFilterWiring::nextFilterChannel (int channel, bool up) noexcept
{
    // Going up, 16 wraps to 1 and 0 leads to 1; going down, both 1 and 0 lead to 16.
    if (up)
        return channel < highestChannel ? channel + 1 : lowestChannel;

    return channel > lowestChannel ? channel - 1 : highestChannel;
}

int ChannelFilterWiring::filterChannel()
{
    return ProcessorBindings::leadingInteger (context.channelFilterBox().getText());
}

void ChannelFilterWiring::toggleFilter()
{
    auto& on = context.channelFilterFlag();
    on = ! on;
    // Set without notification, since a notified toggle would raise its click handler and flip the
    // flag again.
    context.channelFilterToggle().setToggleState (on, juce::dontSendNotification);
    const juce::MessageManagerLock lock;
    applyFilter();
}

void ChannelFilterWiring::applyFilter()
{
    filterNotesByChannel (context.channelFilterFlag(), filterChannel());
}

void ChannelFilterWiring::stepFilterChannel (bool up)
{
    const juce::MessageManagerLock lock;
    auto& box = context.channelFilterBox();
    // The text changes at once and only the announcement is delayed, so two quick steps from 3
    // reach 5.
    box.setText (juce::String (nextFilterChannel (filterChannel(), up)), juce::sendNotificationAsync);
}

void ChannelFilterWiring::filterNotesByChannel (bool filterOn, int channel)
{
    auto* grid = context.findNoteGrid();

    if (grid == nullptr)
        return;

    for (auto* button : grid->noteButtonManager.buttons)
    {
        if (button == nullptr)
            continue;

        const auto onChannel = button->note.channel == channel;
        // Written for every note, so switching the filter off also clears what an earlier pass
        // set.
        button->isFilteredOut = filterOn && ! onChannel;
        button->repaint();

        if (onChannel)
            button->toFront (false);
    }
}
