#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    The editor window's layout as plain arithmetic: the five areas, the point the floating
    controls are centred on, and the place of the piano-menu button. The editor applies
    the results; nothing here touches a component.
*/
namespace editor::layout
{
inline constexpr int toolbarHeightPx = 24;
inline constexpr int footerHeightPx = 20;
inline constexpr int browserWidthPx = 250;
inline constexpr int trackListWidthPx = 100;

/** The editor's resize limit. */
inline constexpr int minimumWidthPx = 900;
inline constexpr int minimumHeightPx = 600;

/** Size of a new instance's window. */
inline constexpr int defaultWidthPx = 1200;
inline constexpr int defaultHeightPx = 700;

/** Size the offset-curve dialog is given at every layout. */
inline constexpr int offsetCurveWidthPx = 300;
inline constexpr int offsetCurveHeightPx = 370;

struct EditorAreas
{
    juce::Rectangle<int> toolbar, footer, fileBrowser, trackList, pianoRollPage;

    /** Where the zoom control and the offset-curve dialog are centred: a fifth of the page
        width right of the page's centre and a quarter of its height above it. */
    juce::Point<int> floatingCentre;
};

/** Cuts a window of `width` x `height` pixels: the toolbar from the top, the footer from
    the bottom, the browser from the left and the track list from the right, each at most
    what is left; the piano-roll page takes the rest. Never negative. */
EditorAreas computeEditorAreas (int width, int height) noexcept;

/** The piano-menu button in the top right-hand corner of the grid's viewport (editor
    coordinates), 5 px in; 8 px further left on the editor's first layout. */
juce::Rectangle<int> placePianoMenuButton (juce::Rectangle<int> viewportInEditor, int buttonWidth, int buttonHeight,
                                           bool isFirstLayout) noexcept;
} // namespace editor::layout
