#pragma once

#include "core/ConfigWebSite.h"
#include "core/NoteGridEventModel.h"
#include "core/PadCurveStore.h"
#include "editor/EditorLookups.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

/**
    What the pitch-tool handlers reach: the grid (EditorLookups), the texts and the content
    area's bubble. A lookup answers nullptr while its part is not built; the handler then
    does nothing.
*/
class PitchToolHandlersContext : public virtual EditorLookups
{
public:
    /** The interface text of an id, in the editor's language. */
    virtual juce::String text (const char* textId) = 0;

    /** Shows a text in the content area's bubble over the grid, until the next click. */
    virtual void showGridBubble (const juce::String& text) = 0;

    /** Notes of pad `pad` took new ids: their curves follow them to the new ids. */
    virtual void carryNoteCurves (int pad, const std::vector<ltMidi::PadCurveStore::IdChange>& changes) = 0;
};

/**
    The editor's side of the grid's pitch tools, on the clip the grid shows:

    - Key snap: every note (or the selection) takes the nearest key of a key and mode in
      its own octave (pianoroll::matchKeyToScale); one undo step, every note reported as
      changed. An empty scale changes nothing.
    - Mirror: keys upside down inside their range, or times back to front inside the clip
      (or the selection). Every mirrored note gets a new id and is reported as deleted and
      added, so playback and undo see a new note, and its curves follow it to the new id;
      the grid commits the edit itself.
    - Chord lookup: the chord-finder page for two to six selected notes, opened in the
      default browser; more notes, or a browser that will not start, give a bubble.

    The grid raises the three slots (keys K, E, R, Shift+D and its menu); the handlers
    write clip notes and buttons directly and report through the grid's own slots.
    Message thread only; nothing here takes the processor's locks (the edit report does).
*/
class PitchToolHandlers final
{
public:
    explicit PitchToolHandlers (PitchToolHandlersContext& context);
    ~PitchToolHandlers();

    /** The grid's applyKeyMatchScale, insertGeneratedNotes (the mirror) and openChordLookup. */
    void bindGridRecord (NoteGridEventModel& grid);

    //==============================================================================
    /** Snaps keys: `request` is [all notes (non-zero) or only the selection (0), key 0..11,
        mode index]; a missing entry counts as 0 and an empty request does nothing. */
    void applyKeyMatchScale (const juce::Array<int>& request);

    /** Mirrors the selection, or the whole clip when nothing is selected: 0 keys, 1 times;
        any other value does nothing. */
    void mirrorNotes (int axis);

    /** Opens the chord-finder page for the selected notes, in selection order. */
    void openChordLookup();

    //==============================================================================
    /** Scheme and host of the chord-finder page, with the trailing "/". */
    juce::String chordFinderBase { config::web::chordFinderBase };

    /** Opens a page in the default browser; false when it could not. Tests replace it. */
    std::function<bool (const juce::URL&)> launchBrowser;

    static constexpr int mirrorKeysAxis = 0;
    static constexpr int mirrorTimesAxis = 1;

    /** Bubble texts: more than six notes chosen; the browser would not open. */
    static constexpr const char* tooManyNotesTextId = "131";
    static constexpr const char* browserFailedTextId = "132";

private:
    void mirrorKeys (NoteGrid& grid);
    void mirrorTimes (NoteGrid& grid);

    PitchToolHandlersContext& context;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PitchToolHandlers)
};
