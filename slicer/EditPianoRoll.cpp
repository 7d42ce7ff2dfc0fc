/*
 * Assembles the piano-roll page and connects its parts. The constructor hands the editor to the
 * children, adds them and then calls bindRoutes, which fills callback slots with small forwarding
 * functions. Most of these look up the destination slot when they are called, so a slot bound or
 * replaced later is still reached. The functions capture the page itself and must not be called
 * once it is gone.
 */
#include "slicer/EditPianoRoll.h"

#include "core/Languge.h"

namespace
{
config::Languge* languageOf (juce::Component* editor)
{
    // Gives null for a null editor as well as for one that does not implement the language
    // service.
    return dynamic_cast<config::Languge*> (editor);
}
} // namespace

// Members are initialised in the order the class declares them, so `editor` must stay declared
// above contentsArea, whose constructor receives it.
EditPianoRoll::EditPianoRoll (juce::Component* editorComponent)
    : editor (dynamic_cast<juce::AudioProcessorEditor*> (editorComponent)),
      settingsPanel (languageOf (editorComponent)),
      topPanel (languageOf (editorComponent)),
      contentsArea (editor, languageOf (editorComponent))
{
    lang = languageOf (editorComponent);

    addChildComponent (listeningLabel);

    addAndMakeVisible (topPanel);
    addAndMakeVisible (settingsPanel);
    addAndMakeVisible (sideBar);
    addAndMakeVisible (contentsArea);

    bindRoutes();
}

EditPianoRoll::~EditPianoRoll() = default;

void EditPianoRoll::bindRoutes()
{
    // Grid area → keyboard column: the column binds both slots in its constructor.
    contentsArea.onViewPositionChanged = [this] (int x, int y) { sideBar.setKeyboardViewPosition (x, y); };
    contentsArea.syncKeyboardZoom = [this] (float horizontal, float vertical)
    { sideBar.syncKeyboardZoom (horizontal, vertical); };

    // Grid area → pads, and up to the editor.
    contentsArea.showFooterMessage = [this] (juce::String text) { callIfBound (showFooterMessage, text); };
    contentsArea.onClipNotesChanged = [this] (int clip) { callIfBound (settingsPanel.onClipNotesChanged, clip); };
    contentsArea.onClipNoteRangeChanged = [this] (int clip)
    { callIfBound (settingsPanel.onClipNoteRangeChanged, clip); };

    // Pads and slicer bar → grid area.
    settingsPanel.loadNotesIntoGrid = [this] (juce::OwnedArray<ltMidi::ltMidiNote>& notes, juce::Array<int>& values)
    { callIfBound (contentsArea.loadNotesIntoGrid, notes, values); };
    settingsPanel.setTimeLineMarks = [this] (juce::Array<int>& values)
    { callIfBound (contentsArea.setTimeLineMarks, values); };
    settingsPanel.requestGridRepaint = [this] { callIfBound (contentsArea.requestGridRepaint); };
    settingsPanel.onSpeedChoiceChanged = [this] (int choice)
    { callIfBound (contentsArea.onSpeedChoiceChanged, choice); };
    // With no handler in the grid area the answer is true, so a missing route does not block the
    // pads.
    settingsPanel.queryGridEditable = [this] { return callIfBoundOr (contentsArea.queryGridEditable, true); };

    // Pads and slicer bar → editor.
    settingsPanel.onClipOffsetChanged = [this] (int offset) { callIfBound (onClipOffsetChanged, offset); };
    settingsPanel.onBarsPerClipChanged = [this] (int bars) { callIfBound (onBarsPerClipChanged, bars); };

    // Editor commands → pads and grid area.
    setMidiFile = [this] (const ltMidi::MidiFile& file) { callIfBound (settingsPanel.setMidiFile, file); };
    toggleQuantizeSnap = [this] { callIfBound (contentsArea.toggleQuantizeSnap); };
}

void EditPianoRoll::paint (juce::Graphics&) {}

void EditPianoRoll::resized()
{
    const auto width = getWidth();
    const auto height = getHeight();

    // Space is handed out in order: top strip, bottom strip, then the middle gets the rest. A
    // height of 400 gives 30, 150 and 220; a height of 100 gives 30, 70 and 0. The jmin calls keep
    // each size from going negative.
    const auto top = juce::jmin (height, topPanelHeightPx);
    topPanel.setBounds (0, 0, width, top);

    const auto bottom = juce::jmin (height - top, settingsPanelHeightPx);
    settingsPanel.setBounds (0, height - bottom, width, bottom);

    const auto middle = height - top - bottom;
    const auto left = juce::jmin (width, sideBarWidthPx);
    sideBar.setBounds (0, top, left, middle);
    contentsArea.setBounds (left, top, width - left, middle);
}
