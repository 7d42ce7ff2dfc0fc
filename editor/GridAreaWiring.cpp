#include "editor/GridAreaWiring.h"

#include "core/NoteListUtils.h"
#include "core/VoiceRanges.h"
#include "dialogs/eCurvePanel.h"
#include "dialogs/messagePanel.h"
#include "dialogs/setNoteChannelPannel.h"
#include "pianoroll/NoteGrid.h"

namespace
{
/** Binds a stand-in for a command whose work arrives with its own feature, unless a real
    handler was bound first; so the order of the editor's bindings cannot undo them. */
template <typename Slot, typename Handler>
void standIn (Slot& slot, Handler&& handler)
{
    if (! slot)
        slot = std::forward<Handler> (handler);
}

/** Voice parts 0..3; any other value reads part 0. */
int voicePart (int part) noexcept
{
    return juce::isPositiveAndBelow (part, config::voiceRanges::numVoices) ? part : 0;
}

/** The bubbles that ask for a selection first. */
constexpr const char* noteChannelHintTextId = "218";
constexpr const char* phraseMakerHintTextId = "194";
} // namespace

GridAreaWiring::GridAreaWiring (GridAreaWiringContext& contextToUse)
    : context (contextToUse)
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
    standIn (ed.showHelpPanel, [] (bool) {});
}

void GridAreaWiring::bindGridRecord (NoteGridEventModel& grid, NoteGridEventModel& ed)
{
    grid.showBubbleMessage = ed.showBubbleMessage;
    grid.showBubbleMessageAt = ed.showBubbleMessageAt;
    grid.requestShowPanel = [&ed] (NoteGridEventModel::ComponentName panel, bool show, juce::String text)
    { NoteGridEventModel::callIfBound (ed.requestShowPanel, panel, show, text); };

    grid.copyProcessorNotes = [this] (juce::OwnedArray<ltMidi::ltMidiNote>& out)
    { ltMidi::appendNoteCopies (context.selectedPadNotes(), out); };
    grid.setDroppedImage = [this] (const juce::Image& image) { context.droppedImage() = image; };
    grid.getDroppedImage = [this] { return context.droppedImage(); };
    standIn (grid.detectNotesFromAudio, [] (juce::String, config::audioDetection) {});

    // The four voices' ranges the grid and keyboard tint; a part outside 0..3 reads part 0.
    grid.isScaleNote = [this] (int part) { return context.voiceRangeShown()[(size_t) voicePart (part)]; };
    grid.getVoiceRange = [this] (int part)
    {
        const auto& range = context.fourPartRanges()[(size_t) voicePart (part)];
        return juce::Range<int> (range.first, range.second);
    };

    // Commands whose work arrives with their own features; bound so that every raise of
    // the grid finds a handler.
    standIn (grid.togglePhraseLibrary, [] {});
    standIn (grid.setGridFlagQ, [] (bool) {});
    standIn (grid.gridCommandT, [] {});
}

void GridAreaWiring::bindContentsAreaRecord (NoteGridEventModel& contentsArea)
{
    // The zoom kept for the next window comes with the zoom wiring.
    standIn (contentsArea.onGridZoomChanged, [] (float) {});
}

void GridAreaWiring::bindViewportRecord (NoteGridEventModel& viewport, NoteGridEventModel& ed)
{
    viewport.getGridZoom = ed.getGridZoom;
    viewport.getEditorIntR = ed.getEditorIntR;

    // Rescaling the play cursor and the sticky notes to a zoom step comes with the zoom wiring.
    standIn (viewport.layoutViewportZoom, [] (float, int, int) {});
    standIn (viewport.applyWheelZoom, [] (bool, float) {});
}

void GridAreaWiring::bindKeyboardRecord (NoteGridEventModel& keyboard, NoteGridEventModel& grid)
{
    // Independent copies: a later binding of the grid's slots leaves the keyboard's alone.
    keyboard.isScaleNote = grid.isScaleNote;
    keyboard.getVoiceRange = grid.getVoiceRange;
}

//==============================================================================
void GridAreaWiring::requestShowPanel (NoteGridEventModel::ComponentName panel, bool show, const juce::String& text)
{
    auto* component = context.findFloatingPanel (panel);

    if (component == nullptr)
        return;

    const auto toggle = [component]
    {
        component->setVisible (! component->isVisible());

        if (component->isVisible())
            component->toFront (false);
    };

    switch (panel)
    {
        case NoteGridEventModel::ZoomHorizontal:
            if (component->isVisible() != show)
                component->setVisible (show);

            component->toFront (false);
            break;

        case NoteGridEventModel::MessagePanel:
            // The text goes in first; a request while the box shows hides it (a toggle).
            if (auto* box = dynamic_cast<messagePanel*> (component))
                box->showMessage (text);

            break;

        case NoteGridEventModel::ECurvePanel:
            toggle();

            // The marker runs only while the panel shows; hiding it stops the timer.
            if (auto* curvePanel = dynamic_cast<eCurvePanel*> (component); curvePanel != nullptr && curvePanel->isVisible())
                curvePanel->startCurveTimer();

            break;

        case NoteGridEventModel::ChannelMapPanel:
            toggle();
            break;

        case NoteGridEventModel::NoteChannelPanel:
            showNoteChannelDialog (*component, toggle);
            break;

        case NoteGridEventModel::MakePhrasePanel:
            showPhraseMaker (*component, show);
            break;

        default:
            break;
    }
}

const NoteButton* GridAreaWiring::firstSelectedNote()
{
    if (auto* grid = context.findNoteGrid())
        for (auto* button : grid->noteButtonManager.userSelectedArray)
            if (button != nullptr)
                return button;

    return nullptr;
}

void GridAreaWiring::hintChooseNotes (const char* textId)
{
    auto& ed = context.editorRecord();

    if (auto* grid = context.findNoteGrid())
        NoteGridEventModel::callIfBound (ed.showBubbleMessage, static_cast<juce::Component*> (grid),
                                         context.text (textId));
}

void GridAreaWiring::showNoteChannelDialog (juce::Component& dialog, const std::function<void()>& toggle)
{
    const auto* first = firstSelectedNote();

    if (first == nullptr)
    {
        hintChooseNotes (noteChannelHintTextId);
        return;
    }

    toggle();

    if (auto* channelDialog = dynamic_cast<setNoteChannelPannel*> (&dialog); channelDialog != nullptr && dialog.isVisible())
    {
        if (context.channelDialogShowsArticulations())
            channelDialog->modeSwitch.setToggleState (true, juce::sendNotificationSync);

        channelDialog->channelBox.setSelectedId (first->note.channel, juce::dontSendNotification);
    }
}

void GridAreaWiring::showPhraseMaker (juce::Component& maker, bool show)
{
    if (! show)
    {
        maker.setVisible (false);
        return;
    }

    if (firstSelectedNote() == nullptr)
    {
        hintChooseNotes (phraseMakerHintTextId);
        return;
    }

    context.fillPhraseMaker();
}
