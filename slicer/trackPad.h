#pragma once

#include "core/NoteGridEventModel.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    One button of the track list: a track of the loaded MIDI file that holds notes, shown
    as " 1.Lead" (its index and name) or " No name ".

    A press reports the track at once through onTrackPadToggled, so the track list keeps
    the choice, and then through onTrackPadClicked from a posted call. That second report
    makes the editor re-announce the file, which rebuilds the whole list and deletes this
    pad; posting it keeps the deletion out of the pad's own mouseDown, and the posted call
    does nothing once the pad is gone. A pad whose onTrackPadClicked is unbound ignores
    presses. The base button's own click handling is not used.

    Message thread only.
*/
class trackPad final : public juce::TextButton,
                       public NoteGridEventModel
{
public:
    /** A pad for track `index` of the file named `name` (empty when the track has none). */
    trackPad (int index, const juce::String& name, bool selected);
    ~trackPad() override;

    /** The pad's colour; becomes light blue the first time the pad paints as selected. */
    juce::Colour padColour;

    /** The name of the track's first clip; empty when the track has no name. */
    juce::String trackName;

    /** The track's index in the file's track list. */
    int trackIndex = 0;

    /** The pad shows the chosen track. */
    bool isSelected = false;

    //==============================================================================
    // juce::Button
    void paintButton (juce::Graphics& g, bool isMouseOverButton, bool isButtonDown) override;

    // juce::Component
    void mouseDown (const juce::MouseEvent& e) override;
    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (trackPad)
};
