/*
 * Handles clicks on the toolbar's tool buttons and mirrors their states into flags the processor
 * keeps. Listening and razor share lineToolClicked(), because both need the grid's highlight line;
 * the slash tool switches both off and hides it. The phrase button only forwards to the grid's
 * slot.
 */
#include "editor/ToolToggleBindings.h"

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

ToolToggleBindings::ToolToggleBindings (ToolToggleBindingsContext& contextToUse)
    : context (contextToUse)
{
}

ToolToggleBindings::~ToolToggleBindings() = default;

void ToolToggleBindings::bindToolbarButtons()
{
    // The handlers capture this object, so it must still exist whenever one of these buttons is
    // clicked.
    auto& toolbar = context.toolbar();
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
    context.playCursorModeFlag() = invert (context.toolbar().playCursorStyleButton);
}

void ToolToggleBindings::listeningClicked()
{
    lineToolClicked (context.toolbar().listeningButton, context.listeningFlag(), context.toolbar().razorButton,
                     context.razorFlag());
}

void ToolToggleBindings::razorClicked()
{
    lineToolClicked (context.toolbar().razorButton, context.razorFlag(), context.toolbar().listeningButton,
                     context.listeningFlag());
}

// Example: razor is on and listening is clicked. Listening goes on, the slash tool is already off,
// and the razor's button and flag go off, while the line stays visible throughout.
void ToolToggleBindings::lineToolClicked (juce::Button& own, bool& ownFlag, juce::Button& other, bool& otherFlag)
{
    ownFlag = invert (own);

    // Turning one line tool on turns the other off, so when the clicked one goes off neither needs
    // the line.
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
    auto& toolbar = context.toolbar();

    // The flag is tested first because invert() flips whatever it finds: called for a tool that is
    // off, it would switch it on.
    if (context.listeningFlag())
        context.listeningFlag() = invert (toolbar.listeningButton);

    if (context.razorFlag())
        context.razorFlag() = invert (toolbar.razorButton);

    if (auto* grid = context.findNoteGrid(); grid != nullptr && grid->highlightCursor.isVisible())
        showHighlightLine (false);

    // Inverted last and in either direction, so clicking the active slash tool leaves all three
    // pointer tools off.
    context.slashFlag() = invert (toolbar.slashToolButton);
}

void ToolToggleBindings::switchOffSlashTool()
{
    if (context.slashFlag())
        context.slashFlag() = invert (context.toolbar().slashToolButton);
}

void ToolToggleBindings::showHighlightLine (bool show)
{
    auto* grid = context.findNoteGrid();

    // Without a grid the buttons and flags still change; only the line is skipped.
    if (grid == nullptr)
        return;

    auto& line = grid->highlightCursor;
    line.setVisible (show);

    if (show)
    {
        // Raises the line without taking the keyboard focus.
        line.toFront (false);
        line.startTimer (highlightTimerMs);
    }
    else
    {
        line.stopTimer();
    }
}
