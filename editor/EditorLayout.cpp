/*
 * Computes the editor's areas by cutting strips off one rectangle, so the order of the cuts
 * decides who gets the corners.
 */
#include "editor/EditorLayout.h"

namespace editor::layout
{
EditorAreas computeEditorAreas (int width, int height) noexcept
{
    EditorAreas areas;
    auto rest = juce::Rectangle<int> (juce::jmax (0, width), juce::jmax (0, height));

    // Toolbar and footer are cut first and span the full width. A 1200 x 700 window leaves a page
    // at (250, 24) of 850 x 656.
    areas.toolbar = rest.removeFromTop (toolbarHeightPx);
    areas.footer = rest.removeFromBottom (footerHeightPx);
    areas.fileBrowser = rest.removeFromLeft (browserWidthPx);
    areas.trackList = rest.removeFromRight (trackListWidthPx);
    areas.pianoRollPage = rest;

    const auto& page = areas.pianoRollPage;
    const auto x = (float) (page.getX() + page.getWidth() / 2) + 0.2f * (float) page.getWidth();
    const auto y = (float) (page.getY() + page.getHeight() / 2) - 0.25f * (float) page.getHeight();
    // For that page: x = 250 + 425 + 170 = 845, y = 24 + 328 - 164 = 188.
    areas.floatingCentre = { (int) x, (int) y };
    return areas;
}

juce::Rectangle<int> placePianoMenuButton (juce::Rectangle<int> viewportInEditor, int buttonWidth, int buttonHeight,
                                           bool isFirstLayout) noexcept
{
    constexpr int insetPx = 5;
    constexpr int firstLayoutShiftPx = 8;

    const auto shift = isFirstLayout ? firstLayoutShiftPx : 0;
    return { viewportInEditor.getRight() - buttonWidth - insetPx - shift, viewportInEditor.getY() + insetPx,
             buttonWidth, buttonHeight };
}
} // namespace editor::layout
