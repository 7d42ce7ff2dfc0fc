/*
 * Rebuilds the pad list whenever setMidiFile is raised, one pad per entry of the file's
 * trackClips, and passes each pad's events on to the side bar's own slots. The panel owns and
 * places the pads while the side bar is their parent. Their bounds are computed in panel
 * coordinates, which fit because the panel fills the side bar from its origin.
 */
#include "slicer/RigthSideBar.h"

#include "core/MidiClip.h"
#include "core/MidiFile.h"
#include "slicer/TrackPadLook.h"

//==============================================================================
RigthSideBar::trackPanel::trackPanel (juce::Colour backgroundColour) : background (backgroundColour) {}

RigthSideBar::trackPanel::~trackPanel() = default;

void RigthSideBar::trackPanel::layoutPads()
{
    const auto bounds = trackPadLook::stackedPadBounds (pads.size(), getWidth(), getHeight());

    for (int i = 0; i < pads.size(); ++i)
        pads[i]->setBounds (bounds[(size_t) i]);
}

void RigthSideBar::trackPanel::paint (juce::Graphics& g)
{
    g.fillAll (background);
}

void RigthSideBar::trackPanel::resized()
{
    layoutPads();
}

//==============================================================================
RigthSideBar::RigthSideBar()
    : panel (trackPadLook::panelBackgroundFor (findColour (juce::ResizableWindow::backgroundColourId)))
{
    addAndMakeVisible (panel);

    setMidiFile = [this] (const ltMidi::MidiFile& file) { rebuildPads (file); };
    onTrackPadToggled = [this] (int index) { selectedTrack = index; };
}

RigthSideBar::~RigthSideBar() = default;

void RigthSideBar::paint (juce::Graphics&) {}

void RigthSideBar::resized()
{
    panel.setBounds (getLocalBounds());
}

void RigthSideBar::rebuildPads (const ltMidi::MidiFile& file)
{
    const auto count = file.trackClips.size();

    // Deletes from the end so the remaining indexes stay valid; a deleted component also leaves
    // its parent.
    for (int i = panel.pads.size(); --i >= 0;)
        panel.pads.remove (i);

    // An empty file leaves selectedTrack as it was, so the choice survives until a file with
    // tracks arrives.
    if (count == 0)
    {
        panel.repaint();
        return;
    }

    // Settled before the loop, which compares each index with it.
    if (selectedTrack >= count || selectedTrack < 0)
        selectedTrack = 0;

    for (int i = 0; i < count; ++i)
    {
        const auto* clips = file.trackClips[i];
        // A null or empty clip list still gets a pad, with an empty name, so pad indexes keep
        // matching track indexes.
        const auto name = clips != nullptr && ! clips->isEmpty() ? clips->getFirst()->name : juce::String();

        auto* pad = panel.pads.add (new trackPad (i, name, i == selectedTrack));
        addAndMakeVisible (pad);

        // The slot is looked up at the press, so a handler bound after the rebuild is still
        // reached.
        pad->onTrackPadClicked = [this] (int index) { callIfBound (onTrackPadClicked, index); };
        pad->onTrackPadToggled = [this] (int index) { callIfBound (onTrackPadToggled, index); };
    }

    // Adding pads does not resize the panel, so its resized() would not place them.
    panel.layoutPads();
    panel.repaint();
}
