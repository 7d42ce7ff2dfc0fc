#pragma once

#include "editor/EditorLookups.h"

#include <juce_gui_basics/juce_gui_basics.h>

class Header;

/**
    What the tool toggles reach: the toolbar, the grid (its highlight line and its phrase
    slot) and the processor's four tool flags, which a new window finds as the last one
    left them.
*/
class ToolToggleBindingsContext : public virtual EditorLookups
{
public:
    virtual Header& toolbar() = 0;

    virtual bool& playCursorModeFlag() = 0;
    virtual bool& listeningFlag() = 0;
    virtual bool& razorFlag() = 0;
    virtual bool& slashFlag() = 0;
};

/**
    The click handlers of the toolbar's tool buttons: the phrase library, the play-cursor
    style and the three pointer tools (listening, razor and batch position).

    The three pointer tools exclude each other. Each click inverts its button without
    notification and copies the button's new state into the processor's flag, so a flag
    always equals its button and a new editor finds the tools as they were left. The grid's
    highlight line is visible, with its 16 ms timer running, exactly while listening or
    razor is on. Message thread only.
*/
class ToolToggleBindings final
{
public:
    explicit ToolToggleBindings (ToolToggleBindingsContext& context);
    ~ToolToggleBindings();

    /** Sets the toolbar's phrase, listening, play-cursor, razor and batch-position click
        handlers. */
    void bindToolbarButtons();

    //==============================================================================
    void phraseClicked();
    void playCursorStyleClicked();
    void listeningClicked();
    void razorClicked();
    void slashClicked();

    /** Interval of the highlight line's repaint timer while a tool shows it. */
    static constexpr int highlightTimerMs = 16;

private:
    /** Listening and razor share one road: `own` is the clicked tool, `other` the second
        of the two that show the highlight line. */
    void lineToolClicked (juce::Button& own, bool& ownFlag, juce::Button& other, bool& otherFlag);
    void switchOffSlashTool();
    void showHighlightLine (bool show);

    ToolToggleBindingsContext& context;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToolToggleBindings)
};
