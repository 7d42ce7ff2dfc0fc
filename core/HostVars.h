#pragma once

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

#include "core/ltMidiNote.h"

#include <atomic>
#include <functional>
#include <unordered_map>

struct notePitchBendCache;

/**
    The processor's host values, the interface state that must outlive the editor window,
    and the set-up of the per-user data folder.

    A base of the processor, built before its config::Languge base. Fields are public:
    the processor and the editor's bindings read and write them directly. None is saved
    to the host's project or to a file.

    Threads: the scalars that the audio thread reads while the message thread writes them
    (or the other way round) are std::atomic and are read and written whole. `padNotes`
    is guarded by the processor's `offlineNotesMutex`, `padPitchBends` by its
    `padPitchBendsMutex` (taken after `offlineNotesMutex`); everything else belongs to the
    message thread.
*/
class HostVars
{
public:
    HostVars();

    /** Not virtual: never deleted through this base. Does not release `padNotes`; the
        owner calls releaseCache first. */
    ~HostVars();

    //==============================================================================
    /** Makes sure the data folder exists with its "Language", "Phrase" and "Tmp"
        subfolders, writes the language files, "demo.mid" and "factory.pfs" from the
        embedded resources where they are missing or empty, and creates or repairs
        "Config.xml".

        Silent: a folder or file that cannot be written ends the set-up quietly and the
        plug-in starts all the same. Every write goes through a temporary file that is
        swapped in, so nothing the user had is lost. An existing "Config.xml" that does
        not parse is left untouched. Reads and writes no field of this object.

        Called once, from the processor's constructor, on the thread that builds it.
    */
    void initConfigFile();

    /** Writes `numBytes` bytes over a file; true only when the file now holds them, and on
        false the file is as it was. SafeFileWriter::writeBytes is the one the set-up uses. */
    using FileWriter = std::function<bool (const juce::File& target, const void* data, size_t numBytes)>;

    /** initConfigFile with every file written through `writeFile`, so that a failing disk
        can be stood in for (folders are still created directly). */
    void initConfigFile (const FileWriter& writeFile);

    /** Deletes every note list that `padNotes` owns and empties the map.

        This is the one place those owning pointers are deleted: called by the processor's
        destructor and by the editor before it refills the map. Takes no lock itself;
        callers that run while the audio thread may read the map hold the processor's
        `offlineNotesMutex` around the release and the refill.
    */
    void releaseCache();

    /** The per-user data folder ("Korvanta" in the user's application data folder). */
    static juce::File getDataFolder();

    /** Finds the embedded resource made from the file of that name (e.g. "English.xml",
        "demo.mid"; exact, case-sensitive). On success outData points at its bytes, which
        live as long as the module, and outSize is their count; otherwise they are null
        and 0 and the result is false. */
    static bool findEmbeddedFile (const juce::String& fileName, const void*& outData, size_t& outSize);

    //==============================================================================
    /** Host tempo, beats per minute. */
    std::atomic<double> bpm { 120.0 };

    /** Sample rate in Hz, copied at every audio block and when a metronome sound is decoded. */
    std::atomic<double> sampleRate { 44100.0 };

    /** Tick resolution of the clip in use (ticks per quarter note). */
    std::atomic<double> ticksPerQuarter { 960.0 };

    /** Length in ticks of the clip shown in the grid; the loop length of playback. */
    std::atomic<double> clipLengthTicks { 3840.0 };

    /** Playback speed factor, 0.125 to 8. */
    std::atomic<float> playSpeed { 1.0f };

    /** Sustain-pedal option of the slicer bar. */
    std::atomic<bool> isPedalEnabled { false };

    /** Index of the pad selected and shown in the grid, -1 for none (message thread). */
    juce::int32 selectedClipIndex = -1;

    /** Loop toggle of the toolbar. */
    std::atomic<bool> isLoopEnabled { false };

    /** Incoming notes 24 to 47 start and stop pads. */
    std::atomic<bool> isMidiEnable { true };

    /** Clicking a pad does not play it. */
    std::atomic<bool> isPadClickNoSound { false };

    /** Play-cursor position in grid pixels. */
    std::atomic<juce::int32> playCursorX { 0 };

    /** Horizontal zoom of the note grid; the audio block reads it to place the play start. */
    std::atomic<float> horizontalZoom { 2.0f };

    /** Vertical zoom of the note grid, stored with the horizontal one; nothing reads it back. */
    float verticalZoom = 1.0f;

    /** Value of a centred pitch bend (14-bit, centre 8192). */
    juce::int32 pitchBendCentre = 8192;

    /** Per pad index, the controller and pitch-bend curves drawn for that pad's notes.
        Guarded by the processor's `padPitchBendsMutex`. */
    std::unordered_map<int, juce::OwnedArray<notePitchBendCache>> padPitchBends;

    /** Image file reported by the grid; the next editor loads it when the file exists. */
    juce::String droppedImagePath;

    /** Root folder of the MIDI file browser; the processor sets it to the MIDI library
        folder after the set-up. */
    juce::String browserRootFolder;

    /** File last selected in the browser; empty at start. */
    juce::String browserSelectedFile;

    /** The all-clips key-match toggle; phrase insertion reads it. */
    std::atomic<bool> isKeyMatchEnabled { false };

    /** Pads follow the host's playback. */
    std::atomic<bool> isHostPlaySync { false };

    /** The nine clip parameters of the clip last rendered by the grid; empty until one is shown. */
    juce::Array<int> gridClipParams;

    /** Copies of the selected pad's notes, replaced when the editor closes; nothing reads them back. */
    juce::OwnedArray<ltMidi::ltMidiNote> selectedClipNotes;

    /** Interface settings of the last closed editor (type "lastParms"); invalid until one closed. */
    juce::ValueTree lastParms;

    /** Pad index to the cached copies of that pad's notes.

        The map's values are owning raw pointers, deleted only by releaseCache. Every
        reader and writer holds the processor's `offlineNotesMutex`.
    */
    std::unordered_map<int, juce::OwnedArray<ltMidi::ltMidiNote>*> padNotes;

    /** Per pad index, an int list the editor stores when it closes; nothing reads it back. */
    std::unordered_map<int, juce::Array<int>> padArrays;

    /** Bars per clip chosen in the slicer bar (message thread). */
    juce::int32 barsPerClip = 1;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HostVars)
};
