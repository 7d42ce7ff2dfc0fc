// A curve preset as a user may share or damage it: the pair of files in the preset folder,
// its marker list (XML) and its thumbnail (JPEG). The first two bytes give the length of
// the XML, the rest after it is the thumbnail. The preset panel lists the folder and builds
// its thumbnails as an opening does, then loads every listed preset as a click does and
// hands the markers to a drawing panel of the curve window's size, which keeps them on it.
#include "tests/fuzz/FuzzSupport.h"

#include "curves/PresetFiles.h"
#include "curves/presetComponent.h"
#include "curves/sSplinePanel.h"

#include <mutex>

namespace
{
constexpr int panelWidthPx = 384;
constexpr int panelHeightPx = 252;
constexpr float markerSize = 10.0f;
constexpr float sampleStep = 0.011f;

/** The preset panel and the drawing panel the curve window would load into, made once:
    the data folder is only known after fuzz::initialise. */
struct CurveWindowParts
{
    CurveWindowParts()
    {
        presets.setSize (576, 600);
        drawing.setSize (panelWidthPx, panelHeightPx);
        drawing.spline.mutex = &drawing.mutex;
        presets.onPresetSelected = [this] (juce::Array<juce::Point<int>> points) { load (points); };
    }

    void load (const juce::Array<juce::Point<int>>& points)
    {
        const std::lock_guard<std::mutex> lock (drawing.mutex);
        drawing.createPath (0, 0, markerSize, points);

        // A marker's centre never leaves the panel, whatever the file held.
        const auto half = (int) (markerSize / 2.0f);
        const juce::Rectangle<int> allowed (-half, -half, panelWidthPx + 1, panelHeightPx + 1);

        for (auto* marker : drawing.spline.points)
            if (! allowed.contains (marker->getPosition()))
                std::abort();

        // What the window writes into the note.
        auto area = drawing.getLocalBounds();
        juce::ignoreUnused (drawing.spline.getNormalizeBezier (drawing.spline.markerPositions(), area, sampleStep,
                                                              markerSize));
    }

    presetComponent presets { nullptr };
    sSplinePanel drawing { nullptr };
};
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    fuzz::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    static auto* const parts = new CurveWindowParts();

    fuzz::Input input (data, size);
    const auto xmlLength = (size_t) input.intIn (0, 65535);
    const auto xmlSize = juce::jmin (xmlLength, input.restSize());

    const auto folder = parts->presets.store.folder;
    fuzz::writeFile (folder.getChildFile ("Fuzz.xml"), input.rest(), xmlSize);
    fuzz::writeFile (folder.getChildFile ("Fuzz.jpg"), input.rest() + xmlSize, input.restSize() - xmlSize);

    // An opening of the panel: the listing and the thumbnails.
    parts->presets.rebuildFromFolder();

    // A click on each thumbnail, and a load of every listed preset whether it has one or not.
    for (auto* thumbnail : parts->presets.thumbnails)
        if (thumbnail->onClick)
            thumbnail->onClick();

    const auto names = parts->presets.store.listPresetNames();
    const juce::Array<juce::String> listed (names.strings);

    for (int i = 0; i < listed.size(); ++i)
        parts->presets.loadPreset (listed, i);

    return 0;
}
