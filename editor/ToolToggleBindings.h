#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class Header;
class NoteGrid;
class PalvestrumAudioProcessor;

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
    /** What the handlers reach besides the processor. */
    struct Context
    {
        Header& toolbar;
        /** The note grid, or nullptr while none is built. */
        std::function<NoteGrid*()> findNoteGrid;
    };

    ToolToggleBindings (PalvestrumAudioProcessor& processor, Context context);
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

    PalvestrumAudioProcessor& processor;
    Context context;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToolToggleBindings)
};
