#pragma once

#include "core/Languge3.h"
#include "core/NoteGridEventModel.h"
#include "slicer/RunTimeMonitor.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace config
{
class Languge;
}

/**
    The strip at the top of the piano-roll page: the play-time display with its REC
    indicator over the whole strip, and at its right end the MIDI channel filter, an "Only"
    toggle and a combo of the channels 1 to 16.

    The panel only shows the filter; the editor binds the toggle's click and the combo's
    change and reads the combo's text when it filters notes by channel. Its own
    showPlayTime slot (seconds) writes the play time into the monitor; that handler may be
    called from any thread, since it takes the message manager's lock for its whole run.

    Component ID config::componentIds::topPanel. Otherwise message thread only.
*/
class PianoRollTopPanel final : public juce::Component,
                                public NoteGridEventModel,
                                public config::Languge3
{
public:
    /** Builds the monitor and the filter and binds showPlayTime. `language` gives the
        captions and tooltips; not owned, may be null (the texts are then empty). */
    explicit PianoRollTopPanel (config::Languge* language);
    ~PianoRollTopPanel() override;

    /** Widest the channel combo and the toggle are, in pixels. */
    static constexpr int filterSlotWidthPx = 60;

    /** The play-time display and REC indicator. */
    RunTimeMonitor runTimeMonitor;

    /** "1" … "16", the items of the channel combo. */
    juce::StringArray channelItems;

    /** "Only": show just the notes of the chosen channel. */
    juce::ToggleButton onlyChannelToggle;

    /** The channel shown, ids 1 to 16; id 1 at start. */
    juce::ComboBox channelCombo;

    //==============================================================================
    // juce::Component
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::String getText (const char* textId) const;
    void showSeconds (double seconds);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PianoRollTopPanel)
};
