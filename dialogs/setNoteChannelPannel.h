#pragma once

#include "core/Languge3.h"
#include "core/NoteGridEventModel.h"
#include "dialogs/canDragComment.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/**
    The dialog in which the user gives the notes selected in the piano roll a MIDI channel,
    chosen by number (1 to 16) or, with "Using Arc Name" on, by articulation name: each
    name stands for the channel the articulation channel map gives it, so several names
    can share one channel and selecting a channel shows the first of them. In both modes
    the selected item id is the channel.

    The dialog changes no note itself: "Submit" raises `onSubmit` and the editor applies the
    channel; the map button asks the editor to show or hide the channel-map dialog. The
    mode switch refills the list only when its state really changed, so hovering the switch
    (which JUCE reports as a state change) does nothing. Message thread only.
*/
class setNoteChannelPannel final : public config::canDragComment,
                                   public config::Languge3
{
public:
    /** `editor` is seen as the language service (null when it is not one: every name then
        stands for channel 1). */
    explicit setNoteChannelPannel (juce::Component* editor);
    ~setNoteChannelPannel() override = default;

    /** The chosen channel (1..16), or 0 when nothing is chosen. */
    int getSelectedChannel() const { return channelBox.getSelectedId(); }

    juce::Label channelLabel;
    juce::StringArray channelNames;
    juce::ComboBox channelBox;
    juce::ToggleButton modeSwitch;
    juce::TextButton mapButton;
    juce::TextButton submitButton;

    /** Raised by "Submit". */
    std::function<void()> onSubmit;

    /** The editor's panel request; the map button raises it with the channel-map panel. */
    std::function<void (NoteGridEventModel::ComponentName, bool, juce::String)> requestShowPanel;

    /** Raised with the switch's state whenever it changes the list. */
    std::function<void (bool useArcNames)> onArcNameModeChanged;

    /** The editor's answer to whether names are in use (kept by the processor). */
    std::function<bool()> isArcNameMode;

    //==============================================================================
    // juce::Component
    void resized() override;

private:
    void modeSwitched();
    void fillChannelBox (bool byArcName);

    bool handledArcNameMode = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (setNoteChannelPannel)
};
