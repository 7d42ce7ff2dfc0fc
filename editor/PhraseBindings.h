#pragma once

#include "core/NoteGridEventModel.h"
#include "core/ltMidiNote.h"
#include "dialogs/animationMovetor.h"
#include "editor/EditorLookups.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class NoteButton;
class NoteGrid;
class PalvestrumAudioProcessor;
class setNoteChannelPannel;

namespace config
{
class Languge;
}

namespace ltPhrase
{
class PhraseCompent;
class channelMapPanel;
class makePhrasePanel;
struct MidiNote_Phrase;
} // namespace ltPhrase

/**
    What the phrase handlers reach besides the processor. A lookup answers nullptr while
    its part is not built; the handler then skips what needs it.
*/
class PhraseBindingsContext : public virtual EditorLookups
{
public:
    /** The piano-roll page, where the slicer bar's key-match controls are looked up. */
    virtual juce::Component* findPianoRollPage() = 0;

    /** The toolbar's per-note MIDI-channel toggle. */
    virtual juce::Button* findMidiChannelToggle() = 0;

    /** The toolbar's phrase-library toggle. */
    virtual juce::Button* findPhraseLibraryToggle() = 0;

    /** The interface text of an id, in the editor's language. */
    virtual juce::String text (const char* textId) = 0;

    /** The language service, which also keeps the articulation channel map of "Config.xml". */
    virtual config::Languge& language() = 0;

    /** The editor's own record: showBubbleMessage and requestShowPanel. */
    virtual NoteGridEventModel& editorRecord() = 0;
};

/**
    The editor's handlers for the phrase window, the phrase maker and the two channel
    dialogs: a clicked phrase inserted onto the selected notes of the grid or previewed
    through the processor, the phrase pads' extract commands, showing and hiding the
    phrase window, the processor flags the window and dialogs keep, saving the channel map
    and giving the selected notes a channel.

    The handlers capture this object, which the editor owns and which outlives every panel
    whose slots it fills. Message thread only; the preview and the channel apply take the
    processor's `offlineNotesMutex` for their changes of the playing lists.
*/
class PhraseBindings final
{
public:
    PhraseBindings (PalvestrumAudioProcessor& processor, PhraseBindingsContext& context);
    ~PhraseBindings();

    //==============================================================================
    /** The phrase window's and its pad panel's callbacks, and the maker's. */
    void bindPhraseWindow (ltPhrase::PhraseCompent& window, ltPhrase::makePhrasePanel& maker);

    /** The note-channel dialog's four callbacks and the channel map's close. */
    void bindChannelDialogs (setNoteChannelPannel& noteChannelDialog, ltPhrase::channelMapPanel& channelMap);

    /** The grid's togglePhraseLibrary slot, acting on `window`. */
    void bindGridRecord (NoteGridEventModel& grid, ltPhrase::PhraseCompent& window);

    /** The toolbar's setMidiChannelEnabled: the processor plays each note on its own
        channel while on; switching on is confirmed in a bubble at `midiChannelToggle`. */
    void bindToolbarRecord (NoteGridEventModel& toolbar, juce::Component& midiChannelToggle);

    /** The toolbar's phrase-library button raises the grid's togglePhraseLibrary, unless
        the button already has a click handler. */
    void bindPhraseButton (juce::Button& phraseButton);

    //==============================================================================
    /**
        A phrase pad was clicked. Switches per-note channels on first when they are off.
        `apply` false only empties `phraseNotes`. An insertion gives the selected notes the
        first phrase note's length, velocity, mute state and channel and lays the rest of
        the phrase behind each of them; a preview plays the phrase from a selected note's key
        (69 without a selection), or with the apply-rhythm option the grid's keys in the
        phrase's rhythm. A resolution that is not positive is refused with a message.
    */
    void applyPhrase (juce::Array<ltPhrase::MidiNote_Phrase*> phrase, bool insert, bool apply, int resolution);

    /** A pad's extract command: 0 the tones, 1 the rhythm, 2 apply the phrase's rhythm to the
        selected notes. */
    void extractFromPhrase (int command, juce::Array<ltPhrase::MidiNote_Phrase*> phrase, int resolution);

    /** Gives the selected notes the dialog's channel (under `offlineNotesMutex`, without
        raising a handler that takes it again) and hides the dialog. */
    void applyChannel (setNoteChannelPannel& dialog);

    /** Shows the phrase window (sliding it in the first time) or hides it. */
    void togglePhraseLibrary (ltPhrase::PhraseCompent& window);

    //==============================================================================
    /** The notes made from the phrase last clicked (relative to its first note after an
        insertion; as played after a preview). */
    juce::OwnedArray<ltMidi::ltMidiNote> phraseNotes;

    /** Which selected note the next preview takes its key from. */
    int phrasePreviewIndex = 0;

    /** The phrase window has slid in once. */
    bool phraseWindowSlidIn = false;

    /** How far the window slides up the first time it is shown. */
    static constexpr int slideDistancePx = 250;

    /** The bubble text of a phrase that cannot give notes. */
    static const char* const corruptPhraseText;

private:
    void insertPhrase (NoteGrid& grid, const juce::Array<ltPhrase::MidiNote_Phrase*>& phrase, int resolution);
    void previewFromKey (NoteGrid& grid, const juce::Array<ltPhrase::MidiNote_Phrase*>& phrase, int resolution);
    void previewRhythm (NoteGrid& grid, const juce::Array<ltPhrase::MidiNote_Phrase*>& phrase, int resolution,
                        const juce::Array<NoteButton*>& targets);
    int previewBaseKey (NoteGrid& grid);
    int channelOfStatus (int status);
    void convert (NoteGrid& grid, const juce::Array<ltPhrase::MidiNote_Phrase*>& phrase, float scale, int baseKey,
                  bool keepRests, juce::OwnedArray<ltMidi::ltMidiNote>& out);
    void showAtGrid (NoteGrid& grid, const juce::String& text);
    juce::ComboBox* findKeyMatchBox (const char* id);
    void slideIn (ltPhrase::PhraseCompent& window);
    void purgeFinishedMovers();

    PalvestrumAudioProcessor& processor;
    PhraseBindingsContext& context;
    ltPhrase::PhraseCompent* phraseWindow = nullptr;
    ltPhrase::makePhrasePanel* phraseMaker = nullptr;
    juce::OwnedArray<animationMovetor> movers;
    std::unique_ptr<juce::Timer> slideWait;

    JUCE_DECLARE_WEAK_REFERENCEABLE (PhraseBindings)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PhraseBindings)
};
