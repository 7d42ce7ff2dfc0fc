#pragma once

#include "core/NoteGridEventModel.h"
#include "pianoroll/WorldCoordinate.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The vertical piano keyboard beside the note grid: one row per key, key 127 at the top,
    each row as high as the grid's row at the same vertical zoom so every key sits level with
    its grid row.

    It neither scrolls nor zooms by itself: the side bar shows it in a viewport and forwards
    the grid's view position and zoom (SideBar). Only the rows in view of its parent are
    painted, with a margin of about one row.

    The four voice ranges of the four-part range setting are tinted over the keys. The
    keyboard reads them from its own isScaleNote (is part 0..3 shown) and getVoiceRange (the
    part's keys, end excluded) slots, which the editor fills with copies of the grid's
    handlers; unbound slots draw no tint.

    Message thread only.
*/
class KeyBoardPanel final : public juce::Component,
                            public WorldCoordinate,
                            public NoteGridEventModel
{
public:
    KeyBoardPanel();
    ~KeyBoardPanel() override;

    /** The tint of each voice part (0 soprano … 3 bass), drawn at voiceTintOpacity. */
    static juce::Colour voiceRangeColour (int part);

    /** Opacity of the voice-range tints. */
    static constexpr float voiceTintOpacity = 0.4f;

    /** Colours of the keys. */
    static juce::Colour blackKeyFaceColour();  /**< the lighter face inside a black key */
    static juce::Colour separatorColour();     /**< the line between E and F and between B and C */

    //==============================================================================
    // juce::Component
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    /** The area of the keyboard that its parent shows, in the keyboard's own pixels; the
        whole keyboard when it has no parent. */
    juce::Rectangle<int> visibleArea() const;

    void paintVoiceTints (juce::Graphics& g, int key, juce::Rectangle<int> row);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyBoardPanel)
};
