#include "editor/GridAreaWiring.h"

#include "core/NoteListUtils.h"
#include "core/PluginProcessor.h"
#include "pianoroll/NoteGrid.h"

GridAreaWiring::GridAreaWiring (PalvestrumAudioProcessor& processorToUse, GridAreaContext& contextToUse)
    : processor (processorToUse),
      context (contextToUse)
{
}

GridAreaWiring::~GridAreaWiring() = default;

//==============================================================================
void GridAreaWiring::bindEditorRecord (NoteGridEventModel& ed)
{
    ed.requestShowPanel = [this] (NoteGridEventModel::ComponentName panel, bool show, juce::String text)
    { requestShowPanel (panel, show, text); };
    ed.getGridZoom = [this] (bool horizontal)
    {
        auto* grid = context.findNoteGrid();
        return grid == nullptr ? 1.0f : (horizontal ? grid->zoomX : grid->zoomY);
    };

    // The shortcut and introduction panels come with the help panels.
    ed.showHelpPanel = [] (bool) {};
}

void GridAreaWiring::bindGridRecord (NoteGridEventModel& grid, NoteGridEventModel& ed)
{
    auto& p = processor;

    grid.showBubbleMessage = ed.showBubbleMessage;
    grid.showBubbleMessageAt = ed.showBubbleMessageAt;
    grid.requestShowPanel = [&ed] (NoteGridEventModel::ComponentName panel, bool show, juce::String text)
    { NoteGridEventModel::callIfBound (ed.requestShowPanel, panel, show, text); };

    grid.copyProcessorNotes = [&p] (juce::OwnedArray<ltMidi::ltMidiNote>& out)
    { ltMidi::appendNoteCopies (p.selectedClipNotes, out); };
    grid.setDroppedImage = [&p] (const juce::Image& image) { p.droppedImage = image; };
    grid.getDroppedImage = [&p] { return p.droppedImage; };
    grid.touchPadPitchBends = [] (int, int) {};
    grid.detectNotesFromAudio = [] (juce::String, config::audioDetection) {};

    grid.closeCcCurveEditor = [this]
    {
        if (auto* curveEditor = context.findCurveEditor())
            curveEditor->setVisible (false);
    };
    grid.isCcCurveEditorVisible = [this]
    {
        auto* curveEditor = context.findCurveEditor();
        return curveEditor != nullptr && curveEditor->isVisible();
    };

    // Commands whose work arrives with their own features; bound so that every raise of
    // the grid finds a handler.
    grid.applyKeyMatchScale = [] (juce::Array<int>&) {};
    grid.insertGeneratedNotes = [] (int) {};
    grid.openChordLookup = [] {};
    grid.openCcCurveEditor = [] {};
    grid.applyCcCurvePoints = [] (int, int, int, juce::Array<juce::Point<int>>&, juce::Array<juce::Point<float>>&) {};
    grid.showComponentForNote = [] (int, juce::Component*) {};
    grid.onNoteButtonEnter = [] (juce::Component*, bool) {};
    grid.onNoteButtonExit = [] (juce::Component*, bool) {};
    grid.gridCommandA = [] {};
    grid.gridCommandB = [] {};
    grid.gridCommandC = [] {};
    grid.togglePhraseLibrary = [] {};
    grid.onPhraseAction = [] (NoteGridEventModel::enum_phraseAction) {};
    grid.importPhrasePackage = [] (juce::File&) {};
    grid.setGridFlagQ = [] (bool) {};
    grid.gridCommandT = [] {};
    grid.isScaleNote = [] (int) { return false; };
    grid.getVoiceRange = [] (int) { return juce::Range<int>(); };
}

void GridAreaWiring::bindContentsAreaRecord (NoteGridEventModel& contentsArea)
{
    // The zoom kept for the next window comes with the zoom wiring.
    contentsArea.onGridZoomChanged = [] (float) {};
}

void GridAreaWiring::bindViewportRecord (NoteGridEventModel& viewport, NoteGridEventModel& ed)
{
    viewport.getGridZoom = ed.getGridZoom;
    viewport.getEditorIntR = ed.getEditorIntR;

    // Rescaling the play cursor and the sticky notes to a zoom step comes with the zoom wiring.
    viewport.layoutViewportZoom = [] (float, int, int) {};
    viewport.applyWheelZoom = [] (bool, float) {};
}

void GridAreaWiring::bindKeyboardRecord (NoteGridEventModel& keyboard, NoteGridEventModel& grid)
{
    // Independent copies: a later binding of the grid's slots leaves the keyboard's alone.
    keyboard.isScaleNote = grid.isScaleNote;
    keyboard.getVoiceRange = grid.getVoiceRange;
}

void GridAreaWiring::bindChannelFilter (juce::Button& toggle, juce::ComboBox& channelBox)
{
    toggle.onClick = [this, &toggle]
    {
        processor.isChannelFilterOn = ! processor.isChannelFilterOn;
        toggle.setToggleState (processor.isChannelFilterOn, juce::dontSendNotification);
        // Hiding the other channels' notes comes with the channel filter.
    };
    channelBox.onChange = [] {};
}

//==============================================================================
void GridAreaWiring::requestShowPanel (NoteGridEventModel::ComponentName panel, bool show, const juce::String&)
{
    auto* component = context.findFloatingPanel (panel);

    if (component == nullptr)
        return;

    if (panel == NoteGridEventModel::ZoomHorizontal)
    {
        if (component->isVisible() != show)
            component->setVisible (show);

        component->toFront (false);
    }
    else if (panel == NoteGridEventModel::ECurvePanel)
    {
        component->setVisible (! component->isVisible());

        if (component->isVisible())
            component->toFront (false);
    }
}
