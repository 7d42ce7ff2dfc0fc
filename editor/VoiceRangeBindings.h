#pragma once

#include "dialogs/setFourPartRangePanel.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>
#include <utility>

class pianoMenu1;

/**
    What the tool menu's handlers reach: the editor window (the range dialog's owner, parent
    and centring frame), the menu and its button, the grid's viewport, the repaints of the
    grid and the keyboard, and what the processor keeps for every window: the four voice
    ranges, which of them show, and the dropped picture.
*/
class VoiceRangeBindingsContext
{
public:
    virtual ~VoiceRangeBindingsContext() = default;

    virtual juce::AudioProcessorEditor& editorWindow() = 0;
    virtual pianoMenu1& toolMenu() = 0;
    virtual juce::Button& toolMenuButton() = 0;

    /** The grid's viewport in editor coordinates. */
    virtual juce::Rectangle<int> gridViewportBounds() = 0;

    virtual void repaintGrid() = 0;

    /** Repaints the note grid, then the keyboard. */
    virtual void repaintGridAndKeyboard() = 0;

    /** {low, high} keys of the four voices, and whether each one's range shows. */
    virtual std::array<std::pair<juce::int32, juce::int32>, 4>& fourPartRanges() = 0;
    virtual std::array<bool, 4>& voiceRangeShown() = 0;

    /** The processor's dropped picture, which the grid paints behind its notes. */
    virtual juce::Image& droppedImage() = 0;
};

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
    explicit VoiceRangeBindings (VoiceRangeBindingsContext& context);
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
    VoiceRangeBindingsContext& context;
    std::unique_ptr<setFourPartRangePanel> fourPartRangePanel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VoiceRangeBindings)
};
