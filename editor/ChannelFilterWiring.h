#pragma once

#include "editor/EditorLookups.h"

#include <juce_gui_basics/juce_gui_basics.h>

class NoteGridEventModel;

/**
    What the channel filter reaches: the grid, the top panel's "Only" toggle and channel
    box (items "1" to "16"), and the processor's filter flag, which a new window finds as
    the last one left it.
*/
class ChannelFilterWiringContext : public virtual EditorLookups
{
public:
    virtual juce::Button& channelFilterToggle() = 0;
    virtual juce::ComboBox& channelFilterBox() = 0;
    virtual bool& channelFilterFlag() = 0;
};

/**
    The one owner of the grid's channel filter: the top panel's "Only" toggle switches it,
    its channel box chooses the channel, the grid's D and Alt+D step that channel, and new
    notes (drawn, recorded, auditioned) take it as their channel.

    With the filter on, the notes of the chosen channel are shown and brought to the front
    and every other note is greyed out and ignores the mouse; with it off every note is
    shown and the chosen channel's notes come to the front. A box text without a leading
    number chooses channel 0, which no note carries.

    The handlers capture this object, which the editor owns and which outlives the top
    panel and the grid it binds. Message thread only.
*/
class ChannelFilterWiring final
{
public:
    explicit ChannelFilterWiring (ChannelFilterWiringContext& context);
    ~ChannelFilterWiring();

    /** Shows the kept flag on the toggle (no notification), binds the toggle's click, the
        box's change, the grid's channel-stepping slot (setGridFlagQ), and the channel that
        new notes take (getGridIntM) on `editorRecord` and on the grid. */
    void bind (NoteGridEventModel& editorRecord);

    /** Switches the filter on or off (the flag, then the toggle) and filters again. */
    void toggleFilter();

    /** Filters every note of the grid again with the current flag and channel. */
    void applyFilter();

    /** Moves the chosen channel to the next one (up) or the previous one, wrapping between
        16 and 1; the box announces the change asynchronously, which filters again. */
    void stepFilterChannel (bool up);

    /** The chosen channel: the leading number of the box's text, 0 without one. */
    int filterChannel();

    /** The channel after `channel` going up or down; 0 (no number) counts as below 1. */
    static int nextFilterChannel (int channel, bool up) noexcept;

private:
    void filterNotesByChannel (bool filterOn, int channel);

    ChannelFilterWiringContext& context;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChannelFilterWiring)
};
