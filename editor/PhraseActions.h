#pragma once

#include "core/NoteGridEventModel.h"
#include "editor/EditorLookups.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class NoteGrid;

namespace ltPhrase
{
class PhraseCompent;
class makePhrasePanel;
struct MidiNote_Phrase;
} // namespace ltPhrase

/**
    What the phrase actions reach. A lookup answers nullptr while its part is not built;
    the action then does nothing.
*/
class PhraseActionsContext : public virtual EditorLookups
{
public:
    /** The phrase window: its pad-click handler inserts a pasted phrase; its package list
        lists an imported package. */
    virtual ltPhrase::PhraseCompent* findPhraseWindow() = 0;

    virtual ltPhrase::makePhrasePanel* findPhraseMaker() = 0;

    /** The editor's own record, whose showBubbleMessage reports at the grid. */
    virtual NoteGridEventModel& editorRecord() = 0;

    /** The interface text of an id, in the editor's language. */
    virtual juce::String text (const char* textId) = 0;

    /** Bars per clip of the sliced file: the shown clip's length over this is one bar of
        the phrase text. */
    virtual int barsPerClip() = 0;
};

/**
    The grid's six phrase commands, the phrase text of the grid's selection, the phrase
    maker's filling for that selection, and the import of a dropped phrase package.

    - Extract rhythm and extract tones keep copies of the selected notes; extract phrase
      keeps their phrase text. Each records the clip's resolution, so what was taken from
      one clip can be applied to another. Extracts change no clip and make no undo step.
    - Apply rhythm gives the selected notes the times and velocities of the kept rhythm,
      repeated as often as needed; apply tones gives them the kept keys in order; apply
      phrase inserts the kept phrase onto them as a Ctrl+click on a phrase pad does. Each
      apply that changes the clip is one undo step.
    - An imported package must be a phrase package; it is copied into the phrase folder
      under its own name (never over an existing package), and the package list is read
      again.

    The handlers capture this object, which the editor owns and which outlives every record
    it binds and the phrase maker, whose pad shows notes this object keeps. Message thread
    only.
*/
class PhraseActions final
{
public:
    explicit PhraseActions (PhraseActionsContext& context);
    ~PhraseActions();

    /** The grid's onPhraseAction and importPhrasePackage. */
    void bindGridRecord (NoteGridEventModel& grid);

    //==============================================================================
    /** Carries out one phrase command on the grid's selection; other values do nothing. */
    void onPhraseAction (NoteGridEventModel::enum_phraseAction action);

    /** The phrase text of the grid's selection (empty without one), sorting the selection
        by start tick as a side effect. */
    juce::String phraseTextOfSelection();

    /** Fills the phrase maker from the grid's selection and shows it. False, with the
        maker left as it was, when the selection gives no phrase. */
    bool fillPhraseMaker();

    /** Copies a dropped ".pfs" file into the phrase folder and reports the outcome in a
        bubble at the grid: text 64 and the path for a file that is no phrase package,
        the name and text 251 when the folder already has a package of that name, text 70
        when the copy fails (nothing is left behind), text 252 when it is imported. */
    void importPhrasePackage (const juce::File& dropped);

    /** Writes a copy of `source` as `destination`, which does not exist yet; true when the
        copy is complete. Replaceable in tests; by default a write through a temporary file
        in the destination's folder that leaves nothing behind when it fails. */
    std::function<bool (const juce::File& source, const juce::File& destination)> copyPackage;

    /** The interval of the undo gate for an apply command. */
    static constexpr int commitIntervalMs = 100;

private:
    void extractNotes (NoteGrid& grid, bool rhythm);
    void extractPhrase (NoteGrid& grid);
    void pastePhrase (NoteGrid& grid);
    void pasteRhythm (NoteGrid& grid);
    void pasteTones (NoteGrid& grid);
    void finishPaste (NoteGrid& grid);
    void showAtGrid (const juce::String& message);

    PhraseActionsContext& context;

    /** The notes shown on the phrase maker's pad, replaced at every filling. */
    juce::OwnedArray<ltPhrase::MidiNote_Phrase> makerNotes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PhraseActions)
};
