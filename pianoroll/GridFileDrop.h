#pragma once

#include "core/NoteGridEventModel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace pianoroll
{
/** What the grid does with one dropped file, by its extension. */
enum class DroppedFileKind
{
    none,          /**< not a kind the grid takes: nothing happens */
    midiFile,      /**< ".mid", ".midi": opened through the MIDI file browser */
    image,         /**< ".png", ".jpg", ".jpeg": becomes the grid's background picture */
    phrasePackage, /**< ".pfs": imported into the user's phrase library */
    audio          /**< ".wav", ".mp3": accepted while dragging, no effect when dropped */
};

/**
    Whether the grid takes a drag: exactly one path whose lower-cased text ends with one of
    the grid's extensions. The whole path is tested, so a folder named like a MIDI file is
    accepted too (dropping it then does nothing).
*/
bool acceptsFileDrag (const juce::StringArray& paths);

/**
    The kind of a dropped path by its extension (the file name from its last dot on,
    compared in lower case). An empty path, a name without an extension or any other
    extension gives DroppedFileKind::none. Looks at the text only, not at the disk.
*/
DroppedFileKind classifyDroppedPath (const juce::String& path);

/**
    Hands the first dropped file to its receiver.

    - MIDI file (existing, not a folder): the component with config::componentIds::fileBrowser found
      below the grid's fifth ancestor gets it through its openMidiFile slot; with fewer
      ancestors or no such component nothing happens.
    - Image (existing, not a folder, readable as an image): while `isReceivingImage` is set,
      the grid's setDroppedImage slot gets the picture, and the grid repaints.
    - Phrase package: the grid's importPhrasePackage slot gets the file, whether or not it
      still exists (the import checks it).
    - Audio and anything else: nothing.

    Unbound slots are skipped; failures end the drop silently. Message thread only (JUCE
    calls filesDropped there).

    @param grid              the grid component (its ancestors are searched; it repaints)
    @param gridSlots         the grid's own slot record
    @param isReceivingImage  the grid's flag that keeps its painting off the picture meanwhile
*/
void dropFilesOnGrid (const juce::StringArray& paths, juce::Component& grid, NoteGridEventModel& gridSlots,
                      bool& isReceivingImage);

} // namespace pianoroll
