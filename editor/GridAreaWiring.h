#pragma once

#include "core/NoteGridEventModel.h"
#include "editor/EditorLookups.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <utility>

class NoteButton;
class NoteGrid;

namespace ltMidi
{
struct ltMidiNote;
}

/**
    What the grid-area handlers reach: the grid, the editor's floating panels and the few
    processor fields the grid reads through them. A lookup answers nullptr while its panel
    is not built.
*/
class GridAreaWiringContext : public virtual EditorLookups
{
public:
    /** The floating panel a show request names, or nullptr when it has none yet. */
    virtual juce::Component* findFloatingPanel (NoteGridEventModel::ComponentName panel) = 0;

    /** The editor's own record, whose bubble asks for a selection. */
    virtual NoteGridEventModel& editorRecord() = 0;

    /** The interface text of an id, in the editor's language. */
    virtual juce::String text (const char* textId) = 0;

    /** Fills the phrase maker from the grid's selection and shows it; false, leaving the
        maker as it was, when the selection gives no phrase. */
    virtual bool fillPhraseMaker() = 0;

    /** The grid's kept background picture. */
    virtual juce::Image& droppedImage() = 0;

    /** The four voices' key ranges and whether each is shown, which the grid tints. */
    virtual std::array<std::pair<juce::int32, juce::int32>, 4>& fourPartRanges() = 0;
    virtual std::array<bool, 4>& voiceRangeShown() = 0;

    /** Copies of the selected pad's notes, which the grid may copy in turn. */
    virtual const juce::OwnedArray<ltMidi::ltMidiNote>& selectedPadNotes() = 0;

    /** The note-channel dialog opens showing articulation names instead of channels. */
    virtual bool channelDialogShowsArticulations() = 0;
};

/**
    The rest of the piano-roll page's wiring: the grid's slots that the commit, tool and
    processor-state handlers do not fill, the content area's, the grid viewport's and the
    keyboard's, and the editor's own panel requests.

    Every slot the page can raise is bound, so no raise of the page ever finds an empty
    slot, except the phrase commands and the package import, which the phrase actions
    bind. Commands whose work comes with the curve features are bound to handlers that do
    nothing yet (getters among them answer "nothing": no curve points), unless those
    features bound theirs first.

    The handlers capture this object, which the editor owns and which outlives every
    record it binds. Message thread only.
*/
class GridAreaWiring final
{
public:
    explicit GridAreaWiring (GridAreaWiringContext& context);
    ~GridAreaWiring();

    /** The editor's requestShowPanel, showHelpPanel and getGridZoom. */
    void bindEditorRecord (NoteGridEventModel& editorRecord);

    /** The grid's remaining slots; forwarders and the bubble copies reach `editorRecord`,
        which bindEditorRecord (and the editor's bubble) must have filled. */
    void bindGridRecord (NoteGridEventModel& grid, NoteGridEventModel& editorRecord);

    /** The content area's zoom report. */
    void bindContentsAreaRecord (NoteGridEventModel& contentsArea);

    /** The grid viewport's zoom slots and its copies of the editor's zoom and cursor getters. */
    void bindViewportRecord (NoteGridEventModel& viewport, NoteGridEventModel& editorRecord);

    /** Copies of the grid's voice-range answers into the keyboard; after bindGridRecord. */
    void bindKeyboardRecord (NoteGridEventModel& keyboard, NoteGridEventModel& grid);

    /** Shows or hides the floating panel `panel` names; values without a panel do nothing.
        The message box takes `text` and toggles. The note-channel dialog and the phrase
        maker open only on selected notes (a bubble asks for them otherwise); the dialog then
        shows the first selected note's channel, the maker those notes as a phrase. */
    void requestShowPanel (NoteGridEventModel::ComponentName panel, bool show, const juce::String& text);

private:
    const NoteButton* firstSelectedNote();
    void hintChooseNotes (const char* textId);
    void showNoteChannelDialog (juce::Component& dialog, const std::function<void()>& toggle);
    void showPhraseMaker (juce::Component& maker, bool show);

    GridAreaWiringContext& context;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GridAreaWiring)
};
