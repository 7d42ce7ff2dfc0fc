#pragma once

#include "core/Languge3.h"
#include "core/NoteGridEventModel.h"
#include "pianoroll/MyTextEditor.h"
#include "slicer/myCombo.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <vector>

/**
    The slicer and key-match bar under the pad grid: pad count, bars per clip, clip offset
    and paging, playback speed, key snap, key and mode, key match for all clips, only the
    selected notes, transposition and the sustain pedal.

    Every change leaves through a slot of its own record (bound by the settings panel and
    the editor); the key snap and the pedal reach the note grid and the editor through the
    bar's third ancestor (settings panel, piano-roll page, editor). Other components find the
    controls by component ID (config::componentIds) and drive them as ordinary buttons and combos.

    The pad-count, speed and mode boxes make their first choice with an asynchronous
    notification, so it reaches the editor after the slots are bound. Message thread only.
*/
class PianoSrollSettingPanelBottomArea final : public juce::Component,
                                               public NoteGridEventModel,
                                               public config::Languge3
{
public:
    explicit PianoSrollSettingPanelBottomArea (config::Languge* language);
    ~PianoSrollSettingPanelBottomArea() override;

    void paint (juce::Graphics&) override {}
    void resized() override;

    //==============================================================================
    /** One item of the mode box: its id, its text id, an optional suffix and the submenu it
        sits in (0 for the top level, else the submenu title's text id). */
    struct ModeItem
    {
        int itemId;
        const char* textId;
        const char* suffix;
        int submenuTextId;
        bool separatorBefore;
    };

    /** The 32 modes in the order they are added. The mode handed on is the item id − 1. */
    static const std::vector<ModeItem>& modeItems();

    /** The integer a text starts with (optional spaces and sign, then digits); 0 when it
        does not start with a number. */
    static int leadingInteger (const juce::String& text);

    /** The offset a page button asks for from `offset`, pages of 4 x `padGroups` clips:
        -1 when the step would go below 0. */
    static int pagedOffset (int offset, int padGroups, bool down) noexcept;

    /** The offset that shows clips of a track of `clipCount` clips on pages of `pageSize`
        pads: `offset` itself while a clip lies at or after it, else the first clip of the
        last page that holds one. A track without clips, or no pads, keeps `offset`. */
    static int offsetShowingClips (int offset, int clipCount, int pageSize) noexcept;

    /** The bounds of the controls for a bar of this size, in on-screen order: pad count,
        bars caption, bars, offset caption, offset box, page up, page down, speed caption,
        speed, key snap, all clips, key, mode, only selected, transposition, pedal. */
    static std::vector<juce::Rectangle<int>> layoutFor (int width, int height);

    /** One step of the transposition box, turning back at either end (the grid's Shift+R). */
    void stepTransposition();

    //==============================================================================
    myCombo padCountBox;
    juce::Label barsCaption;
    juce::ComboBox barsCombo;
    juce::Label offsetCaption;
    MyTextEditor offsetBox;
    juce::ImageButton pageUpButton;
    juce::ImageButton pageDownButton;
    juce::Label speedCaption;
    juce::ComboBox speedCombo;
    juce::ImageButton keySnapButton;
    juce::ToggleButton allClipsToggle;
    juce::ComboBox keyCombo;
    juce::ComboBox modeCombo;
    juce::ToggleButton onlySelectedToggle;
    juce::ComboBox transposeCombo;
    juce::ImageButton pedalButton;

    juce::StringArray transposeTexts;
    bool transposeStepsUp = true;

private:
    juce::String text (const juce::String& textId) const;
    std::array<juce::Component*, 16> controlsInOrder();
    juce::Component* thirdAncestor() const;

    void buildControls();
    void bindHandlers();
    void offsetTextChanged();
    void pageBy (bool down);
    void keyOrModeChanged();
    void snapToKey();
    void togglePedal();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PianoSrollSettingPanelBottomArea)
};
