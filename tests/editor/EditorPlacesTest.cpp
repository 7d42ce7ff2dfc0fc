/*
 * Compares fixed rectangles from the host test's header with where the real controls lie in a
 * freshly opened editor. A mismatch names the control, and the constant in the header has to
 * follow the layout.
 */
#include "tests/editor/EditorFixture.h"
#include "tests/host/EditorPlaces.h"

#include "slicer/MidiClipButton.h"

#include <gtest/gtest.h>

namespace
{
class EditorPlacesTest : public EditorFixture
{
};

// The host test clicks these places in the plug-in's window from outside; a layout change
// that moves a control must move its place too.
TEST_F (EditorPlacesTest, EachPlaceIsItsControlInA1200x700Window)
{
    // The places are absolute pixels, so they hold for this window size alone.
    ASSERT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 1200, 700));

    auto& padsPanel = editor->getPadPanel();
    // Without pads the table below would have nothing to refer to; it binds references to pads[1]
    // and pads[2], so the count is asserted first.
    if (padsPanel.pads.isEmpty())
        padsPanel.reSetButtons (0);
    ASSERT_GE (padsPanel.pads.size(), 3);

    auto& bar = editor->getSlicerBar();
    auto& header = editor->getToolbar();

    const struct
    {
        const char* name;
        juce::Rectangle<int> place;
        juce::Component& control;
    } cases[] {
        { "grid snap", editorPlaces::gridSnapToggle, header.gridButton },
        { "loop", editorPlaces::loopToggle, header.loopButton },
        { "MIDI trigger", editorPlaces::midiTriggerToggle, header.midiTriggerButton },
        { "silent pad clicks", editorPlaces::padClickSilentToggle, header.padClickNoSoundButton },
        { "only selected notes", editorPlaces::onlySelectedToggle, bar.onlySelectedToggle },
        { "pedal", editorPlaces::pedalToggle, bar.pedalButton },
        { "pad 2", editorPlaces::secondPad, *padsPanel.pads[1] },
        { "pad 3", editorPlaces::thirdPad, *padsPanel.pads[2] },
        { "grid viewport", editorPlaces::gridViewport, editor->getGridViewport() },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The controls sit at different depths, so their bounds are converted to the editor's
        // coordinates before comparing.
        EXPECT_EQ (editor->getLocalArea (&c.control, c.control.getLocalBounds()), c.place);
    }
}
} // namespace
