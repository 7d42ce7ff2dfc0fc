#include "editor/ToolToggleBindings.h"

#include "core/PluginProcessor.h"
#include "editor/Header.h"
#include "pianoroll/NoteGrid.h"

namespace
{
/** Inverts a toggle without any notification and answers its new state. */
bool invert (juce::Button& button)
{
    button.setToggleState (! button.getToggleState(), juce::dontSendNotification);
    return button.getToggleState();
}
} // namespace

ToolToggleBindings::ToolToggleBindings (PalvestrumAudioProcessor& processorToUse, Context contextToUse)
    : processor (processorToUse),
      context (std::move (contextToUse))
{
}

ToolToggleBindings::~ToolToggleBindings() = default;

void ToolToggleBindings::bindToolbarButtons()
{
    auto& toolbar = context.toolbar;
    toolbar.phraseButton.onClick = [this] { phraseClicked(); };
    toolbar.listeningButton.onClick = [this] { listeningClicked(); };
    toolbar.playCursorStyleButton.onClick = [this] { playCursorStyleClicked(); };
    toolbar.razorButton.onClick = [this] { razorClicked(); };
    toolbar.slashToolButton.onClick = [this] { slashClicked(); };
}

//==============================================================================
void ToolToggleBindings::phraseClicked()
{
    // The grid's handler opens or closes the phrase window and sets this button itself.
    if (auto* grid = context.findNoteGrid())
        NoteGridEventModel::callIfBound (grid->togglePhraseLibrary);
}

void ToolToggleBindings::playCursorStyleClicked()
{
    processor.playCursorMode = invert (context.toolbar.playCursorStyleButton);
}

void ToolToggleBindings::listeningClicked()
{
    lineToolClicked (context.toolbar.listeningButton, processor.isListening, context.toolbar.razorButton,
                     processor.isRazorMode);
}

void ToolToggleBindings::razorClicked()
{
    lineToolClicked (context.toolbar.razorButton, processor.isRazorMode, context.toolbar.listeningButton,
                     processor.isListening);
}

void ToolToggleBindings::lineToolClicked (juce::Button& own, bool& ownFlag, juce::Button& other, bool& otherFlag)
{
    ownFlag = invert (own);

    if (! ownFlag)
    {
        showHighlightLine (false);
        return;
    }

    switchOffSlashTool();

    // The other line tool already shows the line; it only hands over.
    if (otherFlag)
        otherFlag = invert (other);
    else
        showHighlightLine (true);
}

void ToolToggleBindings::slashClicked()
{
    auto& toolbar = context.toolbar;

    if (processor.isListening)
        processor.isListening = invert (toolbar.listeningButton);

    if (processor.isRazorMode)
        processor.isRazorMode = invert (toolbar.razorButton);

    if (auto* grid = context.findNoteGrid(); grid != nullptr && grid->highlightCursor.isVisible())
        showHighlightLine (false);

    processor.isSlashMode = invert (toolbar.slashToolButton);
}

void ToolToggleBindings::switchOffSlashTool()
{
    if (processor.isSlashMode)
        processor.isSlashMode = invert (context.toolbar.slashToolButton);
}

void ToolToggleBindings::showHighlightLine (bool show)
{
    auto* grid = context.findNoteGrid();

    if (grid == nullptr)
        return;

    auto& line = grid->highlightCursor;
    line.setVisible (show);

    if (show)
    {
        line.toFront (false);
        line.startTimer (highlightTimerMs);
    }
    else
    {
        line.stopTimer();
    }
}
