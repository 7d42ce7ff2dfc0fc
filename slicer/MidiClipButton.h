#pragma once

#include "core/Languge3.h"
#include "core/MidiFile.h"
#include "core/NoteGridEventModel.h"
#include "core/padContext.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <mutex>

namespace config
{
class Languge;
}

/**
    One clip pad of the pad grid: a clip (notes and header) that a click or the pad's
    number key plays and shows in the note grid.

    A MIDI file dropped on the pad is sliced into clips held in the pad's own `midiFile`;
    the pad shows one of them and its edge strips step through the others. A locked pad
    keeps its clip when a new file is dealt to the pads. Dragging the pad out of the window
    writes its clip as a MIDI file and hands it to the system's drag and drop.

    The pad knows nothing of the processor. It raises slots of its own record (bound by the
    pad panel), reads the editor's record as its fifth ancestor (pad panel, pad area,
    settings panel, piano-roll page, editor) and, for the drag-out, the record of its direct
    parent and the slicer bar's pedal and speed controls below its third ancestor. Without
    those ancestors the calls to them are skipped.

    Mouse presses never use the button's own click handling: only the shortcut key puts it
    in its down state. Message thread only.
*/
class MidiClipButton final : public juce::TextButton,
                             public NoteGridEventModel,
                             public config::Languge3,
                             public juce::FileDragAndDropTarget
{
public:
    MidiClipButton (int padIndex, config::Languge* language);
    ~MidiClipButton() override;

    //==============================================================================
    /** Replaces the notes with copies of the clip's, moved so the first note starts at tick
        0, and takes the clip's tempo. A clip without notes changes nothing. The caller copies
        the rest of the header. */
    void setMidiClip (const ltMidi::MidiClip* clip);

    /** Slices `file` into the pad's own file with `barsPerClip` and takes clip `clipIndex`
        (clamped) of its first track. A file that does not parse shows a bubble message and
        changes nothing; one without clips records its path and changes no note. Returns
        true when the pad took a clip. */
    bool loadAbdBindMidiFile2Pad (juce::File& file);

    /** Re-reads the pad's own file with the current `barsPerClip`, only while the pad is
        locked and the file exists. */
    void loadFile();

    /** The nine clip values: padIndex, numerator, denominator, lengthTicks, highestKey,
        lowestKey, ticksPerQuarter, bpm, and `flag` as 1 or 0. */
    juce::Array<int> getParms (bool flag) const;

    /** Restores the header, lock, file, clip index, bars, current mark and loop range from a
        saved context; reads neither notes nor file. */
    void prepareContext (config::utils::padContext context);

    /** The pad's settings as a saved context, the reverse of prepareContext: the file path
        only while the pad is locked. */
    config::utils::padContext getContext() const;

    /** Sets the key range from the notes; an empty list leaves it. */
    void CalculateMaxAndMin();

    /** Number of clips of the first track of the pad's own file; 0 when it has none. */
    int getOwnClipCount() const;

    //==============================================================================
    /** Where a press or the pointer lies on a pad of size (w, h). */
    enum class Zone
    {
        lockCorner,
        previousStrip,
        nextStrip,
        body
    };

    /** The zone a left press at (x, y) hits; the strips only count while the pad has a file. */
    static Zone zoneForPress (int w, int h, int x, int y, bool hasFile) noexcept;

    /** The strip the pointer at (x, y) hovers: 0 previous, 1 next, 2 neither. */
    static int stripForHover (int w, int h, int x, int y) noexcept;

    /** The name of the key drawn on the pad, from its signature (sharps above 0, flats
        below) and mode: "C", "G", "bB" ... in major, "A", "E", "G" ... in minor; a
        signature outside -7..7 names the key of no signature ("C" or "A"). */
    static juce::String keyName (int key, bool isMajor);

    //==============================================================================
    /** Item ids of the pad's popup menu. */
    enum MenuItem
    {
        extractRhythmItem = 1,
        extractTonesItem = 2,
        createNewPadItem = 5,
        firstBarsItem = 7,   /**< 7 to 11: 1, 2, 4, 8 or 16 bars per clip */
        lockPadItem = 12
    };

    /** The popup menu for the pad's current state: the "Bars" submenu only while the pad is
        locked and has a file of its own; nothing is ticked. */
    juce::PopupMenu buildMenu() const;

    /** Acts on a chosen menu item; 0 (dismissed) and unknown ids do nothing. */
    void handleMenuResult (int itemId);

    /** Hands a menu result to the pad, unless the pad was deleted while the menu was open. */
    static void deliverMenuResult (juce::Component::SafePointer<MidiClipButton> pad, int itemId);

    /** Makes the pad a one-note clip backed by a new file of its own in `tmpFolder`, read back
        through the drop path. A file that cannot be written is reported at the pad and the pad
        keeps its previous file. */
    void createNewPad();

    //==============================================================================
    // juce::Component, juce::Button
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void resized() override {}
    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void buttonStateChanged() override;

    // juce::FileDragAndDropTarget
    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    //==============================================================================
    juce::int32 padIndex;
    bool isLocked = false;
    bool isCurrentPad = false;
    bool isKeyPressed = false;
    juce::int32 highestKey = 64;
    juce::int32 lowestKey = 64;
    juce::int32 numerator = 4;
    juce::int32 denominator = 4;
    juce::int32 lengthTicks = 384;
    juce::int32 ticksPerQuarter = 96;
    juce::int32 bpm = 120;
    juce::int32 key = 0;
    bool isMajor = true;
    juce::String tmpFolder;
    juce::OwnedArray<ltMidi::ltMidiNote> notes;        /**< the working notes: played, drawn, dragged, edited */
    juce::OwnedArray<ltMidi::ltMidiNote> loadedNotes;  /**< the clip as it was loaded */
    std::mutex noteLock;                               /**< held by the drag-out for its whole run */
    bool isDragging = false;
    juce::int32 hoverStrip = 2;
    juce::Image previousArrowImage, nextArrowImage;
    juce::int32 clipIndex = 0;
    juce::int32 barsPerClip = 1;
    juce::String filePath;
    std::unique_ptr<ltMidi::MidiFile> midiFile;
    double loopStart = 0.0, loopEnd = 0.0;

    //==============================================================================
    /** Opens a file the pad writes (a drag-out, a new pad's file); null when it cannot be
        opened. Replaceable so a failing disk can be simulated. */
    std::function<std::unique_ptr<juce::OutputStream> (const juce::File&)> openOutputFile;

    /** Hands the written file to the system's drag and drop and returns whether a drag
        started; `onEnd` runs when it ends. Replaceable for tests. */
    std::function<bool (const juce::StringArray&, std::function<void()>)> startExternalDrag;

    /** Shows the failure box of the drag-out (title, message). */
    std::function<void (const juce::String&, const juce::String&)> showDragFailure;

private:
    NoteGridEventModel* ancestorRecord (int levels) const;
    juce::Component* ancestor (int levels) const;
    juce::String text (const char* textId) const;

    void takeClipHeader (const ltMidi::MidiClip& clip);
    void stepToClip();
    void playClick();
    void pressByKey();
    void releaseByKey();
    void playAndShow (bool byKey);
    void stopIfNotTriggering();
    void sendClipToGrid (bool andLoopRange);
    void startDragOut();
    bool isLastOwnClip() const;
    bool writeClipFile (const juce::File& file, const juce::MidiMessageSequence& sequence);

    void paintMiniature (juce::Graphics& g, int w, int h, bool emphasised);
    void paintPadNumber (juce::Graphics& g, int w, int h, bool emphasised);
    void paintArrows (juce::Graphics& g, int w, int h);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiClipButton)
};
