#pragma once

#include "core/ltMidiNote.h"
#include "editor/EditorLookups.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

class NoteGrid;
class PalvestrumAudioProcessor;
class SideBar;

/**
    What the mouse audition reaches besides the processor. A lookup answers nullptr while its
    panel is not built; the press then sounds nothing.
*/
class EditorMouseAuditionContext : public virtual EditorLookups
{
public:
    /** The keyboard strip at the left of the grid (logo box, keyboard viewport). */
    virtual SideBar* findKeyboardStrip() = 0;

    /** The light shown over a pressed keyboard row; its parent places it. */
    virtual juce::Component* findListeningIndicator() = 0;
};

/**
    Sounds the pitch under the mouse while a button is held: a press on a keyboard row or on a
    note of the grid adds a held note to the processor's playing list, the next release ends
    it. A keyboard press also lights the pressed row; a double click on a row selects every
    note of that pitch.

    The editor listens to the mouse of the whole piano-roll page and hands every press,
    release and double click here, after the component under the mouse has handled it.
    Message thread only; the playing list is changed holding `offlineNotesMutex`.
*/
class EditorMouseAudition final
{
public:
    EditorMouseAudition (PalvestrumAudioProcessor& processor, EditorMouseAuditionContext& context);
    ~EditorMouseAudition();

    void mouseDown (const juce::MouseEvent& e);
    void mouseUp (const juce::MouseEvent& e);
    void mouseDoubleClick (const juce::MouseEvent& e);

    /** The key of the keyboard row at `y` (keyboard pixels, rows of 20 x `zoomY` from key
        127 down); nothing above the first row or below the last. */
    static std::optional<int> keyAtKeyboardY (float y, float zoomY) noexcept;

    /** The note last sounded by a press; its id is -1 once the release has ended it. */
    ltMidi::ltMidiNote auditionNote;

    /** Velocity of a keyboard press. */
    static constexpr int keyboardVelocity = 100;

private:
    /** The key pressed, when `e` is a press on the keyboard viewport of the strip. */
    std::optional<int> keyboardKeyOf (const juce::MouseEvent& e, float zoomY);
    void sound (NoteGrid& grid, int key, int velocity, int channel);
    void lightRow (SideBar& strip, int key, float zoomY);

    PalvestrumAudioProcessor& processor;
    EditorMouseAuditionContext& context;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorMouseAudition)
};
