#include "BinaryData.h"
#include "core/MidiClip.h"
#include "core/MidiFile.h"
#include "core/ltUndoManager.h"
#include "editor/EditorLayout.h"
#include "slicer/EditPianoRoll.h"
#include "slicer/RigthSideBar.h"
#include "slicer/TrackPadLook.h"
#include "tests/RealWindow.h"
#include "tests/slicer/GridEditorAnswers.h"
#include "tests/slicer/SlicerPixels.h"

#include <gtest/gtest.h>

namespace
{
/** The piano-roll page and the track list where the editor window places them; the
    toolbar, footer and browser areas stay empty. The editor's file announcement reaches
    both as the editor sends it. */
struct PageBesideTrackList final : juce::Component
{
    PageBesideTrackList()
    {
        bindGridEditorAnswers (page.contentsArea.grid, page.sideBar.keyboard, undo);
        addAndMakeVisible (page);
        addAndMakeVisible (tracks);
    }

    void announce (const ltMidi::MidiFile& file)
    {
        page.setMidiFile (file);
        tracks.setMidiFile (file);
    }

    void resized() override
    {
        const auto areas = editor::layout::computeEditorAreas (getWidth(), getHeight());
        page.setBounds (areas.pianoRollPage);
        tracks.setBounds (areas.trackList);
    }

    juce::Image snapshot() { return createComponentSnapshot (getLocalBounds(), false); }

    ltUndoManager undo;
    EditPianoRoll page { nullptr };
    RigthSideBar tracks;
};

/** Checks in `image` that every black key in the keyboard's view covers exactly one of the
    grid's black-key rows. */
void expectKeyboardRowsMeetGridRows (const juce::Image& image, PageBesideTrackList& host)
{
    auto& page = host.page;
    const auto view = host.getLocalArea (&page.sideBar, page.sideBar.viewport.getBounds());
    const auto grid = host.getLocalArea (&page.contentsArea, page.contentsArea.gridViewport.getBounds());
    const auto runs = SlicerPixels::findKeyRowRuns (image, view.getX() + 1, view.getY(), view.getBottom(), grid);

    ASSERT_GE (runs.keyboard.size(), 5u) << "black keys in view";
    ASSERT_EQ (runs.keyboard.size(), runs.grid.size());

    for (size_t i = 0; i < runs.keyboard.size(); ++i)
    {
        EXPECT_EQ (runs.keyboard[i].getStart(), runs.grid[i].getStart()) << "black key " << i;
        EXPECT_NEAR (runs.keyboard[i].getEnd(), runs.grid[i].getEnd(), 1) << "black key " << i;
    }
}

//==============================================================================
/**
    The piano-roll page and the track list side by side in a real window with the demo file
    announced: the pads show miniatures of their clips, a click on a pad opens its clip in
    the grid, the track pads name the demo's tracks, and the keyboard's black keys cover
    the grid's black-key rows at two zooms and after a scroll.
*/
TEST (EditPianoRollWindowTest, DemoFileOnThePageBesideTheTrackList)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no display";

    const RealWindow::TolerantXErrors tolerantXErrors;
    PageBesideTrackList host;

    juce::MemoryInputStream stream (BinaryData::demo_mid, (size_t) BinaryData::demo_midSize, false);
    ltMidi::MidiFile demo;
    ASSERT_TRUE (demo.ParseStream (stream, 4));
    ASSERT_GT (demo.trackClips.size(), 0);

    RealWindow::TestWindow window ("Piano-roll page", host, editor::layout::defaultWidthPx,
                                   editor::layout::defaultHeightPx);
    ASSERT_NE (window.getPeer(), nullptr);

    host.announce (demo);
    RealWindow::pump (200);

    // The pads hold the first track's clips in order and draw them.
    const auto& clips = *demo.trackClips.getFirst();
    const auto& pads = host.page.settingsPanel.padArea.padsPanel.pads;
    ASSERT_GT (clips.size(), 1);
    auto withNotes = 0;

    for (int i = 0; i < juce::jmin (pads.size(), clips.size()); ++i)
    {
        SCOPED_TRACE ("pad " + juce::String (i));
        auto* pad = pads[i];
        ASSERT_EQ (pad->notes.size(), clips[i]->notes.size());

        if (pad->notes.isEmpty())
            continue;

        ++withNotes;
        EXPECT_TRUE (pad->isShowing());
        EXPECT_TRUE (SlicerPixels::miniatureShowsNotes (*pad, pad->createComponentSnapshot (pad->getLocalBounds())));
    }

    EXPECT_GT (withNotes, 1);

    // A click on the second pad opens its clip in the grid.
    RealWindow::PeerMouse mouse (window);
    auto* second = pads[1];
    mouse.send (*second, second->getLocalBounds().getCentre(), {});
    mouse.send (*second, second->getLocalBounds().getCentre(), juce::ModifierKeys::leftButtonModifier);
    mouse.send (*second, second->getLocalBounds().getCentre(), {});
    RealWindow::pump (100);
    EXPECT_EQ (host.page.contentsArea.grid.currentNotes, &second->notes);
    EXPECT_EQ (host.page.contentsArea.grid.loadedNotes.size(), second->notes.size());

    // One track pad per track of the demo, named as the track, the first chosen.
    ASSERT_EQ (host.tracks.panel.pads.size(), demo.trackClips.size());
    for (int i = 0; i < demo.trackClips.size(); ++i)
    {
        auto* pad = host.tracks.panel.pads[i];
        EXPECT_EQ (pad->trackName, demo.trackClips[i]->getFirst()->name);
        EXPECT_EQ (pad->isSelected, i == 0);
        EXPECT_TRUE (pad->isShowing());
    }

    const auto checkAndSave = [&] (const char* when, const char* fileName)
    {
        SCOPED_TRACE (when);
        const auto image = host.snapshot();
        RealWindow::savePng (image, fileName);
        expectKeyboardRowsMeetGridRows (image, host);

        // The chosen track pad: its fill with white text glyphs on it.
        auto* pad = host.tracks.panel.pads[0];
        const auto padArea = host.getLocalArea (pad, pad->getLocalBounds());
        const auto fill = trackPadLook::fillFor (trackPadLook::selectedColour());
        auto filled = 0, text = 0;
        for (int y = padArea.getY(); y < padArea.getBottom(); ++y)
            for (int x = padArea.getX(); x < padArea.getRight(); ++x)
            {
                const auto p = image.getPixelAt (x, y);
                filled += p == fill ? 1 : 0;
                text += p == juce::Colours::white ? 1 : 0;
            }
        EXPECT_GT (filled, padArea.getWidth() * padArea.getHeight() / 2);
        EXPECT_GT (text, 10) << "the track's text is drawn";
    };

    checkAndSave ("zoom 1", "/tmp/korvanta-page-zoom1.png");

    auto& grid = host.page.contentsArea.grid;
    grid.zoomGridStepB (true);
    grid.zoomGridStepB (true);
    auto& view = host.page.contentsArea.gridViewport;
    view.setViewPosition (0, view.getViewPositionY() + 95);
    RealWindow::pump (100);
    ASSERT_NEAR (grid.zoomY, 1.21f, 0.001f);
    checkAndSave ("zoom 1.21, scrolled", "/tmp/korvanta-page-zoomed.png");
}
} // namespace
