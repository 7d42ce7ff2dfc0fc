#pragma once

#include "core/NoteGridEventModel.h"
#include "slicer/trackPad.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ltMidi
{
class MidiFile;
}

/**
    The track list at the side of the editor window: one pad per track of the loaded MIDI
    file that holds notes, stacked in the middle of a dark panel, the chosen track
    highlighted.

    Its setMidiFile slot rebuilds every pad from the file the editor announces (a new file,
    bars per clip, track or clip offset). A pad's press stores the track as selectedTrack at
    once and then raises this record's onTrackPadClicked (bound by the editor, which hands
    the track to the file browser) from a posted call; the browser announces the file again
    and the rebuild highlights the stored track. A stored track beyond the new file's tracks
    falls back to track 0.

    More tracks than fit overflow above and below the panel. Message thread only.
*/
class RigthSideBar final : public juce::Component,
                           public NoteGridEventModel
{
public:
    /** Builds the empty panel and binds setMidiFile (rebuild) and onTrackPadToggled (store
        the chosen track). */
    RigthSideBar();
    ~RigthSideBar() override;

    /**
        The dark background behind the pads; it owns the pads and lays them out, while the
        pads themselves are children of the side bar, in front of this panel, which covers
        the same area.
    */
    class trackPanel final : public juce::Component
    {
    public:
        explicit trackPanel (juce::Colour backgroundColour);
        ~trackPanel() override;

        /** The window background of the look the side bar had when built, darkened. */
        juce::Colour background;

        /** The pads, in track order. */
        juce::OwnedArray<trackPad> pads;

        /** Pads 30 px high and as wide as the panel (at least 80 px), stacked and centred
            vertically; they overflow the panel when they do not fit. */
        void layoutPads();

        // juce::Component
        void paint (juce::Graphics& g) override;
        void resized() override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (trackPanel)
    };

    /** Index of the track pad to highlight. The editor restores and keeps it in the setting
        "last_UserSelectedTrackIndex". */
    int selectedTrack = 0;

    /** The panel behind the pads. */
    trackPanel panel;

    //==============================================================================
    // juce::Component
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void rebuildPads (const ltMidi::MidiFile& file);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RigthSideBar)
};
