#pragma once

#include "core/Languge3.h"
#include "core/NoteGridEventModel.h"
#include "editor/MyTextButton.h"
#include "editor/recButton.h"
#include "editor/slashButton.h"
#include "editor/titleHeaderPart.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace juce
{
class AudioProcessorEditor;
}

/**
    The toolbar across the top of the editor window: the title, the mode and transport
    buttons, the piano-roll tool buttons and, at the right end, the help and settings
    buttons.

    The toolbar keeps no settings: a toggle flips its own state (without notification) and
    reports the new state through one of the toolbar's slots; a transport button hands the
    note grid a key press; the help buttons raise the editor's showHelpPanel. The editor
    binds the slots and the remaining click handlers and sets the toggles from the
    processor. Most buttons carry a component ID so that the grid's keyboard handling can
    find and click them (config::componentIds).

    Message thread only.
*/
class Header final : public juce::Component,
                     public NoteGridEventModel,
                     public config::Languge3
{
public:
    /** Builds every button with its ID, pictures and tooltip, all visible. `editor` is the
        language service (as config::Languge) and is handed on to the two menu buttons. */
    explicit Header (juce::AudioProcessorEditor* editor);
    ~Header() override;

    /** Width the left group needs, and the right group, at full size. */
    static constexpr int leftGroupWidth = 745;
    static constexpr int rightGroupWidth = 107;

    /** Sends the note grid (config::componentIds::noteGrid below the parent) a key press; nothing without a
        parent or a grid. */
    void sendKeyToGrid (int keyCode, juce::ModifierKeys modifiers) const;

    //==============================================================================
    // juce::Component
    void paint (juce::Graphics& g) override;
    void resized() override;

    //==============================================================================
    juce::AudioProcessorEditor* const editor;

    titleHeaderPart titlePart;

    /** Three buttons in the toolbar's own text look, for texts the toolbar may carry; none
        is labelled, added or shown, so none paints. */
    std::array<MyTextButton, 3> textButtons;

    juce::ImageButton gridButton, loopButton, midiTriggerButton, padClickNoSoundButton, hostSyncButton, arpButton,
        undoButton, redoButton;
    recButton recordButton;
    juce::ImageButton stepInputButton, playButton, backToStartButton, stopButton;
    juce::ToggleButton sanFenSunYiToggle;
    juce::ImageButton sanFenSunYiButton, midiChannelButton;
    slashButton phraseButton;
    juce::ImageButton listeningButton, playCursorStyleButton, razorButton;
    slashButton slashToolButton;
    juce::ImageButton stickyNoteButton, noteInputHelpButton, shortcutButton, introductionButton, configButton;

    /** The sprite sheet "toolbar_image_png": 25 cells of 20 x 20. */
    juce::Image toolbarSprite;

private:
    void configureButtons();
    void installClickHandlers();

    /** Flips a toggle without notification and answers its new state. */
    static bool flip (juce::Button& button);

    juce::String text (const char* textId) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Header)
};
