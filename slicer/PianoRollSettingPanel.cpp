/*
 * Wires the pad grid and the slicer bar together and lays one above the other. A loaded file and
 * clip edits go down through this panel's slots to the pad area, and events from the pads and the
 * bar come up through slots of the same name. The forwarding lambdas look up their target slot
 * when they run, so it may be bound later. A new pad count is handled here directly.
 */
#include "slicer/PianoRollSettingPanel.h"

PianoRollSettingPanel::PianoRollSettingPanel (config::Languge* language)
    : padArea (language), bottomArea (language)
{
    lang = language;
    addAndMakeVisible (bottomArea);
    addAndMakeVisible (padArea);

    bottomArea.onSliceCountChanged = [this] (int choice) { changePadCount (choice); };
    setMidiFile = [this] (const ltMidi::MidiFile& file) { callIfBound (padArea.setMidiFile, file); };
    padArea.loadNotesIntoGrid = [this] (juce::OwnedArray<ltMidi::ltMidiNote>& notes, juce::Array<int>& values)
    { callIfBound (loadNotesIntoGrid, notes, values); };
    padArea.setTimeLineMarks = [this] (juce::Array<int>& values) { callIfBound (setTimeLineMarks, values); };
    onClipNotesChanged = [this] (int index) { callIfBound (padArea.onClipNotesChanged, index); };
    onClipNoteRangeChanged = [this] (int index) { callIfBound (padArea.onClipNoteRangeChanged, index); };
    bottomArea.onClipOffsetChanged = [this] (int offset) { callIfBound (onClipOffsetChanged, offset); };
    padArea.requestGridRepaint = [this] { callIfBound (requestGridRepaint); };
    bottomArea.onSpeedChoiceChanged = [this] (int choice) { callIfBound (onSpeedChoiceChanged, choice); };
    bottomArea.onBarsPerClipChanged = [this] (int bars) { callIfBound (onBarsPerClipChanged, bars); };
    padArea.queryGridEditable = [this] { return callIfBoundOr (queryGridEditable, true); };
}

PianoRollSettingPanel::~PianoRollSettingPanel() = default;

void PianoRollSettingPanel::changePadCount (int choice)
{
    auto& pads = padArea.padsPanel;

    // Rebuilding deletes the pads with their notes, so an unchanged choice must stop here.
    if (choice == pads.padGroups)
        return;

    pads.padGroups = choice;
    // Set before reSetButtons, which reads padCount and ignores its argument; choice 4 gives 16
    // pads.
    pads.padCount = 4 * choice;
    pads.reSetButtons (pads.padCount);
    // The panel's own size has not changed, so the new pads get their bounds only from this call.
    pads.resized();
}

void PianoRollSettingPanel::paint (juce::Graphics& g)
{
    g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
}

void PianoRollSettingPanel::resized()
{
    auto bounds = getLocalBounds();
    padArea.setBounds (bounds.removeFromTop (juce::jmin (padAreaHeight, getHeight())));
    bottomArea.setBounds (bounds);
}
