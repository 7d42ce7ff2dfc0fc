/*
 * Connects the save box, the preset store and the thumbnail grid. Saving runs from
 * showCreatePresetBox through the box's onConfirm into the store; opening runs from
 * rebuildFromFolder through createImageButtonGrid, which makes one button per readable thumbnail.
 * A click on a button reads the preset's points from its XML file, and a delete press goes to the
 * store. Saving or deleting does not refresh the grid; that takes another rebuild.
 */
#include "curves/presetComponent.h"

#include "curves/PresetFiles.h"

namespace
{
constexpr int saveBoxWidthPx = 200;
constexpr int saveBoxHeightPx = 120;
constexpr int thumbnailWidthPx = 128;
constexpr int thumbnailHeightPx = 84;
constexpr float overOpacity = 0.5f;
constexpr float downOpacity = 0.3f;
} // namespace

presetComponent::presetComponent (config::Languge* language)
    : saveBox (language),
      store (language)
{
    setInterceptsMouseClicks (false, true);

    grid.justifyItems = juce::Grid::JustifyItems::stretch;
    grid.alignItems = juce::Grid::AlignItems::stretch;
    grid.justifyContent = juce::Grid::JustifyContent::stretch;
    grid.alignContent = juce::Grid::AlignContent::stretch;
    grid.autoFlow = juce::Grid::AutoFlow::row;

    // The store's result goes straight back to the box, which decides on it whether to close.
    saveBox.onConfirm = [this] (juce::String name, juce::Array<juce::Point<int>>& points, juce::Image& image)
    { return store.savePresetAndThumnail (name, points, image); };
    // A name is accepted if a file path can be formed from it in the store's current folder;
    // whether that file exists plays no part.
    saveBox.acceptsName = [this] (const juce::String& name)
    { return curves::presets::presetFile (store.folder, name, curves::presets::xmlExtension).has_value(); };
}

presetComponent::~presetComponent()
{
    // The save box lives in the curve panel while shown there.
    if (auto* parent = saveBox.getParentComponent())
        parent->removeChildComponent (&saveBox);
}

void presetComponent::showCreatePresetBox (juce::Component* parent, juce::Array<juce::Point<int>>& points, juce::Image& image)
{
    if (parent == nullptr)
        return;

    saveBox.points = points;
    // A juce::Image shares its pixels when assigned, so a real copy is needed to keep later
    // drawing out of the saved picture.
    saveBox.image = image.createCopy();

    // Added hidden and shown once placed. The size must be set before the centre, which is
    // computed from it: in a 384 × 252 parent the box's corner lands at (92, 66).
    parent->addChildComponent (saveBox);
    saveBox.setSize (saveBoxWidthPx, saveBoxHeightPx);
    saveBox.setCentrePosition (parent->getWidth() / 2, parent->getHeight() / 2);
    saveBox.setVisible (true);
    saveBox.toFront (false);
}

void presetComponent::createImageButtonGrid (juce::Array<juce::String> names, juce::Rectangle<int> area)
{
    // The grid items refer to the buttons, so they go before the buttons are deleted.
    grid.items.clear();

    for (int i = thumbnails.size(); --i >= 0;)
        thumbnails.remove (i);

    grid.templateColumns.clear();
    grid.templateRows.clear();

    using Track = juce::Grid::TrackInfo;

    // One track per started group of five: 50 presets give ten rows. The tracks are there even
    // with few presets, so the cell size does not depend on their number.
    for (int r = 0; r < curves::presets::maxPresets; r += gridColumns)
        grid.templateRows.add (Track (juce::Grid::Fr (1)));

    for (int c = 0; c < gridColumns; ++c)
        grid.templateColumns.add (Track (juce::Grid::Fr (1)));

    // The limit counts names, not buttons: a skipped name still uses up one of the slots.
    for (int i = 0; i < juce::jmin (names.size(), curves::presets::maxPresets); ++i)
    {
        const auto name = names[i];
        const auto jpgFile = curves::presets::presetFile (store.folder, name, curves::presets::jpgExtension);

        if (! jpgFile.has_value())
            continue;

        const auto thumbnail = curves::presets::loadThumbnail (*jpgFile);

        if (! thumbnail.isValid())
            continue;

        auto* button = thumbnails.add (new presetImageButton());
        addAndMakeVisible (button);
        button->setImages (false, true, true,
                           thumbnail, 1.0f, {},
                           thumbnail, overOpacity, {},
                           thumbnail, downOpacity, juce::Colours::green,
                           0.0f);
        button->toFront (false);
        button->setButtonText (name);
        // Provisional; performLayout below sets the final bounds.
        button->setBounds (thumbnail.getBounds());
        // The list is captured by value, and i is the position in it rather than among the
        // buttons, so it stays right when earlier names were skipped.
        button->onClick = [this, names, i] { loadPreset (names, i); };
        bindLambda (button);

        // 0.8 × 128 and 0.8 × 84 give 102.4 × 67.2 pixels.
        grid.items.add (juce::GridItem (*button)
                            .withWidth (thumbnailScale * (float) thumbnailWidthPx)
                            .withHeight (thumbnailScale * (float) thumbnailHeightPx));
    }

    grid.performLayout (area);
}

void presetComponent::rebuildFromFolder()
{
    const auto names = store.listPresetNames();
    createImageButtonGrid (juce::Array<juce::String> (names.strings), getLocalBounds());
}

void presetComponent::bindLambda (presetImageButton* button)
{
    // The result tells the button whether to hide. The hidden button stays in thumbnails until the
    // next rebuild.
    button->onDeletePreset = [this] (juce::String name) { return store.deletePreset (name); };
}

void presetComponent::loadPreset (const juce::Array<juce::String>& names, int index)
{
    juce::Array<juce::Point<int>> points;

    // Without a file path the list stays empty, and the callback below is still raised with it.
    if (const auto xmlFile = curves::presets::presetFile (store.folder, names[index], curves::presets::xmlExtension))
        points = curves::presets::loadPoints (*xmlFile);

    if (onPresetSelected)
        onPresetSelected (points);
}
