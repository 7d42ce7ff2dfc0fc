/*
 * Clicks the toolbar's tool buttons through their handlers and checks the processor's flags, the
 * button states and the grid's highlight line together. Listening, razor and slash exclude each
 * other, and the line shows for the first two only. The flags live in the processor, so a new
 * window takes its button states from them.
 */
#include "tests/editor/EditorFixture.h"

#include "pianoroll/NoteGrid.h"

class ToolToggleBindingsTest : public EditorFixture
{
protected:
    Header& header() { return editor->getToolbar(); }
    highLineCursor& line() { return editor->getNoteGrid().highlightCursor; }

    /** The three pointer tools, the state of their buttons, and the highlight line. */
    struct Tools
    {
        // Slash with lineShown true is no expected state: the line belongs to listening and razor.
        bool listening, razor, slash, lineShown;

        bool operator== (const Tools& o) const
        {
            return listening == o.listening && razor == o.razor && slash == o.slash && lineShown == o.lineShown;
        }
    };

    // Besides taking the snapshot, it checks that each flag agrees with its button and that the
    // line's timer matches its visibility, so each case covers these too.
    Tools tools()
    {
        auto& p = *processor;
        auto& h = header();
        EXPECT_EQ (p.isListening, h.listeningButton.getToggleState());
        EXPECT_EQ (p.isRazorMode, h.razorButton.getToggleState());
        EXPECT_EQ (p.isSlashMode, h.slashToolButton.getToggleState());
        EXPECT_EQ (line().isVisible(), line().isTimerRunning()) << "the line's timer runs exactly while it shows";
        return { p.isListening, p.isRazorMode, p.isSlashMode, line().isVisible() };
    }
};

TEST_F (ToolToggleBindingsTest, PointerToolsExcludeEachOtherAndTheLineFollowsListeningAndRazor)
{
    enum Click
    {
        listening,
        razor,
        slash
    };

    struct Case
    {
        const char* name;
        // Clicks made first, in order, to reach the starting state; a later tool replaces an
        // earlier one, so razor then listening leaves listening on.
        std::vector<Click> before;
        Click click;
        Tools after;
    };

    const Case cases[] {
        { "listening on", {}, listening, { true, false, false, true } },
        { "listening off", { listening }, listening, { false, false, false, false } },
        { "razor on", {}, razor, { false, true, false, true } },
        { "razor off", { razor }, razor, { false, false, false, false } },
        { "slash on", {}, slash, { false, false, true, false } },
        { "slash off", { slash }, slash, { false, false, false, false } },
        { "listening takes over from razor, line stays", { razor }, listening, { true, false, false, true } },
        { "razor takes over from listening, line stays", { listening }, razor, { false, true, false, true } },
        { "slash ends listening and hides the line", { listening }, slash, { false, false, true, false } },
        { "slash ends razor and hides the line", { razor }, slash, { false, false, true, false } },
        { "razor ends slash and shows the line", { slash }, razor, { false, true, false, true } },
        { "listening ends slash and shows the line", { slash }, listening, { true, false, false, true } },
        { "then off again hides the line", { razor, listening }, listening, { false, false, false, false } },
    };

    const auto button = [this] (Click click) -> juce::Button&
    {
        auto& h = header();
        // Anything that is neither listening nor razor falls through to slash, so a new enum value
        // needs its own branch here.
        return click == listening ? h.listeningButton : click == razor ? h.razorButton : h.slashToolButton;
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        // Each case starts from a new window on a processor with every tool off.
        processor->isListening = processor->isRazorMode = processor->isSlashMode = false;
        // The new window reads the cleared flags, so its buttons start off as well; clearing the
        // flags after opening it would leave the old button states.
        openEditor();
        line().stopTimer(); // hidden and still, as the tools leave it

        for (auto click : c.before)
            button (click).onClick();

        // Calls the handler directly, so its effects are complete when tools() looks, with no
        // message loop to run.
        button (c.click).onClick();
        EXPECT_TRUE (tools() == c.after);
    }
}

TEST_F (ToolToggleBindingsTest, NewWindowShowsTheToolsAsTheyWereLeft)
{
    header().razorButton.onClick();
    // One click has to leave the play cursor style off, so this test relies on it being on at the
    // start.
    header().playCursorStyleButton.onClick();
    openEditor();

    EXPECT_TRUE (header().razorButton.getToggleState());
    EXPECT_FALSE (header().listeningButton.getToggleState());
    EXPECT_FALSE (header().playCursorStyleButton.getToggleState());
    EXPECT_FALSE (processor->playCursorMode);
}

TEST_F (ToolToggleBindingsTest, PhraseButtonAsksTheGridForThePhraseLibrary)
{
    int toggles = 0;
    // Replaces the grid's handler with a counter that leaves the button alone. A toggle state that
    // changed anyway would have to come from the button's own click.
    editor->getNoteGrid().togglePhraseLibrary = [&toggles] { ++toggles; };

    header().phraseButton.onClick();
    EXPECT_EQ (toggles, 1);
    EXPECT_FALSE (header().phraseButton.getToggleState()) << "the grid's handler sets the button itself";
}
