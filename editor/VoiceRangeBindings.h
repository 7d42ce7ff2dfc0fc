#pragma once

#include "dialogs/setFourPartRangePanel.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

class PalvestrumAudioProcessor;
class pianoMenu1;

/**
    The piano roll's tool menu as the editor wires it: the menu button opens the menu at the
    top right of the grid's viewport; each voice button shows or hides its voice's range in
    the grid and keyboard, and its menu item opens the range dialog of that voice; the
    erase button drops the grid's background picture.

    The ranges, their display flags and the picture live in the processor, so a new editor
    finds them as the last one left them. At most one range dialog is open; a new request
    replaces it, and it is a child of the editor until it is replaced or this object goes.
    Message thread only.
*/
class VoiceRangeBindings final
{
public:
    /** What the handlers reach besides the processor. */
    struct Context
    {
        /** The editor: the dialog's owner window, parent and centring frame. */
        juce::AudioProcessorEditor& editor;
        pianoMenu1& menu;
        juce::Button& menuButton;
        /** The grid's viewport in editor coordinates. */
        std::function<juce::Rectangle<int>()> gridViewportBounds;
        /** Repaints the note grid. */
        std::function<void()> repaintGrid;
        /** Repaints the note grid, then the keyboard. */
        std::function<void()> repaintGridAndKeyboard;
    };

    VoiceRangeBindings (PalvestrumAudioProcessor& processor, Context context);
    ~VoiceRangeBindings();

    /** Shows the kept range flags on the voice buttons (no notification) and binds the five
        buttons of the menu and the menu button. */
    void bindMenu();

    //==============================================================================
    void openMenu();
    void voiceClicked (int voice);
    void openRangeDialog (int voice);
    void eraseBackground();

    /** The open range dialog, or nullptr. */
    setFourPartRangePanel* getRangeDialog() const noexcept { return fourPartRangePanel.get(); }

    static constexpr int menuInsetPx = 5;
    static constexpr int dialogWidthPx = 80;
    static constexpr int dialogHeightPx = 350;

private:
    PalvestrumAudioProcessor& processor;
    Context context;
    std::unique_ptr<setFourPartRangePanel> fourPartRangePanel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VoiceRangeBindings)
};
