#pragma once

#include "curves/inputPanel.h"
#include "curves/presetImageButton.h"
#include "curves/presetsBrowse.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/**
    The preset panel: up to 50 thumbnails in a grid of five columns and ten rows. A click
    hands the preset's markers to `onPresetSelected` and leaves the panel open; Cmd+click
    deletes the preset. It also owns the save box (`inputPanel`) and the store.

    The panel paints nothing of its own; clicks between the thumbnails go to what lies
    behind. Every opening rebuilds the thumbnails from the folder. Message thread only.
*/
class presetComponent final : public juce::Component
{
public:
    /** `language` gives the texts of the save box and the overwrite question (the
        built-in ones when null); it must outlive the panel. */
    explicit presetComponent (config::Languge* language);
    ~presetComponent() override;

    /** Opens the save box over `parent` (200 × 120, centred) with copies of the points
        and the picture to save. */
    void showCreatePresetBox (juce::Component* parent, juce::Array<juce::Point<int>>& points, juce::Image& image);

    /**
        Replaces the thumbnails by those of `names` (at most 50 slots) and lays them out
        in `area`, in the panel's own coordinates (its bounds, as the editor keeps the
        panel at its top-left corner). A name whose thumbnail is missing or does not
        decode gets no button, and the rest close up.
    */
    void createImageButtonGrid (juce::Array<juce::String> names, juce::Rectangle<int> area);

    /** Lists the preset folder afresh (the first 50 presets) and rebuilds the grid from
        it in the panel's whole area: what an opening of the panel does. */
    void rebuildFromFolder();

    /** Binds the button's Cmd+click to the deletion of its preset. */
    void bindLambda (presetImageButton* button);

    /** Loads the preset `names[index]` and hands its markers to `onPresetSelected` (an
        empty list when the file is missing or does not parse). */
    void loadPreset (const juce::Array<juce::String>& names, int index);

    //==============================================================================
    inputPanel saveBox;
    juce::Grid grid;
    juce::OwnedArray<presetImageButton> thumbnails;
    presetsBrowse store;

    /** A preset was chosen: its markers, for the curve window. Set by the editor. */
    std::function<void (juce::Array<juce::Point<int>>)> onPresetSelected;

    /** Grid item size: this times the 128 × 84 thumbnail. */
    static constexpr float thumbnailScale = 0.8f;
    static constexpr int gridColumns = 5;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (presetComponent)
};
